/*
 * Lets the user pick a page from linked drive, folder, filter and file lists and passes it to the
 * main window. Selecting a file previews it through PreviewFile; OK, Enter or a double click leads
 * to OKBtnClick, which calls Form1->LoadFile and then closes the dialog. File names are taken
 * relative to the process's current folder, so the preview and the load both depend on it.
 */
#include "shell/OpenPageDialog.h"

#include "components/Scaler.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/PathResolver.h"
#include "shell/MainWindow.h"

#include <QDir>
#include <QScopeGuard>
#include <QShortcut>

using namespace lunet;

TOpenHTMLForm::TOpenHTMLForm(QWidget *owner) : TForm(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("OpenHTMLForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("Arial"), 12);
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    TScaler::designed(this);

    FilterComboBox1->setFilter(
        QStringLiteral("HTML (*.htm)|*.htm|HTML (*.html)|*.html|All Files|*.*"));
    // The filter list is tied to the file list only in FormCreate, so the mask is set by hand
    // here. It must match the entry chosen below: index 1 is the second pair, *.html.
    FileListBox1->setMask(QStringLiteral("*.html"));
    // The filter list shows the entry the file list starts with.
    FilterComboBox1->setCurrentIndex(1);

    OpenViewer->setViewImages(false);
    OpenViewer->setHistoryMaxCount(0);
    OpenViewer->setDefFontSize(6);
    OpenViewer->setDefFontName(QStringLiteral("Times New Roman"));
    OpenViewer->setDefPreFontName(QStringLiteral("Courier New"));
    OpenViewer->setCursor(Qt::IBeamCursor);
    OpenViewer->setBorderStyle(bsSingle);
    // FileListBox1Change calls this without a test, so whoever replaces it must not leave it
    // empty.
    PreviewFile = [this](const QString &name) { OpenViewer->DisplayFile(name); };

    FileListBox1->OnChange = [this] { FileListBox1Change(); };
    FileListBox1->OnDblClick = [this] { OKBtnClick(); };
    FileListBox1->OnKeyPress = [this](char &key) { FileListBox1KeyPress(key); };
    connect(OKBtn, &QPushButton::clicked, this, guarded([this](bool) { OKBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, guarded([this](bool) { closeWith(mrCancel); }));
    // The cancel button answers Escape.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, CancelBtn, &QPushButton::click);
}

void TOpenHTMLForm::FormCreate()
{
    // Fit the window around its controls.
    setClientWidth(Bevel1->x() + Bevel1->width() + 4);
    setClientHeight(OKBtn->y() + OKBtn->height() + 5);
    // Must follow the two size calls, since it locks the size they have just set.
    setFixedSize(size());
    DriveComboBox1->setDirList(DirectoryListBox1);
    DirectoryListBox1->setFileList(FileListBox1);
    DirectoryListBox1->setDirLabel(Label1);
    FilterComboBox1->setFileList(FileListBox1);
}

void TOpenHTMLForm::FormShow()
{
    OKBtn->setFocus();
}

void TOpenHTMLForm::FileListBox1Change()
{
    const QString name = FileListBox1->FileName();
    // With nothing selected, or a listed file that has since gone, the preview keeps what it
    // showed.
    if (!name.isEmpty() && fileExists(name))
        PreviewFile(name);
}

void TOpenHTMLForm::OKBtnClick()
{
    // The dialog closes whatever the load does.
    const auto closing = qScopeGuard([this] { closeWith(mrOk); });
    const QString name = FileListBox1->FileName();
    if (name.isEmpty())
        return;
    // LoadFile takes the page's folder from the name and records it among the last pages, so it
    // needs the full path. currentPath ends in a slash only at a root: "/home/web" gains one, "/"
    // does not.
    QString folder = QDir::currentPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    Form1->LoadFile(folder + name);
}

void TOpenHTMLForm::FileListBox1KeyPress(char &key)
{
    // Clicks the button instead of calling OKBtnClick, so Enter takes the same guarded route as
    // the mouse.
    if (key == '\r')
        OKBtn->click();
}

void TOpenHTMLForm::closeWith(int result)
{
    // The result is stored before the form closes. The visibility test then skips Close for a form
    // that is not on screen.
    setModalResult(result); // ends a modal show
    if (isVisible())
        Close();
}
