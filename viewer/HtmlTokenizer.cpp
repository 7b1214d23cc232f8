/*
 * Turns HTML 3.2-style text, from a list of lines or a file, into one token at a time: a tag with
 * its attributes, a piece of text, a single character or the end. Sources deliver blocks of bytes;
 * ReadChar and AdvanceFolding make one current character of them, with line ends folded to CR and
 * comments dropped; the Scan methods build Sym, TokenText, HeadLevel and TagAttributes from it.
 * Each scan starts at CurChar and leaves it on the first character it did not use.
 * ScanTextAreaToken reads the same stream by other rules.
 */
#include "viewer/HtmlTokenizer.h"

#include "platform/AnsiCodec.h"
#include "platform/Exceptions.h"
#include "platform/PathResolver.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

constexpr unsigned char EofChar = THtmlSource::EofChar;
constexpr unsigned char CrChar = THtmlSource::CrChar;
constexpr unsigned char LfChar = 10;
constexpr unsigned char TabChar = 9;

// A tag without an end symbol has its end form reported as symUnknownTag, so "</LI>" is read but
// carries no meaning of its own.
struct TagEntry {
    std::string_view name;
    THtmlSymbol start;
    std::optional<THtmlSymbol> end;
};

// Searched in this order; only the first 35 names have an end symbol.
constexpr std::array<TagEntry, 48> TagTable{{
    {"HTML", symHtml, symHtmlEnd},
    {"TITLE", symTitle, symTitleEnd},
    {"BODY", symBody, symBodyEnd},
    {"HEAD", symHead, symHeadEnd},
    {"B", symB, symBEnd},
    {"I", symI, symIEnd},
    {"H", symH, symHEnd},
    {"EM", symEm, symEmEnd},
    {"STRONG", symStrong, symStrongEnd},
    {"U", symU, symUEnd},
    {"CITE", symCite, symCiteEnd},
    {"VAR", symVar, symVarEnd},
    {"TT", symTt, symTtEnd},
    {"CODE", symCode, symCodeEnd},
    {"KBD", symKbd, symKbdEnd},
    {"SAMP", symSamp, symSampEnd},
    {"OL", symOl, symOlEnd},
    {"UL", symUl, symUlEnd},
    {"DIR", symDir, symDirEnd},
    {"MENU", symMenu, symMenuEnd},
    {"DL", symDl, symDlEnd},
    {"A", symA, symAEnd},
    {"ADDRESS", symAddress, symAddressEnd},
    {"BLOCKQUOTE", symBlockquote, symBlockquoteEnd},
    {"PRE", symPre, symPreEnd},
    {"CENTER", symCenter, symCenterEnd},
    {"TABLE", symTable, symTableEnd},
    {"TD", symTd, symTdEnd},
    {"TH", symTh, symThEnd},
    {"CAPTION", symCaption, symCaptionEnd},
    {"FORM", symForm, symFormEnd},
    {"TEXTAREA", symTextArea, symTextAreaEnd},
    {"SELECT", symSelect, symSelectEnd},
    {"OPTION", symOption, symOptionEnd},
    {"FONT", symFont, symFontEnd},
    {"LI", symLi, std::nullopt},
    {"P", symP, std::nullopt},
    {"BR", symBr, std::nullopt},
    {"HR", symHr, std::nullopt},
    {"DD", symDd, std::nullopt},
    {"DT", symDt, std::nullopt},
    {"IMG", symImg, std::nullopt},
    {"BASE", symBase, std::nullopt},
    {"TR", symTr, std::nullopt},
    {"BUTTON", symButton, std::nullopt},
    {"INPUT", symInput, std::nullopt},
    {"SELECTED", symSelected, std::nullopt},
    {"BASEFONT", symBaseFont, std::nullopt},
}};

struct AttributeEntry {
    std::string_view name;
    THtmlSymbol symbol;
};

