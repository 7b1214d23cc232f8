// The page file commands of the main window: new, open, save, close and the
// last four pages.
#include "shell/MainWindow.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FileDialogs.h"
#include "platform/Menus.h"
#include "platform/PageFile.h"
#include "platform/PageModel.h"
#include "platform/PathResolver.h"
#include "shell/OpenPageDialog.h"
#include "tools/ImageIndex.h"
#include "tools/InitialValues.h"

#include <QDir>
#include <QScopeGuard>
#include <algorithm>

using namespace lunet;

namespace {

const QString kCloseWithoutSaving = QStringLiteral("Close current page without saving?");

// The folder part of a name, with its trailing separator.
QString folderOf(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.left(cut + 1);
}

// The name without its folder.
QString fileNameOf(const QString &name) { return name.mid(folderOf(name).size()); }

// Asks before a modified page is dropped: true when nothing needed asking or
// the user answered Yes. Escape and the close box mean No.
bool mayDropPage(const QString &question)
{
    if (!PageModified)
        return true;
    return MessageDlg(question, MsgDlgType::Confirmation, mbYesNo) == mrYes;
}

// The rule of Open and the last-file items: a modified page is dropped only
// on Yes, and then it is cleared and unnamed, so a later Save cannot write
// the empty editor over its old file.
bool dropModifiedPage(TForm1 &form)
{
    if (!PageModified)
        return true;
    if (!mayDropPage(kCloseWithoutSaving))
        return false;
    form.ClearPage();
    return true;
}

// Runs a dialog that writes a new page into the page just cleared (the
// new-page template, the image index). The page it leaves, whatever happens
// in it, is where the page's undo history starts: undo never takes the user
// back into the empty page in between.
void fillNewPage(TForm1 &form, TForm &dialog)
{
    const auto fresh = qScopeGuard([&form] { form.WebPage->ClearUndo(); });
    dialog.create();
    dialog.ShowModal();
}

// The editor's text as the page file holds it. Read per block: the plain
// text would turn U+00A0 into a blank.
PageText editorPage(const TForm1 &form)
{
    return PageText::fromText(form.WebPage->logicalLines().join(u'\n'));
}

} // namespace

void TForm1::connectFileHandlers()
{
    // The page holds what a page file may: Save never writes a page that
    // would not load again.
    WebPage->setMaxLength(kMaxPageFileSize);
    OpenWeb = new TOpenDialog(this);
    OpenWeb->DefaultExt = QStringLiteral("HTM");
    // A list shows exactly what its masks say, so a web page is named by both
    // of its extensions.
    OpenWeb->Filter = QStringLiteral(
        "Web Page|*.htm;*.html|Graphic|*.jpg;*.gif;|HTML Documents|*.htm;*.html|Executable|*.exe");
    // Programs have no extension here: "Executable" lists the files with
    // execute permission and keeps a typed name as typed.
    OpenWeb->ProgramsFilterIndex = 4;
    SaveWeb = new TSaveDialog(this);
    SaveWeb->Filter = QStringLiteral("HTML Documents|*.htm;*.html");

    onItem(New1, &TForm1::New1Click);
    onItem(OpenWeb1, &TForm1::OpenWeb1Click);
    onClick(SpeedButton1, &TForm1::OpenWeb1Click);
    onItem(Save1, &TForm1::Save1Click);
    onClick(SpeedButton3, &TForm1::Save1Click);
    onItem(SaveAs1, &TForm1::SaveAs1Click);
    onItem(CloseWeb1, &TForm1::CloseWeb1Click);
    onClick(SpeedButton2, &TForm1::CloseWeb1Click);
    onItem(CreateIndexofImages1, &TForm1::CreateIndexofImages1Click);
    onItem(AutoLoadLastOpened1, &TForm1::AutoLoadLastOpened1Click);
    for (QAction *item : {Last1, Last2, Last3, Last4})
        bindMenuItem(item, [this, item] { Last4Click(item); });
}

