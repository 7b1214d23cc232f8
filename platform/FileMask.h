// File masks as the original file system matched them: "*.htm;*.html" in any
// letter case. A list shows exactly what its masks say: "*.htm" does not
// list "page.html" (opening a named file still finds it, see PathResolver).
// Shared by the file dialogs and the file list so both show the same files.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace lunet {

// One entry of a filter text: its description and its masks.
struct FileFilter {
    QString description;
    QStringList masks;
    bool operator==(const FileFilter &) const = default;
};

// Parses "desc|mask;mask|desc|mask|...". Empty masks are dropped; an entry
// keeps its place even when no mask is left, so filter indexes stay as given.
QList<FileFilter> parseFilterText(const QString &text);

class FileMask {
public:
    // Masks separated by ";", e.g. "*.jpg;*.gif". Empty masks are dropped.
    explicit FileMask(const QString &masks = QStringLiteral("*"));
    explicit FileMask(const QStringList &masks);

    bool matches(const QString &fileName) const;
    const QStringList &masks() const { return masks_; }

private:
    QStringList masks_;
    QList<QRegularExpression> compiled_;
};

} // namespace lunet