// Searched in this order; the first match wins.
constexpr std::array<AttributeEntry, 33> AttributeTable{{
    {"HREF", symHref},         {"NAME", symName},
    {"SRC", symSrc},           {"ALT", symAlt},
    {"ALIGN", symAlign},       {"TEXT", symText},
    {"BGCOLOR", symBgColor},   {"LINK", symLink},
    {"BACKGROUND", symBackground}, {"COLSPAN", symColSpan},
    {"ROWSPAN", symRowSpan},   {"BORDER", symBorder},
    {"CELLPADDING", symCellPadding}, {"CELLSPACING", symCellSpacing},
    {"VALIGN", symVAlign},     {"WIDTH", symWidth},
    {"START", symStart},       {"VALUE", symValue},
    {"TYPE", symType},         {"CHECKBOX", symCheckbox},
    {"RADIO", symRadio},       {"METHOD", symMethod},
    {"ACTION", symAction},     {"CHECKED", symChecked},
    {"SIZE", symSize},         {"MAXLENGTH", symMaxLength},
    {"COLS", symCols},         {"ROWS", symRows},
    {"MULTIPLE", symMultiple}, {"VALUE", symValue},
    {"SELECTED", symSelected}, {"FACE", symFace},
    {"COLOR", symColor},
}};

// Start tags whose attributes are stored. The attributes of other tags are still scanned, so that
// their values are passed over properly, and then dropped.
constexpr std::array<THtmlSymbol, 18> TagsWithAttributes{
    symBody, symP, symBase, symOl, symImg, symA, symTable, symTd, symTr,
    symTh, symCaption, symInput, symForm, symTextArea, symSelect, symOption,
    symFont, symBaseFont,
};

struct EntityEntry {
    std::string_view name;
    unsigned char ch;
};

// Compared with case kept. The letters 192 to 255 in code order; the
// multiplication and division signs (215, 247) have no name here.
constexpr std::array<EntityEntry, 68> EntityTable{{
    {"amp", 38},     {"lt", 60},      {"gt", 62},      {"quot", 34},
    {"nbsp", 160},   {"copy", 169},
    {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194},  {"Atilde", 195},
    {"Auml", 196},   {"Aring", 197},  {"AElig", 198},  {"Ccedil", 199},
    {"Egrave", 200}, {"Eacute", 201}, {"Ecirc", 202},  {"Euml", 203},
    {"Igrave", 204}, {"Iacute", 205}, {"Icirc", 206},  {"Iuml", 207},
    {"ETH", 208},    {"Ntilde", 209}, {"Ograve", 210}, {"Oacute", 211},
    {"Ocirc", 212},  {"Otilde", 213}, {"Ouml", 214},   {"Oslash", 216},
    {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219},  {"Uuml", 220},
    {"Yacute", 221}, {"THORN", 222},  {"szlig", 223},  {"agrave", 224},
    {"aacute", 225}, {"acirc", 226},  {"atilde", 227}, {"auml", 228},
    {"aring", 229},  {"aelig", 230},  {"ccedil", 231}, {"egrave", 232},
    {"eacute", 233}, {"ecirc", 234},  {"euml", 235},   {"igrave", 236},
    {"iacute", 237}, {"icirc", 238},  {"iuml", 239},   {"eth", 240},
    {"ntilde", 241}, {"ograve", 242}, {"oacute", 243}, {"ocirc", 244},
    {"otilde", 245}, {"ouml", 246},   {"oslash", 248}, {"ugrave", 249},
    {"uacute", 250}, {"ucirc", 251},  {"uuml", 252},   {"yacute", 253},
    {"thorn", 254},  {"yuml", 255},
}};

// The longest names in EntityTable have six letters, such as "Agrave". A longer name added there
// would not be matched until this limit grows too.
constexpr qsizetype MaxEntityLetters = 6;
constexpr qsizetype MaxEntityDigits = 3;

// The view borrows the bytes, so the array must outlive it and stay unchanged meanwhile.
std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

bool isUpperLetter(unsigned char ch) { return ch >= 'A' && ch <= 'Z'; }
bool isDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }
// LF is missing because ReadChar has already turned each line end into CR.
bool isBlank(unsigned char ch) { return ch == ' ' || ch == TabChar || ch == CrChar; }

unsigned char asciiUpper(unsigned char ch)
{
    return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
}

// Whether a character continues a text run.
bool mayStandInText(unsigned char ch)
{
    // Control characters end a run, the end mark (26) among them; CR is let through because it is
    // the folded line end.
    if (ch < 32)
        return ch == CrChar;
    return ch != '&' && ch != '<' && ch != '>';
}

// The character a numeric entity stands for.
unsigned char numericEntityChar(int code)
{
    // Codes outside the accepted set become character 1: "&#10;" gives 10, while "&#13;" and
    // "&#300;" both give 1.
    if (code == TabChar || code == LfChar || (code >= 32 && code <= 255))
        return static_cast<unsigned char>(code);
    return 1;
}

} // namespace

// ---- Sources ----

TLinesSource::TLinesSource(const QStringList &lines) : SourceLines(lines) {}

