// The document builder, through a compact dump of the document it builds: a
// line per section (kind, list level, justification, text with its runs
// marked by size, style, face, colour and link, images), then the anchors,
// title, base and colours. A table shows its attributes and caption place,
// then its rows, each cell with its span, VAlign and WIDTH and its sections
// indented; a form shows its method and action, then its controls. Controls
// stand in the text as "[ctl]". Fixed-width metrics (every byte 10 px).
#include "fuzz/BuilderHarness.h"
#include "tests/viewer/SuitePictures.h"

#include "platform/AnsiCodec.h"
#include "platform/Exceptions.h"
#include "platform/RecordingCanvas.h"
#include "platform/TextMetrics.h"
#include "viewer/Document.h"
#include "platform/FormWidgets.h"
#include "viewer/HtmlBuilder.h"
#include "viewer/HtmlForm.h"
#include "viewer/HtmlViewer.h"
#include "viewer/ListItems.h"
#include "viewer/PreFormatted.h"
#include "viewer/Spacers.h"
#include "viewer/Tables.h"
#include "viewer/TextSection.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The three start colours are compared with the document after a parse, and the dump prints a
// colour only when it has changed. A page in the case tables must therefore set some other value,
// or its BODY attribute would leave no trace in the expected text.
constexpr lunet::TColor textColor = lunet::RGB(1, 2, 3);
constexpr lunet::TColor linkColor = lunet::RGB(0, 0, 200);
constexpr lunet::TColor startBackground = lunet::clBtnFace;

// Prints the raw number, whose lowest byte is red and highest is blue, so it reads backwards from
// HTML: "#FF0000" shows as 0x0000ff and the link colour RGB(0, 0, 200) as 0xc80000. The padding
// keeps six digits when the high bytes are zero.
QByteArray hex(lunet::TColor color) { return "0x" + QByteArray::number(color, 16).rightJustified(6, '0'); }

// How a run differs from plain text of the document; empty when it does not.
QByteArray describeRun(const TSectionList &doc, const TFontObj &run)
{
    // Each part is added only where the run departs from the document's own defaults, so the
    // comparison follows DefFontSize, DefFontName and the other Def fields, including a text
    // colour that BODY has changed.
    const TMyFont &font = *run.Font;
    QByteArrayList parts;
    // A plain run is 12 points scaled by DefFontSize / 12: 12 for a document at 12 points and 16
    // for one at 16. A run of 16 points is therefore marked in the first and unmarked in the
    // second.
    if (font.Size() != lunet::MulDiv(12, doc.DefFontSize, 12))
        parts << QByteArray::number(font.Size());
    if (font.Style() & lunet::fsBold)
        parts << "b";
    if (font.Style() & lunet::fsItalic)
        parts << "i";
    if (font.Style() & lunet::fsUnderline)
        parts << "u";
    if (font.FixedPitch)
        parts << "tt";
    // A fixed-pitch run is measured against the preformatted face, so ordinary TT and PRE text
    // shows "tt" without 'Mono' after it. Another face appears in quotes, as in "{12 'Arial'}".
    if (font.Name() != (font.FixedPitch ? doc.DefPreFontName : doc.DefFontName))
        parts << "'" + font.Name().toLatin1() + "'";
    if (font.Color() != doc.DefFontColor)
        parts << "c=" + hex(font.Color());
    // Tests whether a link is present, not whether the run looks like one. An A tag with an empty
    // HREF still gives underline and link colour, and its mark is "{12 u c=0xc80000}" with no "@".
    if (run.LinkURL)
        parts << "@" + *run.LinkURL;
    if (parts.isEmpty())
        return {};
    // A mark that is not empty starts with the point size, even when only the style differs: bold
    // at the default size becomes "12 b", while a run of 18 points already begins with its number
    // and stays "18".
    if (parts.first().at(0) < '0' || parts.first().at(0) > '9')
        parts.prepend(QByteArray::number(font.Size()));
    return parts.join(' ');
}

// The text with "{...}" wherever the look of the runs changes, "{}" for plain
// text after marked text, and "[img SRC|ALT]" for images.
QByteArray describeText(const TSectionList &doc, const TSection &section)
{
    QByteArray out;
    // Starts empty, the same look that plain text has, so text that opens plain gets no mark in
    // front of it.
    QByteArray shown; // the look last marked
    // TextLen is the bound rather than the size of the buffer, and one look-up of the run is made
    // for each byte.
    for (int pos = 0; pos < section.TextLen; ++pos) {
        int index = 0;
        const TFontObj *run = section.Fonts.RunAtPos(pos, index);
        const QByteArray look = describeRun(doc, *run);
        // A mark is written only at a change, so neighbouring runs with the same look merge:
        // "<b>a<b>b</b>c" gives "{12 b}ab{}c", whatever number of font objects lies behind it.
        if (look != shown)
            out += "{" + look + "}";
        shown = look;
        // An image occupies one position of the text. It is looked for before the byte itself is
        // examined, so the placeholder at that position is not printed as text. A missing source
        // or ALT shows as "-".
        if (const TImageObj *image = section.Images.ImageAtPos(pos))
            out += "[img " + image->Source.value_or("-") + "|" + image->AltText.value_or("-") + "]";
        else if (section.TextBuffer.at(pos) == 2)
            out += "[ctl]";
        else
            out += section.TextBuffer.at(pos);
    }
    return out;
}

// Gives the one line for a section that is not a table; describeCell sends tables elsewhere. An
// unknown kind yields "?", which makes the comparison fail visibly instead of dropping the section
// from the dump.
QByteArray describeSection(const TSectionList &doc, const TSectionBase *base)
{
    // Indexed by the Justify value: 1 is L, 2 is C and 3 is R. Zero shows as "?", and the clamp
    // below keeps values outside 0 to 3 within the string, so 7 would read as R.
    static const char justify[] = "?LCR";
    // List items and preformatted lines are TSections too, so this pointer is set for them as
    // well. That is why the general text case must come after theirs in the chain, or an item
    // would be printed as plain text.
    const auto *section = dynamic_cast<const TSection *>(base);
    QByteArray head;
    if (const auto *item = dynamic_cast<const TOListItem *>(base))
        head = "ol " + QByteArray::number(item->ListLevel) + " #" + QByteArray::number(item->ListNumber);
    else if (const auto *item = dynamic_cast<const TDListItem *>(base))
        head = "dl " + QByteArray::number(item->ListLevel);
    else if (const auto *item = dynamic_cast<const TUListItem *>(base))
        head = "ul " + QByteArray::number(item->ListLevel);
    else if (dynamic_cast<const TPreFormated *>(base))
        head = "pre";
    else if (section)
        head = "text " + QByteArray::number(section->ListLevel) + " "
               + justify[std::clamp(section->Justify, 0, 3)];
    else if (dynamic_cast<const TParagraphSpace *>(base))
        return "para " + QByteArray::number(base->Height);
    else if (dynamic_cast<const THeadingSpace *>(base))
        return "head " + QByteArray::number(base->Height);
    else if (dynamic_cast<const THorzLine *>(base))
        return "rule";
    else
        return "?";
    // Reached only by the kinds that set a head, which must all be TSections because the pointer
    // is used without a test. Spaces and rules have returned before this point.
    const QByteArray text = describeText(doc, *section);
    // The blank after the colon is left out for empty text, so the builder's own first section
    // reads "text 0 L:" with nothing trailing.
    return head + ":" + (text.isEmpty() ? QByteArray() : " " + text);
}

