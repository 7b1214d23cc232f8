// The user-code list file "usercode.dat" in the program folder: one code per
// line, each ended by CR LF; any of CR LF, CR or LF ends a line on reading.
// Codes are 8-bit text, stored unchanged and of any length.
#pragma once

#include <QStringList>

// The file's full name: the program folder's, whatever the current folder is.
QString userCodesFile();

// The codes in the file; none when there is no file. An entry that exists but
// cannot be read (a folder of that name, say) raises EInOutError.
QStringList readUserCodes();

// Replaces the file by codes; a failure raises EInOutError and leaves the old
// file as it was.
void writeUserCodes(const QStringList &codes);