// Supplies one line per call. The CR added at the end means that even an empty line gives a block
// of one byte, and that words of neighbouring lines stay apart.
bool TLinesSource::Refill()
{
    if (LineNumber >= SourceLines.size())
        return false;
    LineBuffer.resize(0);
    lunet::ansi::encodeAppend(LineBuffer, SourceLines.at(LineNumber++));
    LineBuffer.append(char(CrChar));
    // Next and End point into LineBuffer and hold until the next Refill rewrites it, so they are
    // set after the last append.
    Next = reinterpret_cast<const unsigned char *>(LineBuffer.constData());
    End = Next + LineBuffer.size();
    return true;
}

TFileSource::TFileSource(const QString &fileName)
    : FileName(fileName), SourceFile(lunet::resolvePath(fileName))
{
    // The message names the file as the caller gave it, not the resolved path.
    if (!SourceFile.open(QIODevice::ReadOnly))
        throw lunet::EInOutError("Can't locate file: " + fileName);
}

bool TFileSource::Refill()
{
    // Once the end was seen, the file is not read again.
    if (AtEnd)
        return false;
    Buffer.resize(BufferSize);
    const qint64 got = SourceFile.read(Buffer.data(), BufferSize);
    // A read gives 0 at the end and -1 on failure; the file's error state tells the two apart, so
    // that a broken read is not taken for the end of the page.
    if (got <= 0) {
        if (SourceFile.error() != QFileDevice::NoError)
            throw lunet::EInOutError("Can't read file: " + FileName);
        AtEnd = true;
        return false;
    }
    Next = reinterpret_cast<const unsigned char *>(Buffer.constData());
    // The last block is usually shorter than the buffer, so the end comes from the bytes read and
    // not from the buffer size.
    End = Next + got;
    return true;
}

// ---- Helpers ----

int AttributeValueToInt(const QByteArray &text) { return AttributeValueToInt(view(text)); }

// Accepts leading spaces, one sign and decimal digits to the very end of the text. Anything else
// gives 0, so "12px" and "0" cannot be told apart by the result.
int AttributeValueToInt(std::string_view digits)
{
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars takes a minus sign of its own; without this test "--5" would be read as 5.
    if (digits.empty() || !isDigit(digits.front()))
        return 0;
    // Read as 64 bits so that -2147483648 is reached and overflow is seen.
    long long magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // from_chars stops quietly at the first character that is no digit, so the end position must
    // be compared as well: "1F" stops after the 1 and gives 0.
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    const long long result = negative ? -magnitude : magnitude;
    // An unsigned 2147483648 passes the 64-bit read and becomes 0 here.
    if (result < INT32_MIN || result > INT32_MAX)
        return 0;
    return static_cast<int>(result);
}

bool TagKeepsAttributes(THtmlSymbol sym)
{
    return std::find(TagsWithAttributes.begin(), TagsWithAttributes.end(), sym)
           != TagsWithAttributes.end();
}

// ---- Scanner: characters ----

void THtmlScanner::StartLines(const QStringList &lines)
{
    Reset(std::make_unique<TLinesSource>(lines));
}

void THtmlScanner::StartFile(const QString &fileName)
{
    Reset(nullptr); // a file that fails to open leaves no source behind
    Source = std::make_unique<TFileSource>(fileName);
}

void THtmlScanner::EndSource() { Source.reset(); }

// Brings the scanner back to its state before any text. CurChar is then 0 and not yet the first
// character: a ScanToken called straight away would return that 0 as a symChar, so the caller has
// to advance once first.
void THtmlScanner::Reset(std::unique_ptr<THtmlSource> source)
{
    Source = std::move(source);
    SourceEnded = false;
    SavedChar = 0;
    CurChar = CurUpper = 0;
    Sym = symEof;
    TokenText.clear();
    HeadLevel = 0;
    TagAttributes.ClearAndFree();
    InPreformatted = false;
}

// Byte 26 ends the text even where more bytes follow it.
unsigned char THtmlScanner::ReadRawChar()
{
    // After the end, or with no source, every further read gives EofChar again, which lets the
    // scanning loops stop however often they ask.
    if (!Source || SourceEnded)
        return EofChar;
    const unsigned char ch = Source->ReadSourceChar();
    SourceEnded = ch == EofChar;
    return ch;
}

