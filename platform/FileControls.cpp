/*
 * Lists folders and files from disk and keeps linked controls in step. The drive list calls the
 * folder list's setDirectory, which changes the process's current folder, refills the list and
 * passes the folder to the file list and the label; the filter list sets the file list's mask.
 * Links are plain pointers, checked for null before use. A user's pick runs through guard, while a
 * direct call of setDirectory throws to its caller.
 */
#include "platform/FileControls.h"

#include "platform/AnsiCodec.h"
#include "platform/Exceptions.h"
#include "platform/Guard.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace lunet {
namespace {

void fire(const std::function<void()> &hook)
{
    if (hook)
        guard(hook);
}

// By name ignoring case; names that differ only in case by their characters,
// so the order never depends on the order the folder hands them out.
QStringList sortedEntries(const QString &folder, QDir::Filters filters)
{
    QStringList names = QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int byName = a.compare(b, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.compare(b, Qt::CaseSensitive) < 0;
    });
    return names;
}

// The folder as it fits the label's width: middle folders give way to "...",
// first and last stay.
QString fittedFolder(const QString &folder, const QLabel &label)
{
    const QFontMetrics metrics(label.font());
    const int room = label.width();
    QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    QString shown = folder;
    // Each round hides one more folder after the first: for /a/b/c/d it tries /a/.../c/d, then
    // /a/.../d. The limit keeps the last folder, so the result can still be wider than the label,
    // and a path of one or two folders is never shortened.
    for (int cut = 1; metrics.horizontalAdvance(shown) > room && cut < parts.size() - 1; ++cut)
        shown = u'/' + parts.first() + QStringLiteral("/...") + u'/' + parts.mid(cut + 1).join(u'/');
    return shown;
}

} // namespace

// ---- file list ----

TFileListBox::TFileListBox(QWidget *parent) : QListWidget(parent), directory_(QDir::currentPath())
{
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // Update clears and refills the list under this flag, so a selection lost that way neither
        // reaches OnChange nor touches the name field.
        if (rereading_)
            return;
        showInFileEdit(FileName());
        fire(OnChange);
    });
    Update();
}

void TFileListBox::setMask(const QString &mask)
{
    maskText_ = mask;
    mask_ = FileMask(mask);
    Update();
}

void TFileListBox::setDirectory(const QString &folder)
{
    directory_ = folder;
    Update();
}

void TFileListBox::Update()
{
    rereading_ = true;
    clear();
    for (const QString &name : sortedEntries(resolvePath(directory_), QDir::Files))
        if (mask_.matches(name))
            addItem(name);
    rereading_ = false;
    showInFileEdit(maskText_);
}

void TFileListBox::setFileEdit(QLineEdit *edit)
{
    fileEdit_ = edit;
    showInFileEdit(maskText_);
}

void TFileListBox::showInFileEdit(const QString &text)
{
    if (fileEdit_ && !text.isEmpty())
        fileEdit_->setText(text);
}

QString TFileListBox::FileName() const
{
    const QListWidgetItem *item = currentItem();
    // Qt keeps the current item apart from the selection, so a current row that is not selected
    // must give no name.
    return item && item->isSelected() ? item->text() : QString();
}

void TFileListBox::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (OnKeyPress && text.size() == 1) {
        const int code = ansi::fromUnicode(text[0].unicode());
        if (code > 0) {
            char key = char(code);
            guard([&] { OnKeyPress(key); });
            // Only 0 has an effect: after any other value the list handles the event as it was
            // typed.
            if (key == 0) {
                event->accept();
                return;
            }
        }
    }
    QListWidget::keyPressEvent(event);
}

void TFileListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    fire(OnDblClick);
}

// ---- folder list ----

TDirectoryListBox::TDirectoryListBox(QWidget *parent)
    : QListWidget(parent), directory_(QDir::currentPath())
{
    fill();
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // Copied out first, because setDirectory refills the list and that deletes the item.
        const QString path = item->data(Qt::UserRole).toString();
        guard([&] { setDirectory(path); });
    });
}

void TDirectoryListBox::setDirectory(const QString &folder)
{
    const QString path = resolvePath(folder);
    if (!QDir::setCurrent(path))
        throw EInOutError(QStringLiteral("Cannot open folder ") + folder);
    // Read back from the process, so that a relative name or ".." is stored as the absolute path
    // that fill splits.
    directory_ = QDir::currentPath();
    fill();
    follow();
    fire(OnChange);
}

QString TDirectoryListBox::ItemPath(int row) const
{
    const QListWidgetItem *it = item(row);
    return it ? it->data(Qt::UserRole).toString() : QString();
}

void TDirectoryListBox::setFileList(TFileListBox *list)
{
    fileList_ = list;
    follow();
}

void TDirectoryListBox::setDirLabel(QLabel *label)
{
    dirLabel_ = label;
    follow();
}

// The ancestors from "/" down to the open folder, then its subfolders, each
// indented by its depth.
void TDirectoryListBox::fill()
{
    clear();
    QStringList parts = directory_.split(u'/', Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    auto add = [this](const QString &name, const QString &folder, int depth) {
        auto *it = new QListWidgetItem(QString(depth * 2, u' ') + name, this);
        it->setData(Qt::UserRole, folder);
        return it;
    };
    // Each ancestor becomes current in turn, which leaves the open folder current at the end. For
    // /srv/www the rows are "/", "srv" indented by 2, "www" by 4, and its subfolders by 6.
    setCurrentItem(add(QStringLiteral("/"), path, 0));
    for (int i = 0; i < parts.size(); ++i) {
        path = QDir(path).filePath(parts[i]);
        setCurrentItem(add(parts[i], path, i + 1));
    }
    for (const QString &sub : sortedEntries(directory_, QDir::Dirs))
        add(sub, QDir(directory_).filePath(sub), int(parts.size()) + 1);
}

void TDirectoryListBox::follow()
{
    if (fileList_)
        fileList_->setDirectory(directory_);
    if (dirLabel_)
        dirLabel_->setText(fittedFolder(directory_, *dirLabel_));
}

// ---- drive list ----

TDriveComboBox::TDriveComboBox(QWidget *parent) : QComboBox(parent)
{
    const QString home = QDir::homePath();
    addItem(QStringLiteral("/"), QStringLiteral("/"));
    if (home != QStringLiteral("/"))
        addItem(home, home);
    const QString current = QDir::currentPath();
    // The added slash keeps /home/ab from counting as inside /home/a. The home entry is the last
    // one, so count() - 1 picks it.
    if (current == home || current.startsWith(home + u'/'))
        setCurrentIndex(count() - 1);
    // Qt sends activated for the user's choice, even of the entry already shown, and not for
    // setCurrentIndex; picking the same entry again therefore returns to its folder.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (dirList_)
            guard([this] { dirList_->setDirectory(Drive()); });
    });
}

// ---- filter list ----

TFilterComboBox::TFilterComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int) {
        if (fileList_)
            guard([this] { fileList_->setMask(Mask()); });
    });
}

void TFilterComboBox::setFilter(const QString &text)
{
    filter_ = text;
    filters_ = parseFilterText(text);
    clear();
    for (const FileFilter &f : filters_)
        addItem(f.description);
}

QString TFilterComboBox::Mask() const
{
    const int i = currentIndex();
    // The entries stand in the order of filters_, so one index serves both; an empty list has
    // index -1 and gives no mask.
    return i >= 0 && i < filters_.size() ? filters_[i].masks.join(u';') : QString();
}

} // namespace lunet
