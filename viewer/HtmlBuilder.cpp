#include "viewer/HtmlBuilder.h"

#include "platform/AnsiCodec.h"
#include "viewer/HtmlForm.h"
#include "viewer/HtmlUtils.h"
#include "viewer/ListItems.h"
#include "viewer/PreFormatted.h"
#include "viewer/Spacers.h"
#include "viewer/Tables.h"

#include <array>
#include <optional>
#include <utility>

QByteArray ParsedTitle;
QByteArray ParsedBase;

namespace {

constexpr unsigned char CrChar = THtmlScanner::CrChar;
constexpr unsigned char EofChar = THtmlScanner::EofChar;

// Points by HTML size 1 to 7, in running text and inside PRE.
constexpr std::array<int, 7> FontSizes{8, 10, 12, 14, 18, 24, 36};
constexpr std::array<int, 7> PreFontSizes{7, 8, 10, 12, 15, 20, 30};

int HeadingPoints(int level)
{
    constexpr std::array<int, 6> sizes{24, 18, 15, 12, 10, 8};
    return level >= 1 && level <= 6 ? sizes[level - 1] : 12;
}

bool IsListTag(THtmlSymbol sym)
{
    return sym == symOl || sym == symUl || sym == symDir || sym == symMenu || sym == symDl;
}

// Any of these closes the innermost open list, whatever its kind.
bool EndsList(THtmlSymbol sym)
{
    switch (sym) {
    case symOlEnd: case symUlEnd: case symDirEnd: case symMenuEnd: case symDlEnd:
    case symBlockquoteEnd: case symEof:
        return true;
    default:
        return false;
    }
}

// The tokens that running text handles, at the top level and in lists alike.
bool IsInlineToken(THtmlSymbol sym)
{
    switch (sym) {
    case symP: case symBr: case symCenter: case symCenterEnd:
    case symB: case symBEnd: case symI: case symIEnd: case symEm: case symEmEnd:
    case symStrong: case symStrongEnd: case symU: case symUEnd:
    case symCite: case symCiteEnd: case symVar: case symVarEnd:
    case symH: case symHEnd:
    case symTt: case symCode: case symKbd: case symSamp:
    case symTtEnd: case symCodeEnd: case symKbdEnd: case symSampEnd:
    case symFont: case symFontEnd: case symBaseFont:
    case symAddress: case symAddressEnd: case symPre: case symImg:
    case symA: case symAEnd: case symText:
    case symInput: case symSelect: case symTextArea: case symTextAreaEnd:
    case symForm: case symFormEnd:
        return true;
    default:
        return false;
    }
}

// The tokens that end the content of a cell or caption.
const THtmlSymbolSet TableTerminators = [] {
    THtmlSymbolSet set;
    for (THtmlSymbol sym : {symTableEnd, symTd, symTdEnd, symTr, symTh, symThEnd, symCaption,
                            symCaptionEnd})
        set.set(sym);
    return set;
}();

QByteArray AsciiUpper(QByteArray text)
{
    for (char &ch : text)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    return text;
}

QByteArray AsciiLower(QByteArray text)
{
    for (char &ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    return text;
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// The lower-cased text of the tag's attribute Which; empty when it has none.
QByteArray LowerAttribute(const TAttributeList &Attributes, THtmlSymbol Which)
{
    TAttribute *attribute = nullptr;
    return Attributes.FindAttribute(Which, attribute) ? AsciiLower(attribute->Text) : QByteArray();
}

// ALIGN: 1 left, 2 centre, 3 right; 0 for anything else or none.
int GetAlign(const TAttributeList &Attributes)
{
    const QByteArray value = LowerAttribute(Attributes, symAlign);
    return value == "left" ? jLeft : value == "center" ? jCentre : value == "right" ? jRight : 0;
}

// VALIGN: 0 top, 1 middle, 2 bottom; Default for anything else or none.
int GetVAlign(const TAttributeList &Attributes, int Default)
{
    const QByteArray value = LowerAttribute(Attributes, symVAlign);
    return value == "top" ? 0 : value == "middle" ? 1 : value == "bottom" ? 2 : Default;
}

// Appends More to Text as far as Text stays within Limit bytes.
void AppendCapped(QByteArray &Text, const QByteArray &More, qsizetype Limit)
{
    Text.append(More.left(std::max<qsizetype>(0, Limit - Text.size())));
}

} // namespace

bool HtmlColorToRGB(const QByteArray &Text, lunet::TColor &Color)
{
    QByteArray digits = Text;
    const qsizetype hash = digits.indexOf('#');
    if (hash >= 0)
        digits.remove(hash, 1);
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    quint32 value = 0;
    for (char ch : digits) {
        const int digit = HexDigit(ch);
        if (digit < 0)
            return false;
        value = value * 16 + quint32(digit);
    }
    Color = lunet::RGB(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
    return true;
}

void ParseLines(TSectionList &Doc, TAnchorList &AnchorNames, const QStringList &Lines)
{
    THtmlBuilder(Doc, AnchorNames).ParseLines(Lines);
}

void ParseFile(TSectionList &Doc, TAnchorList &AnchorNames, const QString &FileName)
{
    THtmlBuilder(Doc, AnchorNames).ParseFile(FileName);
}

// ---- Entry and clean-up -------------------------------------------------

THtmlBuilder::THtmlBuilder(TSectionList &Doc, TAnchorList &AnchorNames)
    : TargetDoc(Doc), CurrentCell(&Doc), AnchorNames(AnchorNames)
{
    auto base = std::make_unique<TMyFont>();
    base->SetName(Doc.DefFontName);
    base->SetColor(Doc.DefFontColor);
    base->SetNominalSize(Doc, 12);
    FontStack.push_back(std::move(base));
    ParsedTitle.clear();
    ParsedBase.clear();
    Doc.CurrentForm = nullptr;
    CurrentSection = std::make_unique<TSection>(0, BaseFont(), QByteArray(), jLeft, StyleFlags);
}

THtmlBuilder::~THtmlBuilder() = default;

void THtmlBuilder::ParseLines(const QStringList &Lines)
{
    Parse([&](THtmlScanner &scanner) { scanner.StartLines(Lines); });
}

void THtmlBuilder::ParseFile(const QString &FileName)
{
    Parse([&](THtmlScanner &scanner) { scanner.StartFile(FileName); });
}

template <class StartSource> void THtmlBuilder::Parse(StartSource start)
{
    try {
        start(Scanner);
        Scanner.AdvanceChar();
        Scanner.ScanToken();
        ParseDocumentBody(THtmlSymbolSet());
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

void THtmlBuilder::Finish()
{
    Scanner.EndSource();
    Scanner.TagAttributes.ClearAndFree();
    CloseSection();
    ReleaseHeldAnchors();
    while (!FontStack.empty())
        FontStack.pop_back();
}

// ---- The body -----------------------------------------------------------

void THtmlBuilder::ParseDocumentBody(const THtmlSymbolSet &Terminators)
{
    while (Scanner.Sym != symEof && Scanner.Sym != symBodyEnd) {
        const THtmlSymbol sym = Scanner.Sym;
        if (sym == symTitle) {
            ParseTitle();
        } else if (sym == symBody) {
            ParseBody();
        } else if (sym == symHr) {
            CloseSection();
            AddToCell(std::make_unique<THorzLine>());
            Scanner.ScanToken();
        } else if (sym == symBase) {
            TAttribute *href = nullptr;
            if (Scanner.TagAttributes.FindAttribute(symHref, href))
                ParsedBase = href->Text;
            Scanner.ScanToken();
        } else if (IsListTag(sym) || sym == symBlockquote) {
            if (sym == symBlockquote)
                CloseSection();
            if (!ParseListBlock(1, sym, Terminators))
                Scanner.ScanToken();
        } else if (sym == symTable) {
            if (OpenTables < MaxOpenTables)
                ParseTableBlock();
            else
                Scanner.ScanToken(); // passed over as inside a list
        } else if (IsInlineToken(sym)) {
            ParseInlineToken(0);
        } else if (Terminators.test(sym)) {
            return;
        } else {
            Scanner.ScanToken(); // HTML, HEAD, unknown tags, LI, DD, DT, table parts, ...
        }
    }
    Scanner.ScanToken();
}

// Entities in the title are decoded; any tag ends it.
void THtmlBuilder::ParseTitle()
{
    Scanner.ScanToken();
    while (Scanner.Sym == symText) {
        ParsedTitle.append(Scanner.TokenText.left(MaxTitle - ParsedTitle.size()));
        Scanner.ScanToken();
    }
}

// BODY counts only before the first finished section: the text gathered
// before it is dropped and its anchors go to the section BODY starts.
void THtmlBuilder::ParseBody()
{
    if (CurrentCell->Count() == 0) {
        for (const TAttribute *attribute : Scanner.TagAttributes) {
            lunet::TColor color = 0;
            switch (attribute->Which) {
            case symBackground:
                TargetDoc.SetBackgroundImage(attribute->Text);
                break;
            case symText:
                if (HtmlColorToRGB(attribute->Text, color)) {
                    TopFont().SetColor(color);
                    TargetDoc.DefFontColor = color;
                }
                break;
            case symBgColor:
                if (HtmlColorToRGB(attribute->Text, color))
                    TargetDoc.SetBackgroundColor(color);
                break;
            case symLink:
                if (HtmlColorToRGB(attribute->Text, color))
                    TargetDoc.DefHotSpotColor = color;
                break;
            default:
                break;
            }
        }
        auto fresh = std::make_unique<TSection>(0, BaseFont(), QByteArray(), CurrentJustify,
                                                StyleFlags);
        for (THeldAnchor &anchor : HeldAnchors)
            if (anchor.Section == CurrentSection.get())
                anchor.Section = fresh.get();
        CurrentSection = std::move(fresh);
    }
    Scanner.ScanToken();
}

void THtmlBuilder::ParseInlineToken(int Level)
{
    const THtmlSymbol sym = Scanner.Sym;
    switch (sym) {
    case symText:
        SectionIfNone(Level);
        CurrentSection->AppendText(Scanner.TokenText);
        break;
    case symImg:
        SectionIfNone(Level);
        CurrentSection->AppendImage(Scanner.TagAttributes);
        break;
    case symP:
        ParseParagraph(Level);
        return; // it has scanned
    case symBr:
    case symCenter:
    case symCenterEnd:
        if (sym == symBr && CurrentSection && CurrentSection->TextLen == 0)
            CurrentSection->BlankLine = true; // a break on an empty line leaves a blank one
        CloseSection();
        if (sym != symBr)
            CurrentJustify = sym == symCenter ? jCentre : jLeft;
        NewSection(Level);
        break;
    case symTt:
    case symCode:
    case symKbd:
    case symSamp:
        if (PushFontCopy()) {
            MakeFixedPitch(TopFont());
            ChangeFont();
        }
        break;
    case symTtEnd:
    case symCodeEnd:
    case symKbdEnd:
    case symSampEnd:
    case symFontEnd:
        DropFont();
        ChangeFont();
        break;
    case symFont:
    case symBaseFont:
        if (ApplyFontTag(sym, false))
            ChangeFont();
        break;
    case symAddress:
        CloseSection();
        PushFontCopy(); // a full stack makes the top font italic in place
        TopFont().SetStyle(TopFont().Style() | lunet::fsItalic);
        NewSection(Level);
        break;
    case symAddressEnd:
        CloseSection();
        DropFont();
        break;
    case symA:
        ParseAnchor(Level);
        break;
    case symAEnd:
        ParseLinkEnd();
        break;
    case symH:
        ParseHeading(Level);
        break;
    case symHEnd:
        ParseHeadingEnd();
        break;
    case symPre:
        ParsePreBlock();
        return; // it has scanned
    case symInput:
    case symSelect:
    case symTextArea:
    case symForm:
    case symFormEnd:
        ParseFormToken(Level);
        break;
    default:
        // The style tags; /TEXTAREA outside a text area is passed over.
        if (ApplyStyleTag(sym))
            ChangeFont();
        break;
    }
    Scanner.ScanToken();
}

// A run of P tags gives one paragraph space; the ALIGN of the later ones is not read.
// P tags right after a list item's tag, before any of its text, leave the
// item open: its text keeps the marker and the indent.
void THtmlBuilder::ParseParagraph(int Level)
{
    const auto *item = dynamic_cast<const TUListItem *>(CurrentSection.get());
    if (item && !dynamic_cast<const TDListItem *>(item) && item->TextLen == 0) {
        do {
            Scanner.SkipBlanks();
            Scanner.ScanToken();
        } while (Scanner.Sym == symP);
        return;
    }
    CloseSection();
    AddToCell(std::make_unique<TParagraphSpace>());
    int justify = CurrentJustify;
    TAttribute *align = nullptr;
    if (Scanner.TagAttributes.FindAttribute(symAlign, align)) {
        const QByteArray value = AsciiLower(align->Text);
        if (value == "left")
            justify = jLeft;
        else if (value == "center")
            justify = jCentre;
        else if (value == "right")
            justify = jRight;
    }
    CurrentSection = std::make_unique<TSection>(Level, TopFont(), CurrentURL, justify, StyleFlags);
    do {
        Scanner.SkipBlanks();
        Scanner.ScanToken();
    } while (Scanner.Sym == symP);
}

void THtmlBuilder::ParseAnchor(int Level)
{
    for (const TAttribute *attribute : Scanner.TagAttributes) {
        if (attribute->Which == symName) {
            SectionIfNone(Level);
            AddAnchor(attribute->Text);
        } else if (attribute->Which == symHref) {
            StartLink(attribute->Text);
        }
    }
}

// An empty HREF pushed its font but set no link: the font stays on.
void THtmlBuilder::ParseLinkEnd()
{
    if (!CurrentURL.isEmpty()) {
        CurrentURL.clear();
        DropFont();
    }
    if (CurrentSection)
        CurrentSection->SetLinkRun(symAEnd, Scanner.TokenText, TopFont(), StyleFlags);
}

void THtmlBuilder::ParseHeading(int Level)
{
    if (int(FontStack.size()) >= MaxFonts)
        return;
    CloseSection();
    FontStack.push_back(HeadingFont(Scanner.HeadLevel, TopFont()));
    AddToCell(std::make_unique<THeadingSpace>(Scanner.HeadLevel));
    NewSection(Level);
}

// Closes a heading whenever a font is on the stack, whichever tag pushed it.
void THtmlBuilder::ParseHeadingEnd()
{
    if (FontStack.size() <= 1)
        return;
    CloseSection();
    AddToCell(std::make_unique<THeadingSpace>(Scanner.HeadLevel));
    DropFont();
}

// ---- Lists and block quotes ---------------------------------------------

// The open lists are kept on a stack of their own, so that nesting of any
// depth costs no call depth. Text before the first item joins the section
// that was open before the list.
bool THtmlBuilder::ParseListBlock(int Level, THtmlSymbol ListSym,
                                  const THtmlSymbolSet &Terminators)
{
    std::vector<TOpenList> open;
    open.push_back(OpenList(Level, ListSym));
    for (;;) {
        // The end test comes before every token, the first one included.
        if (EndsList(Scanner.Sym)) {
            CloseSection();
            open.pop_back();
            if (open.empty())
                return false;
            Scanner.ScanToken(); // past the end tag of the inner list
            continue;
        }
        TOpenList &list = open.back();
        const THtmlSymbol sym = Scanner.Sym;
        if (sym == symLi || sym == symDt || sym == symDd) {
            StartListItem(list);
            Scanner.ScanToken();
        } else if (IsListTag(sym) || sym == symBlockquote) {
            if (sym == symBlockquote)
                CloseSection();
            const int innerLevel = list.Level + 1;
            open.push_back(OpenList(innerLevel, sym)); // list is no longer valid
        } else if (IsInlineToken(sym)) {
            ParseInlineToken(list.ItemLevel);
        } else if (Terminators.test(sym)) {
            return true; // the open section stays open for the caller
        } else {
            Scanner.ScanToken(); // TABLE, HR, TITLE, BODY, BASE and the rest
        }
    }
}

THtmlBuilder::TOpenList THtmlBuilder::OpenList(int Level, THtmlSymbol ListSym)
{
    TOpenList list{Level, ListSym, 1, Level};
    TAttribute *start = nullptr;
    if (ListSym == symOl && Scanner.TagAttributes.FindAttribute(symStart, start)
        && start->Value >= 0)
        list.ItemNumber = start->Value & 0xFFFF;
    Scanner.ScanToken();
    return list;
}

void THtmlBuilder::StartListItem(TOpenList &List)
{
    CloseSection();
    if (Scanner.Sym == symLi) {
        List.ItemLevel = List.Level;
        if (List.ListSym == symOl)
            CurrentSection = std::make_unique<TOListItem>(List.Level, List.ItemNumber++, TopFont(),
                                                          CurrentURL, StyleFlags);
        else
            CurrentSection = std::make_unique<TUListItem>(List.Level, TopFont(), CurrentURL,
                                                          StyleFlags);
    } else {
        List.ItemLevel = Scanner.Sym == symDt ? List.Level - 1 : List.Level;
        CurrentSection = std::make_unique<TDListItem>(List.ItemLevel, TopFont(), CurrentURL,
                                                      StyleFlags);
    }
}

// ---- Preformatted text --------------------------------------------------

// Every line is a section of its own. The characters are read here, not as
// text tokens, so that blanks, ">" and control characters are kept.
void THtmlBuilder::ParsePreBlock()
{
    CloseSection();
    PushFontCopy(); // a full stack changes the top font in place
    MakeFixedPitch(TopFont());
    CurrentSection = std::make_unique<TPreFormated>(0, TopFont(), CurrentURL, jLeft, StyleFlags);
    QByteArray line;
    Scanner.InPreformatted = true;
    // The line end right after the tag makes no line, nor does the one in front of the end tag.
    if (Scanner.CurUpper == CrChar)
        Scanner.AdvanceChar();
    const TSectionBase *firstLine = CurrentSection.get();
    bool done = false;
    while (!done) {
        switch (Scanner.CurUpper) {
        case '&':
            Scanner.ScanToken();
            line.append(Scanner.TokenText);
            break;
        case '<':
            Scanner.ScanToken();
            done = ParsePreTag(line);
            break;
        case CrChar:
            FinishPreLine(line);
            Scanner.AdvanceChar();
            break;
        case EofChar:
            done = true;
            break;
        default:
            line.append(char(Scanner.CurChar));
            if (line.size() > PreLinePiece)
                AppendPrePiece(line);
            Scanner.AdvanceChar();
            break;
        }
    }
    if (CurrentSection.get() != firstLine && line.isEmpty() && CurrentSection->TextLen == 0)
        CurrentSection.reset(); // nothing followed the last line end
    else
        AppendPreLineEnd(line);
    CloseSection();
    Scanner.InPreformatted = false;
    DropFont();
    Scanner.ScanToken();
}

bool THtmlBuilder::ParsePreTag(QByteArray &Line)
{
    const THtmlSymbol sym = Scanner.Sym;
    switch (sym) {
    case symP:
    case symBr:
        FinishPreLine(Line);
        if (Scanner.CurUpper == CrChar)
            Scanner.AdvanceChar();
        break;
    case symPreEnd:
        return true;
    case symFont:
    case symBaseFont:
        AppendPrePiece(Line);
        if (ApplyFontTag(sym, true))
            ChangeFont();
        break;
    case symFontEnd:
        DropFont();
        AppendPrePiece(Line);
        ChangeFont();
        break;
    case symA:
        for (const TAttribute *attribute : Scanner.TagAttributes) {
            if (attribute->Which == symName) {
                AddAnchor(attribute->Text);
            } else if (attribute->Which == symHref) {
                AppendPrePiece(Line);
                StartLink(attribute->Text);
            }
        }
        break;
    case symAEnd:
        AppendPrePiece(Line);
        ParseLinkEnd();
        break;
    case symImg:
        AppendPrePiece(Line);
        CurrentSection->AppendImage(Scanner.TagAttributes);
        break;
    case symInput:
    case symSelect:
    case symTextArea:
        AppendPrePiece(Line);
        ParseFormToken(0);
        break;
    case symForm:
    case symFormEnd:
        ParseFormToken(0);
        break;
    default:
        // The style tags change the font; every other tag (TT, headings,
        // lists, rules, tables, CENTER, ...) is dropped.
        if (ApplyStyleTag(sym)) {
            AppendPrePiece(Line);
            ChangeFont();
        }
        break;
    }
    return false;
}

// Mid-line a pending piece is appended only when it holds something: an
// empty piece would become a blank and shift the columns.
void THtmlBuilder::AppendPrePiece(QByteArray &Line)
{
    if (!Line.isEmpty())
        CurrentSection->AppendText(Line);
    Line.clear();
}

// At a line's end an empty line still gets its one blank.
void THtmlBuilder::AppendPreLineEnd(QByteArray &Line)
{
    if (!Line.isEmpty() || CurrentSection->TextLen == 0)
        CurrentSection->AppendText(Line);
    Line.clear();
}

void THtmlBuilder::FinishPreLine(QByteArray &Line)
{
    AppendPreLineEnd(Line);
    CloseSection();
    CurrentSection = std::make_unique<TPreFormated>(0, TopFont(), CurrentURL, jLeft, StyleFlags);
}

// ---- Tables -------------------------------------------------------------

// One table being read: what it holds so far and what it puts back at its end.
struct THtmlBuilder::TOpenTable {
    TOpenTable(std::unique_ptr<ThtmlTable> ATable, TCell *AEnclosing, int AJustify,
               lunet::TFontStyles AStyle)
        : Table(std::move(ATable)), Enclosing(AEnclosing), Justify(AJustify), Style(AStyle)
    {
    }
    std::unique_ptr<ThtmlTable> Table;
    TCell *Enclosing;
    int Justify;
    lunet::TFontStyles Style;
    std::unique_ptr<TCellList> Row = std::make_unique<TCellList>();
    std::unique_ptr<TCellObj> LastCell;
    bool CellOrRowCame = false;
    int RowAlign = 0;
    int RowVAlign = 1;
    // While text between cells is read: the cell set aside for it.
    std::optional<TCell *> AsideCell;
};

// Cells and captions are read by ParseDocumentBody, so tables nest; at most
// MaxOpenTables deep. An error on the way keeps what was read: the table,
// with its open cell and row, still goes into the cell it began in.
void THtmlBuilder::ParseTableBlock()
{
    CloseSection();
    TOpenTable table(std::make_unique<ThtmlTable>(&TargetDoc, Scanner.TagAttributes,
                                                  CurrentJustify),
                     CurrentCell, CurrentJustify, StyleFlags);
    CurrentCell = nullptr;
    ++OpenTables;
    try {
        Scanner.ScanToken();
        while (Scanner.Sym != symTableEnd && Scanner.Sym != symEof)
            ParseTableToken(table);
    } catch (...) {
        if (table.AsideCell) {
            CloseSection(); // the text between cells goes above the table
            CurrentCell = *table.AsideCell;
        }
        FinishTable(table);
        throw;
    }
    FinishTable(table);
    Scanner.ScanToken();
}

void THtmlBuilder::ParseTableToken(TOpenTable &Table)
{
    switch (Scanner.Sym) {
    case symTd:
    case symTh:
        StartCell(Table);
        break;
    case symCaption:
        ParseCaption(Table);
        break;
    case symTr:
        // A first TR before any cell does not end a row.
        if (Table.CellOrRowCame) {
            CloseCell(Table);
            Table.Table->Rows.Add(std::exchange(Table.Row, std::make_unique<TCellList>()));
        }
        Table.CellOrRowCame = true;
        Table.RowAlign = GetAlign(Scanner.TagAttributes);
        Table.RowVAlign = GetVAlign(Scanner.TagAttributes, 1);
        Scanner.ScanToken();
        break;
    case symTdEnd:
    case symThEnd:
        CloseCell(Table);
        Scanner.ScanToken();
        break;
    case symText:
        ParseTextBetweenCells(Table);
        break;
    default:
        Scanner.ScanToken(); // tags between cells, /CAPTION without CAPTION, ...
        break;
    }
}

// TH is centred and bold, TD left and plain, unless the row or the cell says otherwise.
void THtmlBuilder::StartCell(TOpenTable &Table)
{
    const bool heading = Scanner.Sym == symTh;
    Table.CellOrRowCame = true;
    CloseCell(Table);
    CurrentJustify = Table.RowAlign != 0 ? Table.RowAlign : heading ? jCentre : jLeft;
    StyleFlags = heading ? StyleFlags | lunet::fsBold : StyleFlags & ~lunet::fsBold;
    if (const int align = GetAlign(Scanner.TagAttributes))
        CurrentJustify = align;
    const int vAlign = GetVAlign(Scanner.TagAttributes, Table.RowVAlign);
    Table.LastCell = std::make_unique<TCellObj>(&TargetDoc, vAlign, &Scanner.TagAttributes);
    CurrentCell = &Table.LastCell->Cell;
    Scanner.ScanToken();
    ParseDocumentBody(TableTerminators);
}

void THtmlBuilder::ParseCaption(TOpenTable &Table)
{
    CloseCell(Table);
    TAttribute *align = nullptr;
    if (Scanner.TagAttributes.FindAttribute(symAlign, align))
        Table.Table->CaptionOnTop = AsciiLower(align->Text) != "bottom";
    CurrentCell = &Table.Table->CaptionCell->Cell;
    CurrentJustify = jCentre;
    Scanner.ScanToken();
    ParseDocumentBody(TableTerminators);
    CloseSection();
    CurrentCell = nullptr;
    if (Scanner.Sym == symCaptionEnd)
        Scanner.ScanToken();
}

// Text outside any cell goes into the cell the table began in, above the table.
void THtmlBuilder::ParseTextBetweenCells(TOpenTable &Table)
{
    Table.AsideCell = CurrentCell;
    CurrentCell = Table.Enclosing;
    ParseDocumentBody(TableTerminators);
    CloseSection();
    CurrentCell = *Table.AsideCell;
    Table.AsideCell.reset();
}

// The open section stays in the cell it was begun in; the cell joins the row.
void THtmlBuilder::CloseCell(TOpenTable &Table)
{
    if (!CurrentCell)
        return;
    CloseSection();
    if (Table.LastCell)
        Table.Row->Add(std::move(Table.LastCell));
    CurrentCell = nullptr;
}

// The last row goes in even when empty, so a table has at least one.
void THtmlBuilder::FinishTable(TOpenTable &Table)
{
    CloseCell(Table);
    Table.Table->Rows.Add(std::move(Table.Row));
    CurrentCell = Table.Enclosing;
    --OpenTables;
    AddToCell(std::move(Table.Table));
    StyleFlags = Table.Style;
    CurrentJustify = Table.Justify;
}

// ---- Forms --------------------------------------------------------------

// Leaves SELECT on its /SELECT and TEXTAREA behind its closing tag.
void THtmlBuilder::ParseFormToken(int Level)
{
    const THtmlSymbol sym = Scanner.Sym;
    if (sym == symForm) {
        TargetDoc.CurrentForm = ThtmlForm::Create(&TargetDoc, &Scanner.TagAttributes);
        return;
    }
    if (sym == symFormEnd) {
        TargetDoc.CurrentForm = nullptr;
        return;
    }
    SectionIfNone(Level);
    TFormControlObj *control =
        CreateFormControl(TargetDoc, *CurrentSection, sym, Scanner.TagAttributes);
    if (auto *list = dynamic_cast<TListBoxFormControlObj *>(control); list && sym == symSelect)
        ParseOptions(*list);
    else if (auto *area = dynamic_cast<TTextAreaFormControlObj *>(control); area && sym == symTextArea)
        ParseTextAreaBody(*area);
}

// Reads the OPTION items up to /SELECT (left as the token) or the end of the
// text, then loads the list; an error on the way loads what was read.
void THtmlBuilder::ParseOptions(TListBoxFormControlObj &Control)
{
    QByteArray text;
    QByteArray value;
    bool selected = false;
    bool open = false;
    // An option without text is dropped; its VALUE carries to the next one.
    const auto addOpenOption = [&] {
        text = TrimSpaces(text);
        if (text.isEmpty())
            return;
        if (open)
            Control.AddOption(text, value, selected);
        text.clear();
        value.clear();
        selected = false;
    };
    try {
        Scanner.ScanToken();
        while (Scanner.Sym != symEof && Scanner.Sym != symSelectEnd) {
            if (Scanner.Sym == symOption || Scanner.Sym == symOptionEnd) {
                addOpenOption();
                open = Scanner.Sym == symOption;
                if (open) {
                    TAttribute *attribute = nullptr;
                    selected = Scanner.TagAttributes.FindAttribute(symSelected, attribute);
                    if (Scanner.TagAttributes.FindAttribute(symValue, attribute))
                        value = attribute->Text.left(MaxOptionText);
                }
            } else if (Scanner.Sym == symText && open) {
                AppendCapped(text, Scanner.TokenText, MaxOptionText);
            }
            Scanner.ScanToken();
        }
    } catch (...) {
        addOpenOption();
        Control.RestoreInitialValue();
        throw;
    }
    addOpenOption();
    Control.RestoreInitialValue();
}

// Reads the content literally, a line of the control per line end, and
// leaves the scanner just behind the closing tag; an error on the way loads
// what was read, the pending line included.
void THtmlBuilder::ParseTextAreaBody(TTextAreaFormControlObj &Control)
{
    QByteArray line;
    const auto load = [&] {
        if (!line.isEmpty())
            Control.AddStr(line);
        Control.RestoreInitialValue();
    };
    try {
        Scanner.ScanTextAreaToken();
        while (Scanner.Sym != symTextAreaEnd && Scanner.Sym != symEof) {
            if (Scanner.Sym == symTextAreaLine) {
                Control.AddStr(line);
                line.clear();
            } else {
                AppendCapped(line, Scanner.TokenText, MaxTextAreaLine);
            }
            Scanner.ScanTextAreaToken();
        }
        while (Scanner.CurChar != '>' && Scanner.CurChar != EofChar)
            Scanner.AdvanceChar();
        Scanner.AdvanceChar();
    } catch (...) {
        load();
        throw;
    }
    load();
}

// ---- Fonts --------------------------------------------------------------

bool THtmlBuilder::PushFontCopy()
{
    if (int(FontStack.size()) >= MaxFonts)
        return false;
    auto copy = std::make_unique<TMyFont>();
    copy->Assign(TopFont());
    FontStack.push_back(std::move(copy));
    return true;
}

// The base font is never dropped.
void THtmlBuilder::DropFont()
{
    if (FontStack.size() > 1)
        FontStack.pop_back();
}

std::unique_ptr<TMyFont> THtmlBuilder::HeadingFont(int Level, const TMyFont &Base) const
{
    auto font = std::make_unique<TMyFont>();
    font->Assign(Base);
    if (Level > 0)
        font->SetStyle(lunet::fsBold);
    font->SetNominalSize(TargetDoc, HeadingPoints(Level));
    return font;
}

void THtmlBuilder::MakeFixedPitch(TMyFont &Font) const
{
    Font.SetName(TargetDoc.DefPreFontName);
    Font.SetNominalSize(TargetDoc, 10);
    Font.FixedPitch = true;
}

// The link's font is pushed even for an empty HREF (a full stack makes the
// top font the link's in place); an empty HREF links to nothing.
void THtmlBuilder::StartLink(const QByteArray &Href)
{
    CurrentURL = Href;
    PushFontCopy();
    TopFont().SetStyle(TopFont().Style() | lunet::fsUnderline);
    TopFont().SetColor(TargetDoc.DefHotSpotColor);
    if (CurrentSection)
        CurrentSection->SetLinkRun(Href.isEmpty() ? symAEnd : symHref, Href, TopFont(),
                                   StyleFlags);
}

bool THtmlBuilder::ApplyFontTag(THtmlSymbol Tag, bool InsidePre)
{
    std::optional<int> size;
    std::optional<lunet::TColor> color;
    std::optional<QString> face;
    for (const TAttribute *attribute : Scanner.TagAttributes) {
        const QByteArray &text = attribute->Text;
        if (attribute->Which == symSize) {
            qint64 value = attribute->Value;
            if (text.size() >= 2 && (text.front() == '+' || text.front() == '-'))
                value += BaseFontSize;
            if (value >= 1 && value <= 7) {
                size = int(value);
                if (Tag == symBaseFont)
                    BaseFontSize = int(value);
            }
        } else if (attribute->Which == symColor && Tag == symFont) {
            lunet::TColor value = 0;
            if (HtmlColorToRGB(text, value))
                color = value;
        } else if (attribute->Which == symFace && Tag == symFont && !text.isEmpty()) {
            face = lunet::ansi::decode(text.left(MaxFaceName));
        }
    }
    if ((!size && !color && !face) || !PushFontCopy())
        return false;
    TMyFont &top = TopFont();
    if (color)
        top.SetColor(*color);
    if (size)
        top.SetNominalSize(TargetDoc, (InsidePre ? PreFontSizes : FontSizes)[*size - 1]);
    if (face)
        top.SetName(*face);
    return true;
}

void THtmlBuilder::ChangeFont()
{
    if (CurrentSection)
        CurrentSection->ChangeFont(TopFont(), StyleFlags);
}

// The style bits are switches, not counters: an inner /B ends an outer B too.
bool THtmlBuilder::ApplyStyleTag(THtmlSymbol Tag)
{
    lunet::TFontStyles bit = 0;
    bool on = true;
    switch (Tag) {
    case symB: case symStrong: bit = lunet::fsBold; break;
    case symBEnd: case symStrongEnd: bit = lunet::fsBold; on = false; break;
    case symI: case symEm: case symCite: case symVar: bit = lunet::fsItalic; break;
    case symIEnd: case symEmEnd: case symCiteEnd: case symVarEnd:
        bit = lunet::fsItalic;
        on = false;
        break;
    case symU: bit = lunet::fsUnderline; break;
    case symUEnd: bit = lunet::fsUnderline; on = false; break;
    default: return false;
    }
    StyleFlags = on ? StyleFlags | bit : StyleFlags & ~bit;
    return true;
}

// ---- Sections -----------------------------------------------------------

void THtmlBuilder::NewSection(int Level)
{
    CurrentSection = std::make_unique<TSection>(Level, TopFont(), CurrentURL, CurrentJustify,
                                                StyleFlags);
}

void THtmlBuilder::SectionIfNone(int Level)
{
    if (!CurrentSection)
        NewSection(Level);
}

// Adds the open section to the current cell; none is open afterwards.
void THtmlBuilder::CloseSection()
{
    if (CurrentSection) {
        CurrentSection->Squeeze();
        AddToCell(std::move(CurrentSection));
    }
    CurrentSection.reset();
}

void THtmlBuilder::AddToCell(std::unique_ptr<TSectionBase> Section)
{
    CurrentCell->AddSection(std::move(Section));
    ReleaseHeldAnchors();
}

// Names are upper-cased in ASCII only; each keeps the section that holds it.
void THtmlBuilder::AddAnchor(const QByteArray &Name)
{
    if (CurrentCell->Count() == 0)
        HeldAnchors.push_back({AsciiUpper(Name), CurrentSection.get()});
    else
        AnchorNames.Add(AsciiUpper(Name), CurrentSection.get());
}

void THtmlBuilder::ReleaseHeldAnchors()
{
    for (const THeldAnchor &anchor : HeldAnchors)
        AnchorNames.Add(anchor.Name, anchor.Section);
    HeldAnchors.clear();
}