void THtmlScanner::ReadChar(bool inComment)
{
    unsigned char ch;
    // SavedChar is a one-character pushback, with 0 for none. It precedes whatever the source
    // gives next, so it has to be used up first.
    if (SavedChar != 0) {
        ch = SavedChar;
        SavedChar = 0;
    } else {
        ch = ReadRawChar();
    }
    // CR LF, LF CR, a lone CR and a lone LF each count as one line end. In CR CR LF the second CR
    // is no partner of the first, so it is saved and then pairs with the LF: two line ends.
    if (ch == CrChar || ch == LfChar) {
        const unsigned char partner = ch == CrChar ? LfChar : CrChar;
        const unsigned char next = ReadRawChar();
        if (next != partner)
            SavedChar = next;
        ch = CrChar;
    } else if (ch == TabChar) {
        ch = ' ';
    }
    CurChar = ch;
    CurUpper = asciiUpper(ch);
    // An unclosed comment would otherwise swallow the rest of the page unnoticed.
    if (CurChar == EofChar && inComment)
        throw lunet::EParseError("Open Comment at End of HTML File");
}

// The slow half of AdvanceChar: line ends, TABs, comments and the end.
void THtmlScanner::AdvanceFolding()
{
    for (;;) {
        ReadChar(false);
        if (CurUpper != '<')
            return;
        // SavedChar is empty here, since ReadChar fills it only at a line end and this character
        // is '<'. The raw read therefore neither skips nor overwrites a saved character.
        const unsigned char next = ReadRawChar();
        if (next != '!') {
            // The character goes back unfolded; the next ReadChar folds it if it is a line end or
            // a TAB.
            SavedChar = next;
            return;
        }
        // A comment (or a declaration) runs from "<!" to the first ">".
        do
            ReadChar(true);
        while (CurChar != '>');
    }
}

void THtmlScanner::SkipBlanks()
{
    while (isBlank(CurChar))
        AdvanceChar();
}

void THtmlScanner::AppendToken(unsigned char ch) { TokenText.append(char(ch)); }

void THtmlScanner::AppendToken(const char *bytes, qsizetype length) { TokenText.append(bytes, length); }

// ---- Scanner: tokens ----

void THtmlScanner::ScanToken()
{
    TokenText.resize(0); // keeps its room for the next token
    if (CurChar == EofChar) {
        Sym = symEof;
    } else if (CurChar == '<') {
        ScanTag();
    } else if (!ScanEntity() && !ScanText()) {
        // Reached by a stray '>' or a control character. It must be consumed here, or the next
        // call would meet it again and never get further.
        Sym = symChar;
        AppendToken(CurChar);
        AdvanceChar();
    }
}

// Letters past maxKept are consumed but not kept. A digit ends the name, so "H2" gives "H" and
// leaves the '2' for ScanTag. The result points into the caller's buffer.
std::string_view THtmlScanner::ScanUpperName(char *name, qsizetype maxKept)
{
    qsizetype length = 0;
    while (isUpperLetter(CurUpper)) {
        if (length < maxKept)
            name[length++] = char(CurUpper);
        AdvanceChar();
    }
    return {name, size_t(length)};
}

void THtmlScanner::ScanTag()
{
    AdvanceChar();
    const bool endTag = CurUpper == '/';
    if (endTag)
        AdvanceChar();

    Sym = symUnknownTag;
    char nameBuffer[MaxTokenText];
    const std::string_view name = ScanUpperName(nameBuffer, MaxTokenText);
    for (const TagEntry &tag : TagTable) {
        if (tag.name == name) {
            if (!endTag)
                Sym = tag.start;
            else if (tag.end)
                Sym = *tag.end;
            break;
        }
    }

    SkipBlanks();
    HeadLevel = 0;
    // A heading's level is read as part of its tag, and whatever else the tag holds is skipped
    // below. "<H2>" gives symH with HeadLevel 2; "<H7>" keeps symH with level 0.
    if ((Sym == symH || Sym == symHEnd) && CurUpper >= '1' && CurUpper <= '6') {
        HeadLevel = CurUpper - '0';
        AdvanceChar();
    } else {
        // The list is cleared only for a tag that stores attributes. After "<B>" it still holds
        // those of an earlier tag, so TagAttributes belongs to Sym only when
        // TagKeepsAttributes(Sym) is true.
        const bool keep = TagKeepsAttributes(Sym);
        if (keep)
            TagAttributes.ClearAndFree();
        THtmlSymbol which;
        QByteArray text;
        int value;
        while (ScanAttribute(which, text, value)) {
            if (keep)
                TagAttributes.Add(std::make_unique<TAttribute>(which, value, text));
        }
    }

    // Attribute scanning stops at the first character that cannot begin a name, such as the '/' in
    // "<BR/>"; the rest up to '>' is dropped. At the end of the text the tag is still returned,
    // and the next token is symEof.
    while (CurUpper != '>' && CurUpper != EofChar)
        AdvanceChar();
    AdvanceChar();
}

