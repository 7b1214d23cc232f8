// Page files as the editor reads and writes them: 8-bit text (the ANSI codec)
// of at most 32,758 bytes, lines ended by CR LF. The page travels as its
// logical lines plus whether the text ends with a line break, which is how
// the editor holds it: block texts in order, and a last, empty block when the
// text ends with a break (PageText::text / fromText make that step).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lunet {

// The largest page file that is read.
constexpr qsizetype kMaxPageFileSize = 32758;

struct PageText {
    QStringList lines;          // the logical lines, without their breaks
    bool endsWithBreak = false; // the last line is followed by a break

    // The text with "\n" breaks, and back. "A\nB\n" is {A, B} ending with a
    // break; "" is no lines.
    QString text() const;
    static PageText fromText(const QString &text);
    // The logical lines as an editor holds them: a last, empty line after a
    // final break.
    QStringList editorLines() const;

    bool operator==(const PageText &) const = default;
};

// The lines of a text: CR LF, a lone CR and a lone LF each end one line (LF CR
// is two breaks). A break at the very end adds no empty line; endsWithBreak
// tells whether there was one. Shared by every line-based file reader.
QList<QByteArray> splitLines(const QByteArray &bytes, bool *endsWithBreak = nullptr);

// The page text held in bytes: the text ends at the first NUL; CR LF, a lone
// CR and a lone LF each end one line (LF CR is two breaks).
PageText parsePageText(const QByteArray &bytes);

// The bytes of a page: the lines joined by CR LF, a final CR LF only when the
// text ends with a break. Characters the 8-bit set cannot hold become "&#N;".
QByteArray pageBytes(const PageText &page);

// The first maxBytes bytes of the file name (through the path resolver), or
// all of a shorter one. Throws EInOutError when the file is missing or
// cannot be read.
QByteArray readFileBytes(const QString &name, qsizetype maxBytes);

// Reads the page file name (through the path resolver).
// Throws EOutOfResources("Text greater than 32K") for a file over 32,758
// bytes, and EInOutError when the file is missing or cannot be read.
PageText readPageFile(const QString &name);

// Writes the page to the file name (through the path resolver) with
// writeFileAtomically.
void writePageFile(const QString &name, const PageText &page);
void writePageFile(const QString &name, const QStringList &lines, bool endsWithBreak);

// Replaces the file path (through the path resolver) by bytes without ever
// losing the old file: the bytes go to a temporary file beside it, which is
// then renamed over it, keeping the old file's permission bits. Only where
// the folder takes no new file is the old file written directly. An existing
// file that may not be written is refused as a direct write would be.
// Throws EInOutError("Unable to write to <path>: <reason>") on failure; the
// old file is then as it was.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// Replaces two files as one: first, then second, each with
// writeFileAtomically. When the second cannot be written, the first is put
// back as it was (or removed when it is new) and the second's failure is
// thrown, so both old files stay.
void writeFilePairAtomically(const QString &first, const QByteArray &firstBytes, const QString &second,
                             const QByteArray &secondBytes);

} // namespace lunet
