// The upper half of the HTML parser: it takes the scanner's tokens and builds
// the document out of sections: running text, preformatted lines, list
// items, paragraph and heading spaces and rules. Inside a running-text
// section it starts font runs and links and places images and anchors. It
// also fills the document's colours and background from BODY and records the
// page's title and base address.
//
// TABLE, TR, TD, TH and CAPTION become table sections whose cells are parsed
// like the page; FORM, INPUT, SELECT with its options and TEXTAREA with its
// lines become the document's forms and their controls.
//
// One parse at a time: the entry points make a builder for the parse and
// leave ParsedTitle and ParsedBase set. Nesting is followed on explicit
// stacks, and at most MaxOpenTables tables are open at once, so no input
// makes the parse recurse deeper than a fixed bound.
#pragma once

#include "platform/Font.h"
#include "platform/Gdi.h"
#include "viewer/Document.h"
#include "viewer/Fonts.h"
#include "viewer/HtmlTokenizer.h"
#include "viewer/TextSection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <bitset>
#include <memory>
#include <vector>

// Builds Doc from the editor's logical lines. Doc must hold no sections and
// AnchorNames must be empty. Errors of the scanner (EParseError, EInOutError)
// reach the caller with what was parsed so far in the document.
void ParseLines(TSectionList &Doc, TAnchorList &AnchorNames, const QStringList &Lines);
// The same from a page file; a file that cannot be opened raises EInOutError.
void ParseFile(TSectionList &Doc, TAnchorList &AnchorNames, const QString &FileName);

// The TITLE text (at most 255 bytes) and the BASE HREF of the last parse.
extern QByteArray ParsedTitle;
extern QByteArray ParsedBase;

// A colour given as hexadecimal red, green and blue: the first "#" (wherever
// it stands) is removed, and the rest must be 1 to 8 hex digits whose low 24
// bits hold red, green and blue from the high byte down. False otherwise
// (colour names included), and Color is left as it was.
bool HtmlColorToRGB(const QByteArray &Text, lunet::TColor &Color);

// The tokens at which a nested part of the page (a table cell) hands back.
using THtmlSymbolSet = std::bitset<128>;

class TListBoxFormControlObj;
class TTextAreaFormControlObj;

// The state of one parse and its building steps. Each step is entered with
// the current token read and returns with the first token it has not handled.
class THtmlBuilder {
public:
    static constexpr int MaxFonts = 25;
    static constexpr qsizetype MaxTitle = 255;
    static constexpr qsizetype MaxFaceName = 50;
    // A pending preformatted line is appended once it is longer than this.
    static constexpr qsizetype PreLinePiece = 200;
    // A TABLE met while this many are open is passed over; its cell tags
    // then act on the innermost open table.
    static constexpr int MaxOpenTables = 32;
    // The page text kept of an option's text or value and of a text-area line.
    static constexpr qsizetype MaxOptionText = 80;
    static constexpr qsizetype MaxTextAreaLine = 255;

    THtmlBuilder(TSectionList &Doc, TAnchorList &AnchorNames);
    ~THtmlBuilder();
    THtmlBuilder(const THtmlBuilder &) = delete;
    THtmlBuilder &operator=(const THtmlBuilder &) = delete;

    void ParseLines(const QStringList &Lines);
    void ParseFile(const QString &FileName);

private:
    // One list or block quote that is open, innermost last.
    struct TOpenList {
        int Level;
        THtmlSymbol ListSym;
        int ItemNumber;
        int ItemLevel; // the level of sections that inline tokens start
    };

    struct TOpenTable;

    template <class StartSource> void Parse(StartSource start);
    // Closes the file, frees the attributes and the fonts, adds the open section.
    void Finish();

    void ParseDocumentBody(const THtmlSymbolSet &Terminators);
    void ParseTitle();
    void ParseBody();
    void ParseInlineToken(int Level);
    void ParseParagraph(int Level);
    void ParseAnchor(int Level);
    void ParseLinkEnd();
    void ParseHeading(int Level);
    void ParseHeadingEnd();
    // True when it stopped at a token of Terminators (not scanned past).
    bool ParseListBlock(int Level, THtmlSymbol ListSym, const THtmlSymbolSet &Terminators);
    TOpenList OpenList(int Level, THtmlSymbol ListSym);
    void StartListItem(TOpenList &List);
    void ParsePreBlock();
    // Handles the tag just scanned inside PRE; true at /PRE.
    bool ParsePreTag(QByteArray &Line);
    void AppendPrePiece(QByteArray &Line);
    void AppendPreLineEnd(QByteArray &Line);
    void FinishPreLine(QByteArray &Line);

    // Tables.
    void ParseTableBlock();
    void ParseTableToken(TOpenTable &Table);
    void StartCell(TOpenTable &Table);
    void ParseCaption(TOpenTable &Table);
    void ParseTextBetweenCells(TOpenTable &Table);
    void CloseCell(TOpenTable &Table);
    // Adds the table, with what it holds, to the cell it began in.
    void FinishTable(TOpenTable &Table);

    // Forms: FORM, /FORM and the controls, alike inside PRE; the caller scans on.
    void ParseFormToken(int Level);
    void ParseOptions(TListBoxFormControlObj &Control);
    void ParseTextAreaBody(TTextAreaFormControlObj &Control);

    // Fonts.
    TMyFont &TopFont() const { return *FontStack.back(); }
    TMyFont &BaseFont() const { return *FontStack.front(); }
    bool PushFontCopy();
    void DropFont();
    std::unique_ptr<TMyFont> HeadingFont(int Level, const TMyFont &Base) const;
    void MakeFixedPitch(TMyFont &Font) const;
    void StartLink(const QByteArray &Href);
    bool ApplyFontTag(THtmlSymbol Tag, bool InsidePre);
    void ChangeFont();
    // B, /B, I, EM and the rest: sets or clears their style bit; false for other tags.
    bool ApplyStyleTag(THtmlSymbol Tag);

    // Sections.
    void NewSection(int Level);
    void SectionIfNone(int Level);
    void CloseSection();
    void AddToCell(std::unique_ptr<TSectionBase> Section);
    void AddAnchor(const QByteArray &Name);
    void ReleaseHeldAnchors();

    TSectionList &TargetDoc;
    TCell *CurrentCell;
    TAnchorList &AnchorNames;
    THtmlScanner Scanner;
    std::unique_ptr<TSection> CurrentSection;
    std::vector<std::unique_ptr<TMyFont>> FontStack; // the base font first
    QByteArray CurrentURL;
    int CurrentJustify = jLeft;
    lunet::TFontStyles StyleFlags = 0;
    int BaseFontSize = 3;
    int OpenTables = 0;

    // Anchors named before anything was added to the current cell (the
    // document or a table's): BODY may yet replace their section, and they go
    // with it to the section BODY makes.
    struct THeldAnchor {
        QByteArray Name;
        TSectionBase *Section;
    };
    std::vector<THeldAnchor> HeldAnchors;
};
