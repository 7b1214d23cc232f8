// The lower half of the HTML parser: the character sources (a file or the
// editor's lines), the folding of line ends, the removal of comments, and the
// scanner that hands the document builder one token at a time.
//
// All text here is 8-bit bytes in the Windows ANSI set. Byte 26 stands for the
// end of the text wherever it comes from: the sources give it at their end,
// and once the scanner has met it, inside the text too, it reads no further.
#pragma once

#include "viewer/HtmlSymbols.h"
#include "viewer/HtmlUtils.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

// Where the scanner's bytes come from. A source hands out its bytes a block
// at a time; the scanner reads them through the inline ReadSourceChar.
class THtmlSource {
public:
    static constexpr unsigned char EofChar = 26;
    static constexpr unsigned char CrChar = 13;

    virtual ~THtmlSource() = default;
    // The next byte of the text, or EofChar at its end and ever after.
    unsigned char ReadSourceChar()
    {
        if (Next == End && !Refill())
            return EofChar;
        return *Next++;
    }
    // Takes the next byte when the current block holds it and it needs no
    // folding or comment check (a blank or above, other than '<').
    bool TakePlainChar(unsigned char &ch)
    {
        if (Next == End || *Next < ' ' || *Next == '<')
            return false;
        ch = *Next++;
        return true;
    }
    // Copies into out, up to max bytes, the run of the current block's bytes
    // that a text token takes as they are: above a blank (or a blank too when
    // withBlanks), other than '<', '>' and '&'. The count copied.
    qsizetype TakeTextRun(char *out, qsizetype max, bool withBlanks)
    {
        const unsigned char lowest = withBlanks ? ' ' : ' ' + 1;
        qsizetype count = 0;
        while (count < max && Next != End && *Next >= lowest && *Next != '<' && *Next != '>' && *Next != '&')
            out[count++] = char(*Next++);
        return count;
    }

protected:
    // Points Next and End at the following block; false at the end of the text.
    virtual bool Refill() = 0;
    const unsigned char *Next = nullptr;
    const unsigned char *End = nullptr;
};

// The editor's logical lines (split at hard line breaks only). Each line is
// given whole, followed by a CR.
class TLinesSource : public THtmlSource {
public:
    explicit TLinesSource(const QStringList &lines);

protected:
    bool Refill() override;

private:
    QStringList SourceLines;
    QByteArray LineBuffer;    // the current line's bytes, its room kept from line to line
    qsizetype LineNumber = 0; // index of the next line to fetch
};

// A page file, read through a buffer. The name goes through the path resolver.
class TFileSource : public THtmlSource {
public:
    // Raises EInOutError "Can't locate file: <name>" when it cannot be opened.
    explicit TFileSource(const QString &fileName);

protected:
    bool Refill() override;

private:
    static constexpr qint64 BufferSize = 1000;
    QString FileName;
    QFile SourceFile;
    QByteArray Buffer;
    bool AtEnd = false;
};

// The numeric reading of an attribute value: optional leading blanks, one
// sign, decimal digits to the end, within signed 32 bits; anything else is 0.
int AttributeValueToInt(const QByteArray &text);
int AttributeValueToInt(std::string_view text);

// True for the start tags whose attributes the scanner keeps in TagAttributes.
bool TagKeepsAttributes(THtmlSymbol sym);

// The scanner. One instance serves one parse; starting a source resets it.
class THtmlScanner {
public:
    static constexpr unsigned char EofChar = THtmlSource::EofChar; // the end of the text
    static constexpr unsigned char CrChar = THtmlSource::CrChar;   // every folded line end
    static constexpr qsizetype MaxTokenText = 150;
    static constexpr qsizetype MaxTextRun = 100;
    static constexpr qsizetype MaxValueText = 255;
    static constexpr qsizetype MaxAttributeName = 80;

    // Starting a source resets the scanner; the caller then calls AdvanceChar
    // once to load the first character and ScanToken for the first token.
    void StartLines(const QStringList &lines);
    void StartFile(const QString &fileName);
    // Closes the file of the file source (nothing for the lines source).
    void EndSource();

    // Moves to the next character, removing comments.
    void AdvanceChar()
    {
        if (SavedChar == 0 && !SourceEnded && Source && Source->TakePlainChar(CurChar))
            CurUpper = CurChar >= 'a' && CurChar <= 'z' ? CurChar - 'a' + 'A' : CurChar;
        else
            AdvanceFolding();
    }
    // Advances while CurChar is a blank or a CR.
    void SkipBlanks();
    // Reads the next token into Sym, TokenText, HeadLevel and TagAttributes.
    void ScanToken();
    // Reads the next token of TEXTAREA content: its text taken verbatim.
    void ScanTextAreaToken();

    unsigned char CurChar = 0;  // after line-end folding and TAB conversion
    unsigned char CurUpper = 0; // CurChar with a-z made capitals
    THtmlSymbol Sym = symEof;
    QByteArray TokenText;
    int HeadLevel = 0;
    // The attributes of the last tag that keeps them (see TagKeepsAttributes).
    TAttributeList TagAttributes;
    // Set by the builder while preformatted text is read: blanks are not folded.
    bool InPreformatted = false;

private:
    void Reset(std::unique_ptr<THtmlSource> source);
    void AdvanceFolding();
    unsigned char ReadRawChar();
    void ReadChar(bool inComment);
    void AppendToken(unsigned char ch);
    void AppendToken(const char *bytes, qsizetype length);

    void ScanTag();
    // Reads a name of letters into name (capitals, at most maxKept kept).
    std::string_view ScanUpperName(char *name, qsizetype maxKept);
    bool ScanAttribute(THtmlSymbol &which, QByteArray &text, int &value);
    bool ScanQuotedValue(QByteArray &text, int &value);
    bool ScanNumberValue(QByteArray &text, int &value);
    void ScanBareValue(QByteArray &text);
    bool ScanEntity();
    void ScanNumericEntity();
    void ScanNamedEntity();
    bool ScanText();
    void ScanTextAreaTag();
    void ScanTextAreaText();

    std::unique_ptr<THtmlSource> Source;
    bool SourceEnded = false;
    unsigned char SavedChar = 0; // one byte read ahead and given back; 0 = none
};
