// The HTML scanner and its two character sources. Every scanner case runs
// through the editor's lines and through a file, which must agree.
#include "viewer/HtmlTokenizer.h"

#include "platform/AnsiCodec.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

namespace {

// Scanner cases are rows of input lines with the tokens they should give; scanBoth runs the lines
// through one scanner twice, as decoded strings and as a temporary file, and checkRows compares
// both results with the row. scanAll starts the reading with AdvanceChar, then copies the
// scanner's state into Tok values before the next call can change it. The tests at the end drive
// the scanner directly, to look at single calls, errors and the opening of files.
struct Attr {
    THtmlSymbol which;
    QByteArray text;
    int value;
    bool operator==(const Attr &) const = default;
};

// A snapshot of the scanner after one token. Equality covers all four members, so a token without
// a level or attributes must keep 0 and an empty list to match its expected value.
struct Tok {
    THtmlSymbol sym;
    QByteArray text;
    int level = 0;
    std::vector<Attr> attrs;
    bool operator==(const Tok &) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Tok. Symbols are printed as their numbers.
void PrintTo(const Tok &t, std::ostream *os)
{
    *os << "{sym " << int(t.sym) << ", \"" << t.text.toStdString() << "\", level " << t.level;
    for (const Attr &a : t.attrs)
        *os << ", [" << int(a.which) << " \"" << a.text.toStdString() << "\" " << a.value << "]";
    *os << "}";
}

// These builders keep the expected rows short. A run of text and a single character are different
// symbols: in token mode a ">" outside a tag is expected as chr, not as part of the text around
// it.
Tok text(const QByteArray &s) { return {symText, s, 0, {}}; }
Tok chr(const QByteArray &s) { return {symChar, s, 0, {}}; }
// In token mode a tag is expected with empty text; what it carried is in its attributes.
Tok tag(THtmlSymbol sym, std::vector<Attr> attrs = {}) { return {sym, "", 0, std::move(attrs)}; }
Tok heading(THtmlSymbol sym, int level) { return {sym, "", level, {}}; }
// In text area mode a tag keeps its source characters up to, but not including, the ">", which
// opens the next text: "a<b>c" gives "a", "<b", ">c".
Tok areaTag(THtmlSymbol sym, const QByteArray &s) { return {sym, s, 0, {}}; }
Tok areaLine() { return {symTextAreaLine, "", 0, {}}; }

enum class Mode { Tokens, TextArea };

// A text area line end would count as a tag here too, so scanAll asks this in token mode only.
bool isTag(THtmlSymbol sym) { return sym != symText && sym != symChar; }

// Reads a started source to its end. InPreformatted must be set before the call, because reading
// begins at once.
std::vector<Tok> scanAll(THtmlScanner &scanner, Mode mode = Mode::Tokens)
{
    std::vector<Tok> tokens;
    // Loads the first character, which the first scan call then works on; the tests that call
    // ScanToken themselves do this too.
    scanner.AdvanceChar();
    // The bound turns a scanner that never reports the end into a test failure instead of an
    // endless loop.
    for (int i = 0; i < 10000; ++i) {
        if (mode == Mode::Tokens)
            scanner.ScanToken();
        else
            scanner.ScanTextAreaToken();
        // The end is not recorded, so an expected list stops at the last real token.
        if (scanner.Sym == symEof)
            return tokens;
        // HeadLevel and TagAttributes belong to the tag just read.
        Tok t{scanner.Sym, scanner.TokenText, 0, {}};
        if (mode == Mode::Tokens && isTag(scanner.Sym)) {
            t.level = scanner.HeadLevel;
            for (const auto &a : scanner.TagAttributes)
                t.attrs.push_back({a->Which, a->Text, a->Value});
        }
        tokens.push_back(t);
    }
    // Execution goes on after this failure, so the tokens collected so far are still compared and
    // printed.
    ADD_FAILURE() << "the scanner never reached the end of the text";
    return tokens;
}

// A CR or LF inside one of the byte strings does not split it: the result has as many strings as
// the input has lines.
QStringList asLines(const QList<QByteArray> &lines)
{
    QStringList result;
    for (const QByteArray &line : lines)
        result << lunet::ansi::decode(line);
    return result;
}

// The same lines as a page file, each ended by CR LF.
QString writePage(const QTemporaryDir &dir, const QList<QByteArray> &lines)
{
    const QString name = dir.filePath("page.htm");
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes go out undecoded, and an empty list leaves a file of zero bytes.
    for (const QByteArray &line : lines)
        file.write(line + "\r\n");
    // Leaving the function destroys the QFile, which flushes and closes it, so the page is
    // complete before a scanner opens it.
    return name;
}

struct BothSources {
    std::vector<Tok> fromLines;
    std::vector<Tok> fromFile;
};

// One scanner serves both runs, so state left over from the lines would show up in the file's
// tokens. InPreformatted is set after each start, which keeps the result independent of what
// starting a source does to it.
BothSources scanBoth(const QList<QByteArray> &lines, Mode mode = Mode::Tokens, bool pre = false)
{
    BothSources result;
    THtmlScanner scanner;
    scanner.StartLines(asLines(lines));
    scanner.InPreformatted = pre;
    result.fromLines = scanAll(scanner, mode);

    QTemporaryDir dir;
    scanner.StartFile(writePage(dir, lines));
    scanner.InPreformatted = pre;
    result.fromFile = scanAll(scanner, mode);
    // Ends the use of the file before the temporary folder is removed at return.
    scanner.EndSource();
    return result;
}

struct Row {
    const char *name;
    QList<QByteArray> lines;
    std::vector<Tok> expected;
};

void checkRows(const std::vector<Row> &rows, Mode mode)
{
    // Failed expectations do not stop the loop, so one run reports all the rows that differ, each
    // under its name.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const BothSources got = scanBoth(row.lines, mode);
        EXPECT_EQ(got.fromLines, row.expected) << "lines source";
        EXPECT_EQ(got.fromFile, row.expected) << "file source";
    }
}

// A repeating alphabet makes a lost, doubled or misplaced byte visible, since the letters after it
// no longer line up. letters(4, 24) gives "yzab".
QByteArray letters(int count, int offset = 0)
{
    QByteArray s;
    for (int i = 0; i < count; ++i)
        s.append(char('a' + (i + offset) % 26));
    return s;
}

TEST(Tokenizer, ScansTagsEntitiesAndText)
{
    // Exactly 255 characters of the quoted value are kept. The rest up to the closing quote is
    // dropped, not read as attributes, and width=5 after it still counts.
    const QByteArray long255 = QByteArray(255, 'x');
    // Text comes in pieces of at most 100 characters here: 250 letters give 100, 100, and 50 with
    // the blank of the line end.
    const QByteArray run = letters(250);
    // The line end after each input line folds to a blank, hence the closing text(" ") or the
    // blank after the last word. A name of seven letters or a number of four digits is not
    // decoded: it comes out as typed, and its ";" begins the next text.
    const std::vector<Row> rows{
        // Headings: the level digit follows H directly; attributes after it are skipped.
        {"h2 with align", {"<h2 align=center>x"}, {heading(symH, 2), text("x ")}},
        {"H7", {"<H7>"}, {heading(symH, 0), text(" ")}},
        {"end of h3", {"</h3>"}, {heading(symHEnd, 3), text(" ")}},
        // End tags without an end symbol, and a blank after "<".
        {"end li", {"</li>"}, {tag(symUnknownTag), text(" ")}},
        {"end br", {"</br>"}, {tag(symUnknownTag), text(" ")}},
        {"blank after <", {"< b>x"}, {tag(symUnknownTag), text("x ")}},
        {"br with slash", {"<br/>"}, {tag(symBr), text(" ")}},
        {"lone <", {"a < b c>d"}, {text("a "), tag(symUnknownTag), text("d ")}},
        {"tag over two lines", {"<b", ">x"}, {tag(symB), text("x ")}},
        // Comments run from "<!" to the first ">".
        {"comment holding >", {"a<!-- x > y -->b"}, {text("a y --"), chr(">"), text("b ")}},
        {"doctype", {"<!DOCTYPE html>x"}, {text("x ")}},
        // Entities.
        {"amp", {"&amp;"}, {text("&"), text(" ")}},
        {"amp without ;", {"&amp x"}, {text("&amp"), text(" x ")}},
        {"Eacute", {"&Eacute;"}, {text("\xC9"), text(" ")}},
        {"EACUTE", {"&EACUTE;"}, {text("&EACUTE;"), text(" ")}},
        {"times", {"&times;"}, {text("&times;"), text(" ")}},
        {"nbsp", {"&nbsp;"}, {text("\xA0"), text(" ")}},
        {"yuml", {"&yuml;"}, {text("\xFF"), text(" ")}},
        {"seven letters", {"&Agraves;"}, {text("&Agraves"), text("; ")}},
        {"bare &", {"a & b"}, {text("a "), text("&"), text(" b ")}},
        {"#65", {"&#65;"}, {text("A"), text(" ")}},
        {"#215", {"&#215;"}, {text("\xD7"), text(" ")}},
        {"#1", {"&#1;"}, {text("\x01"), text(" ")}},
        {"#300", {"&#300;"}, {text("\x01"), text(" ")}},
        {"four digits", {"&#0065;"}, {text("&#0065"), text("; ")}},
        {"no digits", {"&#;"}, {text("&#"), text("; ")}},
        // Attribute values.
        {"width 50%", {"<img width=50%>"}, {tag(symImg, {{symWidth, "50", 50}}), text(" ")}},
        {"width \"50%\"", {"<img width=\"50%\">"}, {tag(symImg, {{symWidth, "50%", 50}}), text(" ")}},
        {"size +2", {"<font size=+2>"}, {tag(symFont, {{symSize, "+2", 2}}), text(" ")}},
        {"colour number", {"<font color=00ff00>"}, {tag(symFont, {{symColor, "00FF00", 0}}), text(" ")}},
        {"colour name", {"<font COLOR=red>"}, {tag(symFont, {{symColor, "red", 0}}), text(" ")}},
        {"border alone", {"<table border>"}, {tag(symTable, {{symBorder, "", 1}}), text(" ")}},
        {"quotes, unknown and duplicate names",
         {"<a foo=1 HREF='x y' name=top href=z>"},
         {tag(symA, {{symUnknownAttr, "1", 1}, {symHref, "x y", 0}, {symName, "top", 0},
                     {symHref, "z", 0}}),
          text(" ")}},
        {"> inside quotes", {"<img alt=\"x > y\">z"},
         {tag(symImg, {{symAlt, "x ", 0}}), text(" y\""), chr(">"), text("z ")}},
        {"line end inside quotes", {"<a href=\"x", "y\">"}, {tag(symA, {{symHref, "xy", 0}}), text(" ")}},
        {"comment inside a value", {"<a href=\"x<!-- c -->y\">"}, {tag(symA, {{symHref, "xy", 0}}), text(" ")}},
        {"long quoted value", {"<img alt=\"" + long255 + " src=evil border\" width=5>"},
         {tag(symImg, {{symAlt, long255, 0}, {symWidth, "5", 5}}), text(" ")}},
        // Attributes are kept only for the tags that use them.
        {"attributes of hr dropped", {"<p align=left><hr width=5>"},
         {tag(symP, {{symAlign, "left", 0}}), tag(symHr, {{symAlign, "left", 0}}), text(" ")}},
        // Text runs.
        {"blanks and line ends fold", {"a  \t b", "", "c"}, {text("a b c ")}},
        {"run of 250", {run}, {text(run.left(100)), text(run.mid(100, 100)), text(run.mid(200) + " ")}},
        {"controls and >", {"a\x02>b"}, {text("a"), chr("\x02"), chr(">"), text("b ")}},
    };
    checkRows(rows, Mode::Tokens);
}

// Entities stay undecoded here and blanks are not folded, but comments are still taken out. The
// end tag matches in either case, and only as a whole name.
TEST(Tokenizer, TextAreaContentIsVerbatim)
{
    const std::vector<Row> rows{
        {"tags as text", {"a<b>c&amp; d</TeXtArEa>"},
         {text("a"), areaTag(symUnknownTag, "<b"), text(">c&amp; d"),
          areaTag(symTextAreaEnd, "</TeXtArEa"), text(">"), areaLine()}},
        {"line ends", {"one", "", "two"}, {text("one"), areaLine(), areaLine(), text("two"), areaLine()}},
        {"lower-case end", {"</textarea >"}, {areaTag(symTextAreaEnd, "</textarea"), text(" >"), areaLine()}},
        {"longer name is not the end", {"</textareas>"}, {areaTag(symUnknownTag, "</textareas"), text(">"), areaLine()}},
        {"< at the end", {"a <"}, {text("a "), areaTag(symUnknownTag, "<"), areaLine()}},
        {"comments removed", {"a<!-- b -->c"}, {text("ac"), areaLine()}},
    };
    checkRows(rows, Mode::TextArea);
}

// The whole value must be a number: leading blanks and one sign are accepted, while a trailing
// blank or letter makes the result 0. So does a number outside the range of int, such as
// 2147483648, one above INT_MAX.
TEST(Tokenizer, AttributeValueToInt)
{
    const std::vector<std::pair<QByteArray, int>> cases{
        {"12", 12}, {"+2", 2}, {"-7", -7}, {" 50", 50}, {"1e3", 0}, {"$10", 0}, {"0x10", 0},
        {"99999999999", 0}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"2147483648", 0}, {"", 0}, {"-", 0}, {"+-2", 0}, {"5 ", 0},
    };
    for (const auto &[input, value] : cases)
        EXPECT_EQ(AttributeValueToInt(input), value) << input.toStdString();
}