void TForm1::LoadFile(const QString &name)
{
    if (name.isEmpty()) {
        HTMLSplit->setViewPosition(0);
        return;
    }
    // Read whole before anything changes: a name that finds no file (a stale
    // last-file item) and a file over the limit leave all as it was.
    WebPage->setLogicalLines(readPageFile(name).editorLines());
    SaveWeb->FileName = name;
    setWindowTitle(QStringLiteral("Lunet! - ") + name);
    PageFolder = folderOf(name);
    EnterPageFolder();
    PageFileName = fileNameOf(name);
    PageModified = false;
    SetLastFiles(name);
    // The reload puts the page's title in the caption.
    UpdateWebView();
    HTMLSplit->setViewPosition(0);
}

void TForm1::ClearPage()
{
    WebPage->Clear();
    PageModified = false;
    PageFileName.clear();
    setWindowTitle(QStringLiteral("Lunet! "));
    UpdateWebView();
}

void TForm1::SetLastFiles(const QString &name)
{
    const auto found = std::find(LastFileList.begin(), LastFileList.end(), name);
    if (found == LastFileList.begin())
        return;
    // The match moves to the front and the newer entries one place down; with
    // no match the oldest entry drops out the same way.
    const auto moved = found == LastFileList.end() ? LastFileList.end() - 1 : found;
    std::rotate(LastFileList.begin(), moved, moved + 1);
    LastFileList.front() = name;
    SetLastFilesMenu();
}

void TForm1::SetLastFilesMenu()
{
    const std::array<QAction *, 4> items{Last1, Last2, Last3, Last4};
    for (size_t k = 0; k < items.size(); ++k) {
        if (LastFileList[k].isEmpty())
            continue;
        items[k]->setText(LastFileList[k]);
        items[k]->setVisible(true);
    }
}

void TForm1::New1Click()
{
    if (!mayDropPage(QStringLiteral("Close current page to create new page?")))
        return;
    ClearPage();
    // The template fills the empty page; a new dialog each time.
    auto *initialValues = new TInitialValuesForm(this);
    fillNewPage(*this, *initialValues);
    delete initialValues;
}

void TForm1::OpenWeb1Click()
{
    if (!dropModifiedPage(*this))
        return;
    // The dialog stays with the main window once closed.
    auto *dialog = new TOpenHTMLForm(this);
    dialog->create();
    dialog->ShowModal();
}

void TForm1::Save1Click()
{
    if (PageFileName.isEmpty()) {
        SaveAs1Click();
        return;
    }
    writePageFile(PageFolder + PageFileName, editorPage(*this));
    PageModified = false;
}

void TForm1::SaveAs1Click()
{
    SaveWeb->FileName = PageFileName;
    SaveWeb->InitialDir = PageFolder;
    if (!SaveWeb->Execute())
        return;
    const QString path = SaveWeb->FileName;
    writePageFile(path, editorPage(*this));
    setWindowTitle(QStringLiteral("Lunet! - ") + path);
    PageFolder = folderOf(path);
    PageFileName = fileNameOf(path);
    PageModified = false;
    SetLastFiles(path);
}

void TForm1::CloseWeb1Click()
{
    if (!mayDropPage(kCloseWithoutSaving))
        return;
    ClearPage();
}

void TForm1::CreateIndexofImages1Click()
{
    // Open's rule: a modified page goes only on Yes.
    if (!mayDropPage(kCloseWithoutSaving))
        return;
    ClearPage();
    // The dialog stays with the main window once closed.
    fillNewPage(*this, *new TImageIndexForm(this));
}

void TForm1::AutoLoadLastOpened1Click()
{
    AutoLoadLastOpened1->setChecked(!AutoLoadLastOpened1->isChecked());
    Ini.AutoLoad = AutoLoadLastOpened1->isChecked();
}

void TForm1::Last4Click(QAction *item)
{
    if (!dropModifiedPage(*this))
        return;
    LoadFile(item->text());
}
