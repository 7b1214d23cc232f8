// Desktop entries (the ".desktop" files through which a desktop names its
// programs): finding one by its id in the data folders, and turning its Exec
// line into the program and arguments to start for a link. Nothing here goes
// through a shell: the Exec line is split by its own quoting rules and the
// link is put in as one argument after the split.
#pragma once

#include <QString>
#include <QStringList>

namespace lunet {

// The file of the desktop entry id ("mail.desktop") below "applications" in
// $XDG_DATA_HOME, then each folder of $XDG_DATA_DIRS (the usual defaults when
// unset). An id names a file in a subfolder with "-" for "/"
// ("kde-mail.desktop" is "kde/mail.desktop"). Empty when there is none.
QString desktopEntryFile(const QString &id);

// The value of the Exec key of the file's [Desktop Entry] group, its
// escapes (\s, \n, \t, \r, \\) undone; empty when the file cannot be read or
// has none.
QString desktopEntryExec(const QString &file);

// The program and its arguments that the Exec line runs for link: words split
// at blanks outside double quotes (inside them \", \`, \$ and \\ stand for the
// character), then %u, %U, %f and %F become the link and %% a "%"; the other
// field codes add nothing. A line with no place for the link gets it as its
// last argument. Empty when the line names no program or a quote is left open.
QStringList execCommand(const QString &exec, const QString &link);

} // namespace lunet