// In preformatted text blanks are not folded, so line ends come out as CR.
QByteArray preText(const std::vector<Tok> &tokens)
{
    QByteArray all;
    // Joining the pieces makes the comparison independent of where the scanner splits long text.
    for (const Tok &t : tokens) {
        EXPECT_EQ(t.sym, symText);
        all += t.text;
    }
    return all;
}

// CR and LF in either order make one line end, while the same character twice makes two: "a\n\nb"
// gives two CRs and "a\n\rb" gives one.
TEST(TokenizerSources, LineEndsFoldToOneCr)
{
    const std::vector<std::pair<QByteArray, QByteArray>> cases{
        {"a\r\nb", "a\rb"}, {"a\n\rb", "a\rb"}, {"a\rb", "a\rb"}, {"a\nb", "a\rb"},
        {"a\r\rb", "a\r\rb"}, {"a\n\nb", "a\r\rb"}, {"a\r\n\r\nb", "a\r\rb"}, {"a\tb", "a b"},
    };
    for (const auto &[input, expected] : cases) {
        SCOPED_TRACE(input.toStdString());
        // The input goes in as a single line, so its breaks lie inside that line; the end of the
        // line itself adds the last CR of the expected text.
        const BothSources got = scanBoth({input}, Mode::Tokens, true);
        EXPECT_EQ(preText(got.fromLines), expected + "\r");
        EXPECT_EQ(preText(got.fromFile), expected + "\r");
    }
}