// Declared ahead because the two functions call each other: a table describes its cells, and a
// cell may hold further tables.
void describeCell(const TSectionList &doc, const TCell &cell, const QByteArray &indent,
                  QByteArrayList &lines);

// Adds one blank of indent for a row, two for a cell and three for the cell's contents. A table
// nested once therefore starts at column 3 and its own rows at column 4, which is how the expected
// texts show the nesting.
void describeTable(const TSectionList &doc, const ThtmlTable &table, const QByteArray &indent,
                   QByteArrayList &lines)
{
    lines << indent + "table align=" + QByteArray::number(table.Align)
                 + " border=" + QByteArray::number(table.Border)
                 + " pad=" + QByteArray::number(table.CellPadding)
                 + " space=" + QByteArray::number(table.CellSpacing)
                 + " width=" + QByteArray::number(table.WidthAttr)
                 + " caption=" + (table.CaptionOnTop ? "top" : "bottom");
    if (table.CaptionCell->Cell.Count() > 1) { // past the caption's own space
        lines << indent + " caption";
        describeCell(doc, table.CaptionCell->Cell, indent + "  ", lines);
    }
    // A row is listed even when it has no cells, so "<table></table>" still shows one " row" line
    // and the expected texts can tell an empty row from none.
    for (const TCellList *row : table.Rows) {
        lines << indent + " row";
        for (const TCellObj *cell : *row) {
            lines << indent + "  cell " + QByteArray::number(cell->ColSpan) + "x"
                         + QByteArray::number(cell->RowSpan) + " v="
                         + QByteArray::number(cell->VAlign) + " w="
                         + QByteArray::number(cell->WidthAttr);
            describeCell(doc, cell->Cell, indent + "   ", lines);
        }
    }
}

void describeCell(const TSectionList &doc, const TCell &cell, const QByteArray &indent,
                  QByteArrayList &lines)
{
    // Also serves for the whole document, which dump passes in as a cell with an empty indent.
    // Tables recurse, so the depth of this recursion is the nesting depth of the tables.
    for (const TSectionBase *section : cell) {
        if (const auto *table = dynamic_cast<const ThtmlTable *>(section))
            describeTable(doc, *table, indent, lines);
        else
            lines << indent + describeSection(doc, section);
    }
}

QByteArray describeControl(const TFormControlObj *control)
{
    // Stays "?" for a control type that is not tested below, so a new type shows up in the dump at
    // once.
    QByteArray kind = "?";
    QByteArray extra;
    // The combo box has to be tested before the list box: it is a list box object as well, as the
    // options loop below relies on, and would otherwise be reported as "list".
    if (const auto *combo = dynamic_cast<const TComboFormControlObj *>(control))
        kind = "combo", extra = " current=" + QByteArray::number(combo->ComboBox()->currentIndex());
    else if (dynamic_cast<const TListBoxFormControlObj *>(control))
        kind = "list";
    else if (const auto *area = dynamic_cast<const TTextAreaFormControlObj *>(control))
        kind = "textarea", extra = " lines=[" + QByteArrayList(area->TheText).join('|') + "]";
    else if (dynamic_cast<const TEditFormControlObj *>(control))
        kind = "edit";
    else if (dynamic_cast<const TButtonFormControlObj *>(control))
        kind = "button";
    else if (dynamic_cast<const TCheckBoxFormControlObj *>(control))
        kind = "check";
    else if (dynamic_cast<const TRadioButtonFormControlObj *>(control))
        kind = "radio";
    else if (dynamic_cast<const THiddenFormControlObj *>(control))
        kind = "hidden";
    // Name and value are joined even when empty, so an INPUT without attributes reads " edit =".
    // The leading blank sets controls below their form's line.
    QByteArray out = " " + kind + " " + control->Name + "=" + control->Value + extra;
    // Matches both lists and combo boxes. Each option shows as <text|value>, with "|sel" when it
    // is selected, for example "<One|1|sel> <Two|>" where the second has no VALUE.
    if (const auto *list = dynamic_cast<const TListBoxFormControlObj *>(control))
        for (const auto &[text, option] : list->TheOptions)
            out += " <" + text + "|" + option.Value + (option.Selected ? "|sel" : "") + ">";
    return out;
}

// Takes the document and its anchors, but the title and base come from ParsedTitle and ParsedBase,
// which belong to the last parse and not to the document. Call it before the next page is parsed.
std::string dump(const TSectionList &doc, const TAnchorList &names)
{
    QByteArrayList lines;
    // The document is itself a cell of sections, so the same routine walks the top level and the
    // inside of tables.
    describeCell(doc, doc, QByteArray(), lines);
    for (const TDocumentForm *base : doc.FormList) {
        // The document lists its forms by a base type; the method, action and controls are found
        // on ThtmlForm. The cast is used without a test, so each form in the list must be of that
        // type.
        const auto *form = dynamic_cast<const ThtmlForm *>(base);
        lines << "form " + form->Method + " \"" + form->Action + "\"";
        for (const TFormControlObj *control : form->ControlList)
            lines << describeControl(control);
    }
    // An anchor names its section's index in the document, "cell" for one in a table.
    for (int i = 0; i < names.Count(); ++i) {
        // Looks the name up again, so the dump shows what a jump to that name would find. Names
        // come out in capitals, with other bytes kept: "Ab\xE9" is listed as "AB\xE9".
        const TSectionBase *section = names.Find(names.Name(i));
        const int index = doc.IndexOf(section);
        lines << "anchor " + names.Name(i) + "="
                     + (!section ? "none" : index < 0 ? "cell" : QByteArray::number(index));
    }
    // From here on a line is added only for what the page has set. This keeps the expected texts
    // short, and a title or base left over from an earlier page would appear as an extra line and
    // fail the case.
    if (!ParsedTitle.isEmpty())
        lines << "title=" + ParsedTitle;
    if (!ParsedBase.isEmpty())
        lines << "base=" + ParsedBase;
    if (doc.BackgroundColor != startBackground)
        lines << "bg=" + hex(doc.BackgroundColor);
    if (doc.BackgroundName)
        lines << "bgimage=" + *doc.BackgroundName;
    if (doc.DefFontColor != textColor)
        lines << "textcolor=" + hex(doc.DefFontColor);
    if (doc.DefHotSpotColor != linkColor)
        lines << "linkcolor=" + hex(doc.DefHotSpotColor);
    // Lines are separated, not ended, by a line feed, so the expected texts have none after their
    // last line.
    return lines.join('\n').toStdString();
}

// Holds one document and its anchor list, which each parse replaces. Tests that need to catch an
// error or set an event call reset and then ParseLines or ParseFile themselves, since parse and
// parseLines go straight on to the dump.
class BuilderTest : public ::testing::Test {
protected:
    // The pictures are shared by the tests of the suite: loaded once before the first and freed
    // after the last, so a single test must not free them.
    static void SetUpTestSuite() { pictures.Load(); }
    static void TearDownTestSuite() { pictures.Free(); }
    static inline TSuitePictures pictures;

