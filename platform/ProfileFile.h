// Settings files of "[section]" and "key=value" lines, read and written by
// the program itself, the way the original platform's profile functions
// treated them: names match ignoring letter case, blanks around names and
// values do not count, comments (";") and lines not understood are kept and
// never matched, and the first matching section and key win. A file that is
// written keeps every line it does not change in its text and place, so a
// hand-edited file keeps its look.
//
// Changes are held in memory until UpdateFile writes the whole file at once.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lunet {

class ProfileFile {
public:
    // A bare file name ("LUNET.INI") lives in the Windows folder
    // (windowsFolder()); any other name is a path. The file is read here; a
    // missing or unreadable file reads as empty. Names go through the path
    // resolver; the text is UTF-8, with any line end.
    explicit ProfileFile(const QString &fileName);

    // The full path of the file on disk.
    QString FileName() const;

    // The value (empty when present and empty), or defaultValue when missing.
    QString ReadString(const QString &section, const QString &ident,
                       const QString &defaultValue) const;
    // The leading number of the value: an optional "-", then decimal digits
    // or "0x" and hex digits ("12px" is 12). defaultValue when the key is
    // missing, holds no number, or the number is beyond int.
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    // True for any number but 0; defaultValue where ReadInteger gives its default.
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;

    // An existing key keeps its line and spelling, only the value changes
    // (the blanks around it stay); a new key goes after the last key line of
    // its section; a new section goes at the end, after one empty line.
    void WriteString(const QString &section, const QString &ident, const QString &value);
    void WriteInteger(const QString &section, const QString &ident, int value);
    void WriteBool(const QString &section, const QString &ident, bool value);

    // Writes the whole file, each line ended by CR LF, through the atomic
    // writer; the Windows folder is created first when the file lives there.
    // Throws EInOutError("Unable to write to " + FileName()) on failure.
    void UpdateFile();

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QByteArray text;         // as in the file, without its line end
        Kind kind = Kind::Other;
        QString name;            // section or key name, without blanks
        QString value;           // a key's value, without blanks
        qsizetype valueStart = 0; // where a key's value begins in text
        qsizetype valueEnd = 0;   // and where it ends, before trailing blanks
    };

    static Line parseLine(const QByteArray &text);
    // The index of the section's line, or -1.
    qsizetype findSection(const QString &section) const;
    // The index past the last line of the section whose line is at index.
    qsizetype sectionEnd(qsizetype index) const;
    // The index of the key's line, or -1.
    qsizetype findKey(const QString &section, const QString &ident) const;

    QString fileName_;
    bool inWindowsFolder_ = false;
    QList<Line> lines_;
};

} // namespace lunet