// False means that no name starts here and ends the tag's attributes. An unknown name still gives
// true, with symUnknownAttr, so that the ones after it are reached.
bool THtmlScanner::ScanAttribute(THtmlSymbol &which, QByteArray &text, int &value)
{
    which = symUnknownAttr;
    SkipBlanks();
    char nameBuffer[MaxAttributeName];
    const std::string_view name = ScanUpperName(nameBuffer, MaxAttributeName);
    if (name.empty())
        return false;
    for (const AttributeEntry &attribute : AttributeTable) {
        if (attribute.name == name) {
            which = attribute.symbol;
            break;
        }
    }

    SkipBlanks();
    text.resize(0);
    // A bare BORDER means 1. BORDER=0 and BORDER="" both overwrite that with 0, but a bare word
    // after the '=' leaves it at 1.
    value = which == symBorder ? 1 : 0;
    if (CurUpper == '=') {
        AdvanceChar();
        SkipBlanks();
        // The order matters: the first two refuse without consuming anything, and ScanBareValue
        // takes whatever is left.
        if (!ScanQuotedValue(text, value) && !ScanNumberValue(text, value))
            ScanBareValue(text);
    }
    return true;
}

bool THtmlScanner::ScanQuotedValue(QByteArray &text, int &value)
{
    const unsigned char quote = CurUpper;
    if (quote != '"' && quote != '\'')
        return false;
    AdvanceChar();
    // Past the kept length the rest of the value is read and dropped, so that
    // words of a long value are never taken for further attributes.
    char kept[MaxValueText];
    qsizetype length = 0;
    // A '>' ends the value too, so a missing closing quote costs no more than the rest of this
    // tag.
    while (CurUpper != quote && CurUpper != '>' && CurUpper != EofChar) {
        // Line ends inside the quotes are left out, which joins a value broken over two lines.
        if (CurChar != CrChar && length < MaxValueText)
            kept[length++] = char(CurChar);
        AdvanceChar();
    }
    if (CurUpper == quote)
        AdvanceChar();
    text.append(kept, length);

    // Only the number loses a final '%'; the text keeps it. WIDTH="50%" gives the text "50%" and
    // the value 50, and "%" alone gives 0.
    std::string_view number(kept, size_t(length));
    const size_t percent = number.find('%');
    if (percent != std::string_view::npos && percent == number.size() - 1)
        number.remove_suffix(1);
    value = AttributeValueToInt(number);
    return true;
}

bool THtmlScanner::ScanNumberValue(QByteArray &text, int &value)
{
    if (CurUpper != '+' && CurUpper != '-' && !isDigit(CurUpper))
        return false;
    if (CurUpper == '+' || CurUpper == '-') {
        text.append(char(CurUpper));
        AdvanceChar();
    }
    // The letters A to F let an unquoted hexadecimal colour stay whole: 00ff00 gives the text
    // "00FF00", in upper case, and the value 0, as it is not a decimal number.
    while (isDigit(CurUpper) || (CurUpper >= 'A' && CurUpper <= 'F')) {
        if (text.size() < MaxValueText)
            text.append(char(CurUpper));
        AdvanceChar();
    }
    // The '%' is consumed but not put in the text, even after blanks, so WIDTH=50% gives "50" and
    // 50.
    SkipBlanks();
    if (CurChar == '%')
        AdvanceChar();
    value = AttributeValueToInt(text);
    return true;
}

void THtmlScanner::ScanBareValue(QByteArray &text)
{
    while (CurUpper != ' ' && CurUpper != CrChar && CurUpper != EofChar && CurUpper != '>') {
        if (text.size() < MaxValueText)
            text.append(char(CurChar));
        AdvanceChar();
    }
}

// An entity is a text token of its own: "a&amp;b" arrives as "a", "&" and "b". A malformed one is
// returned as the literal characters read so far.
bool THtmlScanner::ScanEntity()
{
    if (CurUpper != '&')
        return false;
    Sym = symText;
    AdvanceChar();
    if (CurUpper == '#')
        ScanNumericEntity();
    else
        ScanNamedEntity();
    return true;
}