TEST(TokenizerSources, LongLinesKeepAllBytesAndLineEnds)
{
    // The lengths lie just below, at and well above 255. Different offsets start neighbouring long
    // lines on different letters, so bytes taken from the wrong line would not match.
    const QList<QByteArray> lines{letters(255), letters(300, 3), "b", letters(1500, 7), letters(254)};
    const BothSources got = scanBoth(lines, Mode::Tokens, true);
    const QByteArray expected = lines.join('\r') + '\r';
    EXPECT_EQ(preText(got.fromLines), expected);
    EXPECT_EQ(preText(got.fromFile), expected);
}

TEST(TokenizerSources, EmptyTextGivesEofForEver)
{
    // Declared before the scanners, the folder is destroyed after them.
    QTemporaryDir dir;
    THtmlScanner fromLines, fromFile;
    fromLines.StartLines({});
    fromFile.StartFile(writePage(dir, {}));
    for (THtmlScanner *scanner : {&fromLines, &fromFile}) {
        scanner->AdvanceChar();
        // Scanning again after the end must be harmless and keep giving the same answer.
        for (int i = 0; i < 3; ++i) {
            scanner->ScanToken();
            EXPECT_EQ(scanner->Sym, symEof);
            EXPECT_TRUE(scanner->TokenText.isEmpty());
        }
    }
}