    // Gives a test a fresh document at 12 points even if it never calls reset.
    void SetUp() override { reset(12); }

    void reset(int defFontSize)
    {
        // The old document and everything in it is freed here. A section pointer that a test took
        // from doc or names is dead after the next reset, parse or parseLines.
        doc = std::make_unique<TSectionList>(nullptr, nullptr);
        names = std::make_unique<TAnchorList>();
        doc->DefFontSize = defFontSize;
        doc->DefFontName = QStringLiteral("Serif");
        doc->DefPreFontName = QStringLiteral("Mono");
        doc->DefFontColor = textColor;
        doc->DefHotSpotColor = linkColor;
        // The three colours must be the constants that dump compares with, or every case would
        // gain a colour line.
        doc->BackgroundColor = startBackground;
    }

    // Parses the bytes as a page file that holds exactly them.
    std::string parse(const QByteArray &html, int defFontSize = 12)
    {
        // Starting afresh lets one test parse many pages in a row, and the document of the last
        // one stays in doc for further checks.
        reset(defFontSize);
        const QString name = folder.filePath(QStringLiteral("page.htm"));
        QFile file(name);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a string. The same file name serves for each page, so
        // the old contents must be truncated.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(html);
        // Closing writes out what QFile still buffers. The parser opens the file by name, so
        // without this it could read a page that is cut short.
        file.close();
        ParseFile(*doc, *names, name);
        return dump(*doc, *names);
    }

    // Parses the bytes as the editor's lines; each line, the last one too,
    // ends with a line end.
    std::string parseLines(const QByteArray &html)
    {
        // Always 12 points. Because the last line gets a line end too, text at the end of a page
        // gains a blank: "<table>...</table>y" ends in "text 0 L: y " here, but without the blank
        // when parse reads the bare bytes.
        reset(12);
        ParseLines(*doc, *names, builderharness::SplitLines(html));
        return dump(*doc, *names);
    }

    // Every prefix parses (the open-comment error exactly where a comment is
    // left open), holds something, lays out and draws.
    void everyPrefix(const QByteArray &page);

    // Layout, drawing and the hit tests, as the fuzzer runs them.
    void layOutAndDraw(int width = 600, bool wholePage = true)
    {
        builderharness::LayOutDrawAndAsk(*doc, width, "x", wholePage);
    }

    // The order of these members matters. They are destroyed from the bottom up, so the anchors
    // and the document go first, then the folder, and the metrics are uninstalled only after that,
    // before the object they refer to disappears.
    lunet::TFixedTextMetrics metrics;
    lunet::TScopedScreenMetrics installed{metrics};
    QTemporaryDir folder;
    std::unique_ptr<TSectionList> doc;
    std::unique_ptr<TAnchorList> names;
};

// One page and the exact dump it must give. The whole text is compared, so an extra section, a
// lost blank or a changed anchor fails the row.
struct DumpCase {
    const char *html;
    const char *expected;
    // The point size the document starts with; rows that leave it out get 12. Sizes scale with it:
    // "<basefont size=5><font size=+1>" gives 24 at 12 points and 24 * 16 / 12 = 32 at 16, and TT
    // text goes from 10 to 13.
    int defFontSize = 12;
};

// The page opens with an empty section of its own (the builder's first),
// which every block tag closes.
const DumpCase dumpCases[] = {
    // BODY
    {"text<body bgcolor=#FFFFFF>x", "text 0 L: x\nbg=0xffffff"},
    {"<p>a<body text=#FF0000>b", "text 0 L:\npara 14\ntext 0 L: ab"},
    {"<body text=#FF0000 link=#00FF00 background=bg.gif>a<a href=h>l</a>",
     "text 0 L: a{12 u c=0x00ff00 @h}l\nbgimage=bg.gif\ntextcolor=0x0000ff\nlinkcolor=0x00ff00"},
    {"a</body>b", "text 0 L: a"},
    // Text, stray tags
    {"a > b", "text 0 L: a b"},
    {"<pre>a > b</pre>", "text 0 L:\npre: {10 tt}a > b"},
    {"<li>a<dd>b<dt>c", "text 0 L: abc"},
    {"<p>p<ul>t<li>i</ul>", "text 0 L:\npara 14\ntext 0 L: pt\nul 1: i"},
    // Lists
    {"<ol start=5><li>a<li>b</ol>", "text 0 L:\nol 1 #5: a\nol 1 #6: b"},
    {"<ol start=-1><li>a</ol>", "text 0 L:\nol 1 #1: a"},
    {"<ol start=70000><li>a<li>b</ol>", "text 0 L:\nol 1 #4464: a\nol 1 #4465: b"},
    {"<ol><li>a<ul><li>b</ol>x<hr>", "text 0 L:\nol 1 #1: a\nul 2: b\ntext 1 L: x"},
    {"<ul></ul><hr>z", "text 0 L:\nrule\ntext 0 L: z"},
    {"<dl><dt>t<dd>d</dl>", "text 0 L:\ndl 0: t\ndl 1: d"},
    {"<blockquote>q</blockquote>z", "text 0 L:\ntext 1 L: q\ntext 0 L: z"},
    {"<ul><li>a<hr><title>T</title><base href=b>b<body bgcolor=#FFFFFF></ul>",
     "text 0 L:\nul 1: aTb"},
    // Paragraphs and justification
    {"<p align=right><p align=CENTER>x", "text 0 L:\npara 14\ntext 0 R: x"},
    {"<center><center>a</center>b", "text 0 L:\ntext 0 C:\ntext 0 C: a\ntext 0 L: b"},
    // Headings and fonts
    {"<h1>T</h1>", "text 0 L:\nhead 16\ntext 0 L: {24 b}T\nhead 16"},
    {"<h>T</h>", "text 0 L:\nhead 8\ntext 0 L: T\nhead 8"},
    {"</h2>", "text 0 L:"},
    {"<font size=5>a</h2>", "text 0 L: {18}a\nhead 12"},
    {"<basefont size=5><font size=+1>x", "text 0 L: {24}x"},
    {"<basefont size=5><font size=+1>x", "text 0 L: {32}x", 16},
    {"<pre><basefont size=5><font size=+1>x</pre>", "text 0 L:\npre: {20 tt}x"},
    {"<font size=+9>a<font size=0>b", "text 0 L: ab"},
    {"<tt>x", "text 0 L: {10 tt}x"},
    {"<tt>x", "text 0 L: {13 tt}x", 16},
    {"<b>a<b>b</b>c", "text 0 L: {12 b}ab{}c"},
    {"<address>a</address>b", "text 0 L:\ntext 0 L: {12 i}a\ntext 0 L: b"},
    {"<font face=Arial>a", "text 0 L: {12 'Arial'}a"},
    // Colours
    {"<font color=#00FF00>a", "text 0 L: {12 c=0x00ff00}a"},
    {"<font color=00ff00>a", "text 0 L: {12 c=0x00ff00}a"},
    {"<font color=green>a", "text 0 L: a"},
    // Links and anchors
    {"<a href=\"\">x</a>y", "text 0 L: {12 u c=0xc80000}xy"},
    {"<a name=n href=h>x</a>", "text 0 L: {12 u c=0xc80000 @h}x\nanchor N=0"},
    {"<a name=top></a><body>x", "text 0 L: x\nanchor TOP=0"},
    {"<hr><a name=Ab\xE9>x", "text 0 L:\nrule\ntext 0 L: x\nanchor AB\xE9=2"},
    // Preformatted text
    {"<pre><b>col1</b>  col2</pre>", "text 0 L:\npre: {10 b tt}col1{10 tt}  col2"},
    {"<pre>\nx\n</pre>", "text 0 L:\npre: {10 tt}x"},
    {"<pre>a\tb</pre>", "text 0 L:\npre: {10 tt}a b"},
    {"<pre>a<br>\nb</pre>", "text 0 L:\npre: {10 tt}a\npre: {10 tt}b"},
    {"<pre><a href=h>x</a>&lt;<i>y<h1></pre>z",
     "text 0 L:\npre: {10 u tt c=0xc80000 @h}x{10 tt}<{10 i tt}y\ntext 0 L: {12 i}z"},
    // Title, base, images
    {"<title>A &amp; B<b>C</title>", "text 0 L: {12 b}C\ntitle=A & B"},
    {"<base href=http://x/>", "text 0 L:\nbase=http://x/"},
    {"<img src=a.gif alt=pic>", "text 0 L: [img a.gif|pic]"},
    {"<pre><img src=a.gif alt=pic></pre>", "text 0 L:\npre: {10 tt}[img a.gif|pic]"},
};

