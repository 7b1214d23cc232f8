/*
 * Asks the user for a file to open or save, using Qt's own dialog widget. Execute loops: ask shows
 * the dialog from a starting name and returns a cleaned path, then the subclass's accept may
 * complete or refuse it, and a refusal asks again from that path. FileName changes only on
 * acceptance; FilterIndex is updated earlier, before accept reads it. An empty string means
 * cancelled from ask and refused from accept.
 */
#include "platform/FileDialogs.h"

#include "platform/Dialogs.h"
#include "platform/FileMask.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <algorithm>

namespace lunet {
namespace {

// Shows folders and the files that the chosen entry's masks match, in the
// file system's way of matching (see FileMask); Qt's own name filters would
// match letter case exactly. Programs have no extension here: under their
// entry the files that may be executed are listed.
class MaskProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setMask(const FileMask &mask, bool programs)
    {
        mask_ = mask;
        programs_ = programs;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        // Folders pass whatever the mask is, or the user could not walk into them.
        if (files->isDir(index))
            return true;
        if (programs_)
            return QFileInfo(files->filePath(index)).isExecutable();
        return mask_.matches(files->fileName(index));
    }

private:
    FileMask mask_;
    bool programs_ = false;
};

} // namespace

QString TFileDialog::startFolder(const QString &from) const
{
    const QFileInfo name(from);
    // An absolute starting name wins over InitialDir, so the round after a refusal opens in the
    // refused path's folder.
    if (name.isAbsolute())
        return name.path();
    if (!InitialDir.isEmpty())
        return InitialDir;
    return QDir::currentPath();
}

QString TFileDialog::ask(const QString &from)
{
    const QList<FileFilter> filters = parseFilterText(Filter);
    QStringList names;
    // The pattern * makes Qt's own filter pass every file name, which leaves the choice to
    // MaskProxy.
    for (const FileFilter &filter : filters)
        names.append(filter.description + QStringLiteral(" (*)"));
    // Zero-based like the list of names; an index of 0 becomes -1 here and matches no entry.
    const int programs = programsFilterIndex() - 1;

    auto *owner = qobject_cast<QWidget *>(parent());
    QFileDialog dialog(owner ? owner->window() : nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The list shows the descriptions only; the masks work behind them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QString title = Title.isEmpty() ? defaultTitle() : Title;
    dialog.setWindowTitle(title);
    const QString start = startFolder(from);
    dialog.setDirectory(resolvePath(start));

    auto *proxy = new MaskProxy(&dialog);
    dialog.setProxyModel(proxy);
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        // FilterIndex counts from 1 and may be out of range: with four entries, 0 gives the first
        // and 9 the last.
        const int index = std::clamp(FilterIndex - 1, 0, int(names.size()) - 1);
        dialog.selectNameFilter(names[index]);
        // The handler below is connected after this first choice, so the first mask has to be set
        // here.
        proxy->setMask(FileMask(filters[index].masks), index == programs);
        connect(&dialog, &QFileDialog::filterSelected, proxy, [proxy, names, filters, programs](const QString &name) {
            if (const qsizetype i = names.indexOf(name); i >= 0)
                proxy->setMask(FileMask(filters[i].masks), i == programs);
        });
    }
    // The detail columns take the width of their texts, so a size, type or
    // date is never cut short; the names get the rest of the list's width.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QString preselected = QFileInfo(from).fileName();
    if (!preselected.isEmpty())
        dialog.selectFile(preselected);
    setUp(dialog);

    const Prompt prompt{kind(), title, &dialog};
    const QVariant answer = UserSeam::ask(prompt, [&dialog] {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QVariant();
        return QVariant(dialog.selectedFiles().first());
    });
    const QString chosen = answer.isValid() ? answer.toString() : QString();
    if (chosen.isEmpty())
        return {};
    if (const qsizetype i = names.indexOf(dialog.selectedNameFilter()); i >= 0)
        FilterIndex = int(i) + 1;
    // A relative answer counts from the starting folder: with /srv/www, "../img/a.gif" becomes
    // /srv/img/a.gif. An absolute one is only cleaned.
    return QDir::cleanPath(QDir(start).absoluteFilePath(chosen));
}

bool TFileDialog::Execute()
{
    QString from = FileName;
    for (;;) {
        const QString chosen = ask(from);
        if (chosen.isEmpty())
            return false;
        const QString path = accept(chosen);
        if (!path.isEmpty()) {
            FileName = path;
            return true;
        }
        // Refused: ask again where the user was.
        from = chosen;
    }
}

void TOpenDialog::setUp(QFileDialog &dialog) const
{
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets through a name that does not exist yet, which accept needs in order to add the
    // extension.
    dialog.setFileMode(QFileDialog::AnyFile);
}

QString TOpenDialog::accept(const QString &path) const
{
    // With DefaultExt "htm", a typed /srv/index that is not on disk becomes /srv/index.htm, while
    // an existing /srv/README stays. Only the file name is searched for a dot, so one in a folder
    // name does not count.
    const bool typedPlainName = !QFileInfo(path).fileName().contains(u'.') &&
                                !QFileInfo::exists(resolvePath(path));
    if (DefaultExt.isEmpty() || FilterIndex == ProgramsFilterIndex || !typedPlainName)
        return path;
    return path + u'.' + DefaultExt;
}

void TSaveDialog::setUp(QFileDialog &dialog) const
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
}

QString TSaveDialog::accept(const QString &path) const
{
    if (!isReadOnlyFile(path))
        return path;
    MessageDlg(path + QStringLiteral(" is read-only. Choose another name."), MsgDlgType::Warning, mbOK);
    return {};
}

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(resolvePath(path));
    // A name not yet on disk does not count as read-only, so saving to a new file is not refused.
    if (!info.exists() || info.isDir())
        return false;
    // All three write bits must be missing: mode 0444 counts as read-only, 0644 does not, whoever
    // runs the program.
    constexpr auto writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !(info.permissions() & writable);
}

} // namespace lunet
