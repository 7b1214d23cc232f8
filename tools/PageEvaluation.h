// What the page evaluator reads from a page: its title, the pictures it
// names (found under the page's folder or missing), its link targets, its
// page markers, the anchor links without a marker and the markers without a
// link, and the numbered findings. Every text is taken from the line with
// A-Z made small, and lines are logical lines, read whole.
#pragma once

#include <QStringList>
#include <optional>

namespace evaluation {

// The values of one line for an attribute: at each occurrence of attr, the
// next double-quoted text at or after it, whatever stands between; empty when
// no quote follows. A missing closing quote drops the line's last character.
QStringList scanValues(const QString &line, const QString &attr);

// The title of a line holding "<title>": the text behind it up to the next
// "<", or to the line's end less one character; none without "<title>".
std::optional<QString> titleOf(const QString &line);

struct Report {
    std::optional<QString> title;
    QStringList filesFound;   // pictures whose files exist under the page's folder
    QStringList filesMissing; // the others (an empty value counts each time)
    QStringList links;        // link targets, each once
    QStringList pageMarkers;  // anchor names, each once
    QStringList missingPages; // "name" of links to no marker, then "#name" of unlinked markers
    QStringList details;      // the status lines and the numbered findings
};

// Evaluates the page's logical lines. Pictures are looked up under
// pageFolder (ending with "/"), links against the current folder.
Report evaluatePage(const QStringList &lines, const QString &pageFolder);

// The link targets of an external document's lines, each once, no empty one.
QStringList outsideLinks(const QStringList &lines);

} // namespace evaluation