// Tables and forms, through the editor's lines.
const DumpCase tableFormCases[] = {
    {"<b>x<table><tr><th>h<td>d</table>y",
     "text 0 L: {12 b}x\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n"
     " row\n  cell 1x1 v=1 w=0\n   text 0 C: {12 b}h\n  cell 1x1 v=1 w=0\n"
     "   text 0 L: d\ntext 0 L: {12 b}y "},
    {"<table><tr align=right valign=top><td>a<td align=left>b<td valign=bottom>c</table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=0 w=0\n   text 0 R: a\n  cell 1x1 v=0 w=0\n   text 0 L: b\n"
     "  cell 1x1 v=2 w=0\n   text 0 R: c\ntext 0 L:"},
    {"<table><td>m</table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: m\ntext 0 L:"},
    {"<table><caption align=bottom>c</caption><td>x</table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=bottom\n"
     " caption\n  head 4\n  text 0 C: c\n row\n  cell 1x1 v=1 w=0\n   text 0 L: x\n"
     "text 0 L:"},
    {"<table><caption align=top>c</caption><td>x</table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n caption\n"
     "  head 4\n  text 0 C: c\n row\n  cell 1x1 v=1 w=0\n   text 0 L: x\ntext 0 L:"},
    {"<table><td>a</td>t<td>b</table>",
     "text 0 L:\ntext 0 L: t\n"
     "table align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: a\n  cell 1x1 v=1 w=0\n   text 0 L: b\n"
     "text 0 L:"},
    {"<table><td>a</td><b>x</b><td>b</table>",
     "text 0 L:\ntext 0 L: x\n"
     "table align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: a\n  cell 1x1 v=1 w=0\n   text 0 L: b\n"
     "text 0 L:"},
    {"<table><td>a</td> <b>x</b> <td>b</table>",
     "text 0 L:\ntext 0 L: {12 b}x{} \n"
     "table align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: a\n  cell 1x1 v=1 w=0\n   text 0 L: b\n"
     "text 0 L:"},
    {"<table><tr><tr><td>x</table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     " row\n  cell 1x1 v=1 w=0\n   text 0 L: x\ntext 0 L:"},
    {"<table></table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "text 0 L:"},
    {"<table><td>a",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: a "},
    {"<table><td><table><td>in</table>out</table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n"
     "   table align=1 border=0 pad=2 space=3 width=0 caption=top\n    row\n"
     "     cell 1x1 v=1 w=0\n      text 0 L: in\n   text 0 L: out\ntext 0 L:"},
    {"<table><td><ul><li>a<ul><li>b<td>c</table>x",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   ul 1: a\n   ul 2: b\n  cell 1x1 v=1 w=0\n   text 0 L: c\n"
     "text 0 L: x "},
    {"<table><td><body bgcolor=#FF0000>z</table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: z\ntext 0 L:\nbg=0x0000ff"},
    {"<table><td>a</body>b</table>c",
     "text 0 L:\ntext 0 L: ab\n"
     "table align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\ntext 0 L: c "},
    {"<ul><li>a<table><td>b</table></ul>",
     "text 0 L:\nul 1: ab\ntext 0 L:"},
    {"<table><td>a</td><img src=i><a name=n><body bgcolor=#FF0000><input name=q></table>z",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: a\ntext 0 L: z "},
    {"<table><td><a name=n>t</a></table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: t\ntext 0 L:\nanchor N=cell"},
    {"<table><td><a name=n>t<body>u</table>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: u\ntext 0 L:\nanchor N=cell"},
    {"<table border=1 cellpadding=4 width=50%><td colspan=2 rowspan=3 width=40%>s</table>",
     "text 0 L:\ntable align=1 border=1 pad=5 space=3 width=50 caption=top\n row\n"
     "  cell 2x3 v=1 w=40\n   text 0 L: s\ntext 0 L:"},
    {"<form method=post action=\"/cgi/x?a=1\"><input name=a value=1></form><input name=b>",
     "text 0 L: [ctl][ctl] \nform Post \"/cgi/x?a=1\"\n edit a=1\nform Get \"\"\n"
     " edit b="},
    {"<input name=p><form><input name=q><form><input name=r>",
     "text 0 L: [ctl][ctl][ctl] \nform Get \"\"\n edit p=\nform Get \"\"\n edit q=\n"
     "form Get \"\"\n edit r="},
    {"<form><table><td><input name=a><td><input name=b></table></form>",
     "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
     "  cell 1x1 v=1 w=0\n   text 0 L: [ctl]\n  cell 1x1 v=1 w=0\n   text 0 L: [ctl]\n"
     "text 0 L:\nform Get \"\"\n edit a=\n edit b="},
    {"<select name=s><option value=1 selected> One <option>Two</select>",
     "text 0 L: [ctl] \nform Get \"\"\n combo s= current=0 <One|1|sel> <Two|>"},
    {"<select multiple><option value=v></option><option>Three</select>",
     "text 0 L: [ctl] \nform Get \"\"\n list = <Three|v>"},
    {"<textarea name=t>\n<b>x</b>\nz</textarea>tail",
     "text 0 L: [ctl]tail \nform Get \"\"\n textarea t= lines=[|<b>x</b>|z]"},
    {"<pre>a<input name=i>b</pre>",
     "text 0 L:\npre: {10 tt}a[ctl]b\ntext 0 L:\nform Get \"\"\n edit i="},
    {"<pre><input>x</pre>",
     "text 0 L:\npre: {10 tt}[ctl]x\ntext 0 L:\nform Get \"\"\n edit ="},
    {"<pre>1<select><option>o</select>2</pre>",
     "text 0 L:\npre: {10 tt}1[ctl]2\ntext 0 L:\nform Get \"\"\n"
     " combo = current=0 <o|>"},
    {"<pre><textarea>t</textarea>3</pre>",
     "text 0 L:\npre: {10 tt}[ctl]3\ntext 0 L:\nform Get \"\"\n textarea = lines=[t]"},
    {"<select><option>a</select></textarea>z",
     "text 0 L: [ctl]z \nform Get \"\"\n combo = current=0 <a|>"},
};

TEST_F(BuilderTest, BuildsTheDocumentThePageDescribes)
{
    // EXPECT lets the remaining rows run after one has failed, and the message names the page and
    // size, as the rows have no names of their own.
    for (const DumpCase &c : dumpCases)
        EXPECT_EQ(parse(c.html, c.defFontSize), c.expected)
            << "html: " << c.html << " at " << c.defFontSize << " points";
}

TEST_F(BuilderTest, BuildsTablesAndForms)
{
    // These expected texts include the blank that the last line end adds, so they fit parseLines
    // and would not match a file holding only the bytes of the row.
    for (const DumpCase &c : tableFormCases)
        EXPECT_EQ(parseLines(c.html), c.expected) << "html: " << c.html;
}

TEST_F(BuilderTest, FileAndLinesGiveTheSameTablesAndForms)
{
    for (const DumpCase &c : tableFormCases) {
        // Builds the file that corresponds to the editor's lines: each line feed becomes CR LF,
        // and one more is added for the end of the last line. Without that last pair the file's
        // text would lack the final blank and the comparison would fail.
        const QByteArray crlf = QByteArray(c.html).replace("\n", "\r\n") + "\r\n";
        EXPECT_EQ(parseLines(c.html), parse(crlf)) << "html: " << c.html;
    }
}

TEST_F(BuilderTest, FileAndLinesGiveTheSameDocument)
{
    // Only the two ways of reading are compared with each other, both at 12 points, so the size
    // and the expected text of the row play no part.
    for (const DumpCase &c : dumpCases) {
        const QByteArray crlf = QByteArray(c.html).replace("\n", "\r\n") + "\r\n";
        EXPECT_EQ(parseLines(c.html), parse(crlf)) << "html: " << c.html;
    }
    // A long logical line is neither cut nor joined to the next one.
    const QByteArray page = "<pre>" + QByteArray(300, 'x') + "\r\n" + "y</pre>\r\n<p>"
                            + QByteArray(150, 'a') + " " + QByteArray(149, 'b') + "\r\n";
    // The first line holds 300 letters and the paragraph 150 + 1 + 149 = 300 bytes with its blank,
    // both beyond the 255 bytes at which a title or an attribute value is cut.
    const std::string fromFile = parse(page);
    EXPECT_EQ(parseLines(QByteArray(page).replace("\r\n", "\n")), fromFile);
    // Equal dumps could still share the same mistake, so the result itself is checked: 300 letters
    // in one preformatted section, then "y" alone in the next. The line feed after "y" shows that
    // nothing was joined to it.
    EXPECT_NE(fromFile.find("pre: {10 tt}" + std::string(300, 'x') + "\npre: {10 tt}y\n"),
              std::string::npos);
}

TEST_F(BuilderTest, BodyBackgroundFiresTheChangeEvent)
{
    int changes = 0;
    reset(12);
    // Set after reset, because reset replaces the document and the handler would be lost with the
    // old one.
    doc->OnBackgroundChange = [&](TSectionList *sender) {
        EXPECT_EQ(sender, doc.get());
        ++changes;
    };
    ParseLines(*doc, *names, {QStringLiteral("text<body bgcolor=#FFFFFF>x")});
    // Exactly one call: neither starting the parse nor reading the text around BODY may fire the
    // event.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(doc->BackgroundColor, lunet::RGB(255, 255, 255));
}

TEST_F(BuilderTest, AnchorOfTheTextBodyDropsLeadsToTheTopOfThePage)
{
    // BODY throws away the text before it, including the section that TOP pointed to. The anchor
    // must then be moved to the first section of what follows, not left pointing at freed memory.
    parse("<a name=top>lost</a><body>x<a name=later>y");
    // Fatal on failure, as the next lines index the document. The count of one also shows that
    // "lost" is gone.
    ASSERT_EQ(doc->Count(), 1);
    // Look-ups here use capitals, the form in which the names are kept.
    EXPECT_EQ(names->Find("TOP"), (*doc)[0]);
    EXPECT_EQ(names->Find("LATER"), (*doc)[0]);
    layOutAndDraw(); // nothing of the dropped section is reached
}

TEST(HtmlColorToRGBTest, ReadsOneToEightHexDigitsAfterTheFirstHash)
{
    // The first "#" is removed wherever it stands and the rest is read as one number, RRGGBB from
    // the right. "12#34" becomes 0x001234, so red 0, green 0x12 and blue 0x34, stored as 0x341200.
    // "F" is blue 0x0F. Eight digits keep the low six: "#12345678" gives 34, 56, 78. "##FF" still
    // has a "#" left and fails.
    const struct {
        const char *text;
        bool valid;
        // Used only in valid rows; in the others the zero is a filler and the check below ignores
        // it.
        lunet::TColor color;
    } cases[] = {
        {"#FF0000", true, 255},
        {"#00ff00", true, 0x00FF00},
        {"0000FF", true, 0xFF0000},
        {"12#34", true, 0x00341200},
        {"F", true, 0x0F0000},
        {"#12345678", true, lunet::RGB(0x34, 0x56, 0x78)},
        {"red", false, 0},
        {"#", false, 0},
        {"", false, 0},
        {"123456789", false, 0},
        {"##FF", false, 0},
        {"#FF 00", false, 0},
        {"+FF", false, 0},
    };
    for (const auto &c : cases) {
        // A marker that no valid row produces, so the last check can show that a refused text
        // leaves the caller's colour untouched.
        lunet::TColor color = 0x5A5A5A;
        EXPECT_EQ(HtmlColorToRGB(c.text, color), c.valid) << c.text;
        EXPECT_EQ(color, c.valid ? c.color : 0x5A5A5A) << c.text;
    }
}

TEST_F(BuilderTest, FontStackHoldsTwentyFiveFonts)
{
    // The base font and 24 more: the rest of the FONT tags do nothing.
    QByteArray html;
    // With the base font these 24 fill the stack to 25, and size 2 shows as 10 points.
    for (int i = 0; i < 24; ++i)
        html += "<font size=2>";
    // If any of these were accepted, the text would be 24 points instead of 10.
    for (int i = 0; i < 6; ++i)
        html += "<font size=6>";
    EXPECT_EQ(parse(html + "x"), "text 0 L: {10}x");
    // A full stack ignores H; A and PRE change the top font in place.
    EXPECT_EQ(parse(html + "<h1>h</h1>x"), "text 0 L: {10}h\nhead 16\ntext 0 L: {10}x");
    // The link's look is put on the top font and taken off again at the closing tag, so "y" must
    // return to a bare "{10}". A link that pushed a font would find no room here and lose its
    // mark.
    EXPECT_EQ(parse(html + "<a href=h>x</a>y"),
              "text 0 L: {10 u c=0xc80000 @h}x{10}y");
}

TEST_F(BuilderTest, TitleKeeps255Bytes)
{
    parse("<title>" + QByteArray(300, 't') + "</title>");
    // Checked directly and not through the dump, so that a failure shows the title alone.
    EXPECT_EQ(ParsedTitle, QByteArray(255, 't'));
}

TEST_F(BuilderTest, LongPreformattedLineIsOneSection)
{
    parse("<pre>" + QByteArray(450, 'x') + "</pre>");
    // Section 0 is the builder's empty first one, which PRE closes; the preformatted line is
    // section 1.
    ASSERT_GE(doc->Count(), 2);
    const auto *line = dynamic_cast<TPreFormated *>((*doc)[1]);
    ASSERT_NE(line, nullptr);
    // Only the first TextLen bytes of the buffer count as text, so the comparison is cut to them.
    EXPECT_EQ(line->TextBuffer.left(line->TextLen), QByteArray(450, 'x'));
}

TEST_F(BuilderTest, OpenCommentKeepsWhatWasParsed)
{
    reset(12);
    try {
        // Called directly, because an exception thrown inside parseLines would skip the dump. The
        // text before the comment ends in a tag, which makes sure it has been taken into the
        // document by the time the error comes.
        ParseLines(*doc, *names, builderharness::SplitLines("<p>a<b>b</b><!-- x\nnever"));
        FAIL() << "no error";
    } catch (const lunet::EParseError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Open Comment at End of HTML File"));
    }
    // "b" has no blank after it: the line end lies inside the comment and is never read as text.
    EXPECT_EQ(dump(*doc, *names), "text 0 L:\npara 14\ntext 0 L: a{12 b}b");
    layOutAndDraw();
}

TEST_F(BuilderTest, MissingFileRaisesTheIoError)
{
    reset(12);
    // The error must reach the caller as an exception, and the document has to stay usable
    // afterwards, which the layout below checks.
    EXPECT_THROW(ParseFile(*doc, *names, folder.filePath(QStringLiteral("none.htm"))),
                 lunet::EInOutError);
    layOutAndDraw();
}

// ---- Robustness ---------------------------------------------------------

QByteArray repeated(const QByteArray &piece, int times) { return piece.repeated(times); }

TEST_F(BuilderTest, DeepNestingNeedsNoDeepStack)
{
    // At this depth even 100 bytes of stack for each level would need about 10 MB, so a parser,
    // layout or destructor that recurses per level is likely to crash rather than pass unnoticed.
    constexpr int depth = 100000;
    const struct {
        QByteArray open, close;
    } nestings[] = {
        {"<ul>", "</ul>"},       {"<ol><li>x", "</ol>"}, {"<blockquote>", "</blockquote>"},
        {"<b>", "</b>"},         {"<font size=+1>", "</font>"},
        {"<a href=x>", "</a>"},  {"<h1>", "</h1>"},      {"<dl><dt>t<dd>", "</dl>"},
    };
    for (const auto &n : nestings) {
        // Runs each nesting once left open to the end of the page and once closed tag by tag,
        // since the two end their levels in different ways.
        for (bool closed : {false, true}) {
            const QByteArray html = repeated(n.open, depth) + "z"
                                    + (closed ? repeated(n.close, depth) : QByteArray()) + "<hr>";
            // The next parse frees this document, so giving up a deeply nested one is exercised as
            // well as building it.
            parse(html);
            ASSERT_GT(doc->Count(), 0) << n.open.constData();
            layOutAndDraw(600, false);
        }
    }
    // The innermost of 100,000 lists is 100,000 levels deep.
    parse(repeated("<ul>", depth) + "<li>deep");
    // Shows that the level itself is counted in full and not capped, which the checks above would
    // not notice.
    EXPECT_EQ(describeSection(*doc, doc->Last()), "ul 100000: deep");
}

TEST_F(BuilderTest, HugeValuesAreCutAndFinish)
{
    // One megabyte, 1,048,576 bytes, of which an attribute value keeps the first 255.
    const QByteArray mega(1 << 20, 'v');
    const QByteArray kept = mega.left(255);

    parse("<img alt=\"" + mega + "\" src=a>");
    const auto *section = dynamic_cast<TSection *>(doc->Last());
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->Images.Count(), 1);
    EXPECT_EQ(*section->Images[0]->AltText, kept);
    EXPECT_EQ(*section->Images[0]->Source, "a"); // the rest of the value is not read as attributes
    layOutAndDraw();

    parse("<a href=" + mega + ">x");
    section = dynamic_cast<TSection *>(doc->Last());
    ASSERT_NE(section, nullptr);
    // The URL sits on the run of the link's text. value_or turns a missing link into an empty
    // string, so that case fails the comparison instead of throwing.
    EXPECT_EQ(section->Fonts.Last()->LinkURL.value_or(""), kept);
    layOutAndDraw();

    // The run of "w" must stay the last entry, because the check after the loop examines the
    // document that the last input left behind.
    const QByteArray inputs[] = {
        "<ol start=" + QByteArray(1 << 20, '9') + "><li>a",
        "<font size=" + QByteArray(1 << 20, '1') + ">a",
        "<" + QByteArray(1 << 20, 'T') + ">a",
        "&" + QByteArray(1 << 20, 'a'),
        "<font" + repeated(" size=2", 100000) + ">a",
        "<img src=\"a alt=b>never closed",
        "<pre>" + QByteArray(1 << 20, 'p'),
        QByteArray(1 << 20, 'w'),
    };
    for (const QByteArray &html : inputs) {
        parse(html);
        ASSERT_GT(doc->Count(), 0) << html.left(20).constData();
        layOutAndDraw();
    }
    // A run of letters without a blank: the section stops taking text at its limit.
    section = dynamic_cast<TSection *>(doc->Last());
    ASSERT_NE(section, nullptr);
    // A ceiling and not an exact length: the text may pass the limit by up to 255 bytes, but not
    // grow with the megabyte of input.
    EXPECT_LE(section->TextLen, TSection::MaxTextLength + 255);
}

// Whether the text read so far ends inside a comment ("<!" up to the first ">").
bool endsInsideComment(const QByteArray &text)
{
    // Works out the answer without the parser, as an independent check on it. In "<!x>b<!" the
    // first comment closes at 3, the search goes on from 4, finds "<!" at 5 and no ">" after it,
    // so the result is true. A lone "<" at the end does not count as a comment.
    qsizetype at = 0;
    for (;;) {
        const qsizetype open = text.indexOf("<!", at);
        if (open < 0)
            return false;
        // The search starts behind the "<!", so "<!>" is a whole comment with nothing in it.
        const qsizetype close = text.indexOf('>', open + 2);
        if (close < 0)
            return true;
        at = close + 1;
    }
}

void BuilderTest::everyPrefix(const QByteArray &page)
{
    // Runs from the empty page to the whole one, both included, so a page of 1000 bytes is parsed
    // and laid out 1001 times.
    for (qsizetype length = 0; length <= page.size(); ++length) {
        const QByteArray prefix = page.left(length);
        reset(12);
        bool openComment = false;
        try {
            ParseLines(*doc, *names, builderharness::SplitLines(prefix));
        } catch (const lunet::EParseError &) {
            // Only the parse error is expected. Any other exception leaves the function and fails
            // the test.
            openComment = true;
        }
        // Checks both directions: an error where no comment is open fails just as a missing error
        // does. A fatal assertion here ends this function only, and the calling test goes on with
        // its next line.
        ASSERT_EQ(openComment, endsInsideComment(prefix)) << "prefix of " << length;
        // Holds for the empty prefix too, as the builder creates its first section without any
        // input.
        ASSERT_GT(doc->Count(), 0) << "prefix of " << length;
        layOutAndDraw(400);
        doc->ControlPlacements.Clear();
    }
}

QByteArray readSourceFile(const char *name)
{
    // The path is built from the source folder set at compile time, so the tests do not depend on
    // the directory they are started in.
    QFile file(QStringLiteral(LUNET_SOURCE_DIR "/") + QLatin1String(name));
    // Cannot be fatal in a function that returns a value. A file that did not open gives an empty
    // array, and the size checks in the callers stop the test then.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST_F(BuilderTest, EveryPrefixOfTheWelcomePageParses)
{
    const QByteArray page = readSourceFile("resources/shipped/welcome.HTM");
    ASSERT_GT(page.size(), 1000);
    everyPrefix(page);
    // The whole page: its title, and its text after BODY.
    parse(page);
    // The prefixes went through the editor's lines; this last parse reads the page as a file, so
    // the title is seen from that side too.
    EXPECT_EQ(ParsedTitle, "Welcome to Lunet!");
    EXPECT_GT(doc->Count(), 5);
}

// ---- Tables and forms: errors, limits and hostile pages -------------------

// The innermost table of a chain that starts at the document's last section.
const ThtmlTable *innermostTable(const TSectionList &doc, int &depth)
{
    // Counts the tables passed on the way, and stays 0 with a null result when the document does
    // not end in a table.
    depth = 0;
    const auto *table = dynamic_cast<const ThtmlTable *>(doc.Last());
    while (table) {
        ++depth;
        // Follows only the last row, the last cell and the last section. That is enough for tables
        // opened one inside the other and left open, where the newest is always at the end.
        const TCellList *row = table->Rows.Last();
        // A row without cells ends the chain, and the current table is then the innermost.
        const TCellObj *cell = row && row->Count() ? row->Last() : nullptr;
        const auto *inner = cell ? dynamic_cast<const ThtmlTable *>(cell->Cell.Last()) : nullptr;
        if (!inner)
            return table;
        table = inner;
    }
    return nullptr;
}

TEST_F(BuilderTest, AtMostThirtyTwoTablesAreOpen)
{
    // 40 tables are asked for, 8 more than may be open at once, and "x" has to land in the
    // innermost one that was opened.
    parseLines(repeated("<table><tr><td>", 40) + "x");
    int depth = 0;
    const ThtmlTable *inner = innermostTable(*doc, depth);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(depth, 32);
    // One row from the 32nd table's own TR and one for each of the 40 - 32 = 8 tables that were
    // passed over.
    ASSERT_EQ(inner->Rows.Count(), 9); // the passed-over tables' TRs end its rows
    const TCellList *last = inner->Rows.Last();
    ASSERT_EQ(last->Count(), 1);
    const auto *text = dynamic_cast<const TSection *>(last->Last()->Cell.Last());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(describeText(*doc, *text), "x "); // the line end is a blank
    layOutAndDraw();
}

// The scanner skips a comment as it reads characters, so the text right
// before an open comment is still unread when the error comes: the cases end
// that text with a tag.
TEST_F(BuilderTest, ErrorInsideTablesAndListsKeepsWhatWasRead)
{
    // Each page breaks off with something still open: a table, a nested table, text between cells,
    // a caption, a list of options or a header cell. The expected text shows that the open parts
    // are still attached to the document.
    const struct {
        const char *html;
        const char *expected;
    } cases[] = {
        {"<table><td>a<td>b</b><!-- x",
         "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
         "  cell 1x1 v=1 w=0\n   text 0 L: a\n  cell 1x1 v=1 w=0\n   text 0 L: b"},
        {"<table><td><table><td>in</b><!--",
         "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
         "  cell 1x1 v=1 w=0\n   table align=1 border=0 pad=2 space=3 width=0 caption=top\n"
         "    row\n     cell 1x1 v=1 w=0\n      text 0 L: in"},
        {"<table><td>a</td>between</b><!--",
         "text 0 L:\ntext 0 L: between\ntable align=1 border=0 pad=2 space=3 width=0 "
         "caption=top\n row\n  cell 1x1 v=1 w=0\n   text 0 L: a"},
        {"<table><caption>c</b><!--",
         "text 0 L:\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n caption\n"
         "  head 4\n  text 0 C: c\n row"},
        {"<select name=s><option>a<option>b<i><!--",
         "text 0 L: [ctl]\nform Get \"\"\n combo s= current=0 <a|> <b|>"},
        {"<b>x<table><th>h<i><!--",
         "text 0 L: {12 b}x\ntable align=1 border=0 pad=2 space=3 width=0 caption=top\n row\n"
         "  cell 1x1 v=1 w=0\n   text 0 C: {12 b}h"},
    };
    for (const auto &c : cases) {
        reset(12);
        try {
            ParseLines(*doc, *names, builderharness::SplitLines(c.html));
            // ADD_FAILURE does not return, unlike FAIL, so the other pages are still tried.
            ADD_FAILURE() << "no error: " << c.html;
        } catch (const lunet::EParseError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Open Comment at End of HTML File"));
        }
        EXPECT_EQ(dump(*doc, *names), c.expected) << c.html;
        layOutAndDraw();
        doc->ControlPlacements.Clear();
    }
}

TEST_F(BuilderTest, UnclosedTextAreaTakesTheRestOfThePage)
{
    reset(12);
    ParseLines(*doc, *names, builderharness::SplitLines("<textarea>a\nb"));
    // The end of the page closes the text area without an error, unlike an open comment, and each
    // line read so far is kept as its own entry.
    EXPECT_EQ(dump(*doc, *names), "text 0 L: [ctl]\nform Get \"\"\n textarea = lines=[a|b]");
    const auto *area = dynamic_cast<TTextAreaFormControlObj *>(
        dynamic_cast<ThtmlForm *>(doc->FormList[0])->ControlList[0]);
    ASSERT_NE(area, nullptr);
    // TheText holds the lines as parsed and the memo is the widget made from them; both must have
    // the same two lines.
    EXPECT_EQ(area->Memo()->LineTexts(), QStringList({"a", "b"}));
}

TEST_F(BuilderTest, TextAreaLinesKeep255Bytes)
{
    parseLines("<textarea>" + QByteArray(300, 'l') + "</textarea>");
    const auto *area = dynamic_cast<TTextAreaFormControlObj *>(
        dynamic_cast<ThtmlForm *>(doc->FormList[0])->ControlList[0]);
    ASSERT_NE(area, nullptr);
    // One entry of 255 bytes: the other 45 are dropped and do not wrap into a second line.
    EXPECT_EQ(area->TheText, QList<QByteArray>{QByteArray(255, 'l')});
}

// A table whose layout fails goes with its sections; the anchor in it is
// then not found, and nothing refers to the freed section.
TEST_F(BuilderTest, AnchorInADroppedTableIsNotFound)
{
    // Message boxes are counted instead of shown, so the failing layout does not wait for a user.
    builderharness::InstallCountingBoxes();
    // The count is shared between tests and is returned by reference, so it has to be set back
    // before use.
    builderharness::BoxesShown() = 0;
    // One column lays out normally, while 31 make the table's layout fail. The first cell is
    // written out, so columns - 1 more are added.
    for (int columns : {1, 31}) {
        parseLines("<table><td><a name=n>t</a>" + repeated("<td>c", columns - 1) + "</table>");
        const TSectionBase *target = names->Find("N");
        ASSERT_NE(target, nullptr);
        // The target lies in a cell, so it must not be the document's first section. Before the
        // layout it is found with either number of columns.
        EXPECT_NE(doc->IndexOf(target), 0);
        layOutAndDraw();
        // Layout is what decides: the same name is gone once the wide table has been dropped and
        // is still there for the narrow one.
        EXPECT_EQ(names->Find("N") != nullptr, columns == 1) << columns;
    }
    EXPECT_EQ(builderharness::BoxesShown(), 1); // one layout of the wide table

    // In a viewer: "#n" scrolls to the cell's section, or is not found.
    THTMLViewer viewer;
    // Low enough that the 40 lines placed before the table push the anchor out of view. A jump
    // that works therefore has to move the scroll position above 0.
    viewer.resize(400, 200);
    for (int columns : {1, 31}) {
        viewer.DisplayLines(builderharness::SplitLines(
            "<p>" + repeated("<br>x", 40) + "<table><td><a name=n>t</a>"
            + repeated("<td>c", columns - 1) + "</table>"));
        EXPECT_EQ(viewer.JumpToAnchor("#n"), columns == 1) << columns;
        // For the wide table the position must be 0 although the page before it was scrolled, so
        // this also shows that a new page starts at its top.
        EXPECT_EQ(viewer.VScrollPosition() > 0, columns == 1) << columns;
    }
}

TEST_F(BuilderTest, DeepTablesAndFormsNeedNoDeepStack)
{
    constexpr int depth = 100000;
    // Besides properly nested tags these include parts that stand outside a table, such as TD and
    // CAPTION, and lists inside cells, where the end of one thing has to close several others.
    const struct {
        QByteArray open, close;
    } nestings[] = {
        {"<table><tr><td>", "</td></tr></table>"}, {"<table>", "</table>"},
        {"<td><ul><li>", "</ul></td>"},           {"<caption><table>", "</table></caption>"},
        {"<form>", "</form>"},                   {"<select>", "</select>"},
        {"<table><td><ul><li>", "</ul></table>"},
    };
    for (const auto &n : nestings) {
        for (bool closed : {false, true}) {
            // The rule at the end gives the parser one more block to place after the nesting,
            // whether that was closed or left open.
            const QByteArray html = repeated(n.open, depth) + "z"
                                    + (closed ? repeated(n.close, depth) : QByteArray()) + "<hr>";
            builderharness::InstallCountingBoxes();
            parse(html);
            ASSERT_GT(doc->Count(), 0) << n.open.constData();
            layOutAndDraw(600, false);
        }
    }
}

TEST_F(BuilderTest, HugeTableAndFormValuesFinish)
{
    builderharness::InstallCountingBoxes();
    const QByteArray mega(1 << 20, 'v');
    // 2147483647 is the largest 32-bit integer, so adding even 1 to such a span or size would
    // overflow; the negative values test the other end. The other inputs are large by number, such
    // as 20,000 rows under one spanning cell, 100,000 cells or 100,000 options.
    const QByteArray inputs[] = {
        "<table><td colspan=2147483647 rowspan=2147483647>a<td>b</table>",
        "<table><td colspan=-2147483647 rowspan=-2147483647>a<td>b</table>",
        "<table><tr><td rowspan=20000>a" + repeated("<tr><td>r", 20000) + "</table>",
        "<table><tr>" + repeated("<td>c", 100000) + "</table>",
        "<input size=2147483647 maxlength=2147483647><input size=-2147483647 maxlength=-2147483647>",
        "<select size=2147483647><option>a</select><select size=-2147483647 multiple></select>",
        "<textarea rows=2147483647 cols=2147483647>t</textarea>"
        "<textarea rows=-2147483647 cols=-2147483647>t</textarea>",
        "<select>" + repeated("<option>o", 100000) + "</select>",
        "<select><option>" + mega + "</select>",
        "<select><option value=" + mega + ">a</select>",
        "<textarea>" + mega + "</textarea>",
        "<input value=" + mega + ">",
    };
    for (const QByteArray &html : inputs) {
        parse(html);
        ASSERT_GT(doc->Count(), 0) << html.left(40).constData();
        layOutAndDraw(600, false);
    }
    // The option text and its value keep 80 bytes each.
    parse("<select><option value=" + mega + ">" + mega + "</select>");
    // A SELECT without SIZE or MULTIPLE makes a combo box, which this cast accepts as well because
    // it is a list box object too.
    const auto *list = dynamic_cast<TListBoxFormControlObj *>(
        dynamic_cast<ThtmlForm *>(doc->FormList[0])->ControlList[0]);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->TheOptions.size(), 1u);
    // Text and value are cut separately, so a long value takes nothing from the text: each keeps
    // 80 of its 1,048,576 bytes.
    EXPECT_EQ(list->TheOptions[0].first, mega.left(80));
    EXPECT_EQ(list->TheOptions[0].second.Value, mega.left(80));
}

TEST_F(BuilderTest, EveryPrefixOfTheTablesAndFormsPageParses)
{
    builderharness::InstallCountingBoxes();
    const QByteArray page = readSourceFile("fuzz/seeds/builder/tablesforms.htm");
    ASSERT_GT(page.size(), 500);
    // Parses the page at each length, so it breaks off inside every tag, attribute and option list
    // that the page contains.
    everyPrefix(page);
    // The whole page holds its tables and its form.
    parseLines(page);
    int tables = 0;
    // Looks only at the top level of the document, so a table inside a cell is not counted.
    for (const TSectionBase *section : *doc)
        tables += dynamic_cast<const ThtmlTable *>(section) != nullptr;
    EXPECT_GE(tables, 2);
    EXPECT_EQ(doc->FormList.Count(), 1);
}

// Inputs that the fuzzer once found faults with.
TEST(BuilderRegressionTest, FuzzFindingsRunClean)
{
    // Not part of the fixture, so the pictures that the fixture would share have to be loaded
    // here.
    TSuitePictures pictures;
    pictures.Load();
    // Frees the pictures however the test ends, including the early return of a failed ASSERT. The
    // guard is declared before the viewer, so the viewer is destroyed first and never outlives the
    // pictures.
    const auto freePictures = qScopeGuard([&pictures] { pictures.Free(); });
    builderharness::InstallCountingBoxes(); // the next test installs its scripted user again
    THTMLViewer viewer;
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("page.htm"));
    const QDir regressions(QStringLiteral(LUNET_SOURCE_DIR "/fuzz/regressions/builder"));
    // One viewer takes all the inputs in turn, so each starts with whatever state the one before
    // it left in the viewer.
    for (const QString &name : regressions.entryList(QDir::Files)) {
        QFile file(regressions.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray input = file.readAll();
        // Adds the file's name to a failure reported from inside RunInput, which otherwise would
        // not say which input caused it.
        SCOPED_TRACE(name.toStdString());
        builderharness::RunInput(viewer, reinterpret_cast<const uint8_t *>(input.constData()),
                                 size_t(input.size()), page);
    }
}

} // namespace
