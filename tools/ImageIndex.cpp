#include "tools/ImageIndex.h"

#include "components/Scaler.h"
#include "platform/Dialogs.h"
#include "platform/EditorHost.h"
#include "platform/Guard.h"
#include "platform/Memo.h"
#include "tools/RollUp.h"
#include "tools/TagText.h"

#include <QScopeGuard>

using namespace lunet;

QString joinFolder(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

TImageIndex buildImageIndex(const QString &folder, const QStringList &names)
{
    TImageIndex index;
    TLineBlock block;
    for (const QString &name : names) {
        const QString path = joinFolder(folder, name);
        // A quote would end the src value; a reference there names no file.
        if (!fitsInTag(path)) {
            if (index.firstUnfit.isEmpty())
                index.firstUnfit = path;
            continue;
        }
        block.add(QStringLiteral("File location: ") + path + QStringLiteral("<br>"));
        block.add(QStringLiteral("<img src=\"") + path + QStringLiteral("\"><br>"));
    }
    block.add(QString());
    block.add(QString());
    index.lines = block.lines();
    return index;
}

TImageIndexForm::TImageIndexForm(TEditorHost *editor)
    : TForm(editor->HostWindow(), Qt::Dialog), Editor(editor)
{
    setObjectName(QStringLiteral("ImageIndexForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("DejaVu Sans"), 13);
    setBorderStyle(bsDialog);
    TScaler::designed(this);
    FilterComboBox1->setFilter(QStringLiteral("All Images|*.gif;*.jpg|GIF Images|*.gif|JPEG Images|*.jpg"));
    connect(DriveComboBox1, &QComboBox::activated, this, guarded([this](int) { DriveComboBox1Change(); }));
    DirectoryListBox1->OnChange = [this] { DirectoryListBox1Change(); };
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
    BitBtn1->setKind(bkCancel);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
}

// The size the scaler gave it.
void TImageIndexForm::Loaded() { setFixedSize(size()); }

void TImageIndexForm::FormCreate()
{
    FileListBox1->setMask(QStringLiteral("*.gif;*.jpg"));
    // The drive list drives the folder list (DriveComboBox1Change), the
    // folder list the file list (DirectoryListBox1Change) and the label.
    DirectoryListBox1->setDirLabel(Label1);
    FileListBox1->setFileEdit(Edit1);
    FilterComboBox1->setFileList(FileListBox1);
    FileListBox1->setDirectory(DirectoryListBox1->Directory());
}

void TImageIndexForm::DriveComboBox1Change() { DirectoryListBox1->setDirectory(DriveComboBox1->Drive()); }

void TImageIndexForm::DirectoryListBox1Change() { FileListBox1->setDirectory(DirectoryListBox1->Directory()); }

void TImageIndexForm::BitBtn2Click()
{
    // The dialog closes whatever the writing does.
    const auto closing = qScopeGuard([this] { closeWith(mrOk); });
    // The folder list's own folder: the label may show it shortened.
    const QString folder = DirectoryListBox1->Directory();
    const QStringList names = listedFiles();
    // Whole before anything goes in: an index too large for a page appends nothing.
    const TImageIndex index = buildImageIndex(folder, names);
    if (!names.isEmpty())
        DirectoryListBox1->setDirectory(folder); // relative names count from the pictures
    Editor->WebPage->Lines.Add(index.lines.join(QStringLiteral("\r\n")));
    if (!index.firstUnfit.isEmpty())
        ShowMessage(QStringLiteral("This file name cannot be put into a tag: ") + index.firstUnfit);
}

void TImageIndexForm::BitBtn1Click() {}

QStringList TImageIndexForm::listedFiles() const
{
    QStringList names;
    for (int i = 0; i < FileListBox1->count(); ++i)
        names << FileListBox1->item(i)->text();
    return names;
}

void TImageIndexForm::closeWith(int result)
{
    setModalResult(result); // ends a modal show
    if (isVisible())
        Close();
}