// Nothing behind the byte is read, neither the rest of its line nor later lines. A tag cut off by
// it is still delivered with the attributes read so far.
TEST(TokenizerSources, Byte26EndsTheText)
{
    const std::vector<Row> rows{
        {"in text", {"ab\x1a" "<b>cd", "ef"}, {text("ab")}},
        {"in a tag", {"<a href=x\x1a" ">y"}, {tag(symA, {{symHref, "x", 0}})}},
        {"in a quoted value", {"<a href=\"x\x1a" "y\">z"}, {tag(symA, {{symHref, "x", 0}})}},
        {"a line of its own", {"one", "\x1a", "three"}, {text("one ")}},
    };
    checkRows(rows, Mode::Tokens);
}

TEST(TokenizerSources, OpenCommentRaisesParseError)
{
    const QList<QByteArray> lines{"a <b><!-- never", "closed"};
    QTemporaryDir dir;
    THtmlScanner fromLines, fromFile;
    fromLines.StartLines(asLines(lines));
    fromFile.StartFile(writePage(dir, lines));
    for (THtmlScanner *scanner : {&fromLines, &fromFile}) {
        scanner->AdvanceChar();
        // The text before the tag arrives normally. The next call, which reads <b>, raises the
        // error, because the open comment starts right behind the tag.
        scanner->ScanToken();
        EXPECT_EQ(scanner->TokenText, "a ");
        try {
            scanner->ScanToken();
            ADD_FAILURE() << "no error at the end of an open comment";
        } catch (const lunet::EParseError &e) {
            EXPECT_EQ(e.message(), "Open Comment at End of HTML File");
        }
    }
}

TEST(TokenizerSources, MissingFileRaisesInOutError)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("missing.htm");
    THtmlScanner scanner;
    try {
        // The error has to come from opening the source, before a character is asked for.
        scanner.StartFile(name);
        ADD_FAILURE() << "a missing file was opened";
    } catch (const lunet::EInOutError &e) {
        EXPECT_EQ(e.message(), "Can't locate file: " + name);
    }
}

TEST(TokenizerSources, FileNameGoesThroughThePathResolver)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("page.html"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // No line end is written, so the text expected below is "x" without a blank.
    file.write("<b>x");
    // Closing flushes the bytes, which the scanner needs because the QFile object is still alive
    // when it opens the page.
    file.close();

    THtmlScanner scanner;
    // The name asked for differs from the one on disk in case and in extension.
    scanner.StartFile(dir.path() + "/PAGE.HTM");
    EXPECT_EQ(scanAll(scanner), (std::vector<Tok>{tag(symB), text("x")}));
}

} // namespace