void THtmlScanner::ScanNumericEntity()
{
    AdvanceChar();
    QByteArray digits;
    // The test lets one digit more than allowed through, so that a number that is too long shows.
    // "&#1234;" collects four digits and gives the text "&#1234"; its ';' starts the next token.
    while (isDigit(CurChar) && digits.size() <= MaxEntityDigits) {
        digits.append(char(CurChar));
        AdvanceChar();
    }
    // "&#;" has no number: it stays literal like any other malformed entity.
    if (CurChar == ';' && !digits.isEmpty() && digits.size() <= MaxEntityDigits) {
        AdvanceChar();
        AppendToken(numericEntityChar(digits.toInt()));
    } else {
        TokenText = "&#" + digits;
    }
}

void THtmlScanner::ScanNamedEntity()
{
    QByteArray name;
    // Letters are tested in upper case but kept as written, since "&Eacute;" (201) and "&eacute;"
    // (233) differ. As with digits, a seventh letter is taken to mark the name as too long.
    while (isUpperLetter(CurUpper) && name.size() <= MaxEntityLetters) {
        name.append(char(CurChar));
        AdvanceChar();
    }
    if (CurChar != ';' || name.size() > MaxEntityLetters) {
        TokenText = "&" + name;
        return;
    }
    AdvanceChar();
    for (const EntityEntry &entity : EntityTable) {
        if (entity.name == view(name)) {
            AppendToken(entity.ch);
            return;
        }
    }
    // The ';' was consumed above, so it has to be put back into the literal text: "&foo;" stays
    // "&foo;".
    TokenText = "&" + name + ";";
}

bool THtmlScanner::ScanText()
{
    // Gathered here and appended once: the token text grows in one step.
    char run[MaxTextRun];
    qsizetype length = 0;
    while (length < MaxTextRun && mayStandInText(CurChar)) {
        // Outside preformatted text a run of blanks and line ends becomes one space. This holds
        // within a run of text only: "a <B> b" gives "a " and " b", with a space on either side of
        // the tag.
        if (!InPreformatted && (CurChar == ' ' || CurChar == CrChar)) {
            run[length++] = ' ';
            SkipBlanks();
        } else {
            // The current character goes in before the block that follows it. The block may be
            // taken only while SavedChar is empty, because a saved character comes before the
            // source's next byte and would otherwise end up behind it.
            run[length++] = char(CurChar);
            // The bytes that follow and would be taken one by one as they
            // are, straight from the source's block.
            if (SavedChar == 0 && !SourceEnded && Source)
                length += Source->TakeTextRun(run + length, MaxTextRun - length, InPreformatted);
            // CurChar still holds the character stored before the block; this moves it to the
            // first one after the block.
            AdvanceChar();
        }
    }
    // Nothing was consumed, so ScanToken can return the character as a symChar.
    if (length == 0)
        return false;
    AppendToken(run, length);
    Sym = symText;
    return true;
}

// ---- Scanner: text-area content ----

void THtmlScanner::ScanTextAreaToken()
{
    // Blanks are not folded and entities not decoded here: "&amp;" stays five characters. Each
    // line end is a token of its own.
    TokenText.resize(0);
    if (CurChar == EofChar) {
        Sym = symEof;
    } else if (CurChar == CrChar) {
        Sym = symTextAreaLine;
        AdvanceChar();
    } else if (CurChar == '<') {
        ScanTextAreaTag();
    } else {
        ScanTextAreaText();
    }
}

void THtmlScanner::ScanTextAreaTag()
{
    AppendToken('<');
    AdvanceChar();
    // A run longer than a token stops there; the rest follows as text.
    while (CurChar != ' ' && CurChar != CrChar && CurChar != '>' && CurChar != EofChar
           && TokenText.size() < MaxTokenText) {
        AppendToken(CurChar);
        AdvanceChar();
    }
    // The token ends before the '>', which stays the current character, so the comparison leaves
    // it out. For "<b>x" the tokens are "<b" and then the text ">x".
    Sym = TokenText.compare("</textarea", Qt::CaseInsensitive) == 0 ? symTextAreaEnd
                                                                    : symUnknownTag;
}

void THtmlScanner::ScanTextAreaText()
{
    Sym = symText;
    // ScanTextAreaToken has ruled out these three characters for the first one, so at least one is
    // taken. A line longer than MaxTextRun arrives as several text tokens with no symTextAreaLine
    // between them.
    while (CurChar != CrChar && CurChar != EofChar && CurChar != '<'
           && TokenText.size() < MaxTextRun) {
        AppendToken(CurChar);
        AdvanceChar();
    }
}
