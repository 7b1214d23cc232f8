// Insertion at the caret: the caret's place in the status header and the
// commands that put tags and characters into the page. The insertion
// routines themselves are the editor host's (platform/EditorHost.cpp).
#include "shell/MainWindow.h"

#include "platform/AnsiCodec.h"
#include "platform/ColorDialog.h"
#include "platform/Dialogs.h"
#include "platform/Entities.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/Guard.h"
#include "platform/Menus.h"
#include "platform/PageFile.h"
#include "platform/PageModel.h"
#include "platform/PathResolver.h"
#include "shell/UserCodes.h"
#include "tools/TagText.h"

#include <QFile>
#include <algorithm>

using namespace lunet;

namespace {

// The form's dialogs, freed with the form.
class InsertionDialogs : public QObject {
public:
    explicit InsertionDialogs(QWidget *form) : QObject(form), font(form), color(form) {}
    TFontDialog font;
    TColorDialog color;
};

const QString kQuote = QStringLiteral("\"");

// A tag given without angle brackets gets them.
QString bracketed(const QString &tag)
{
    return tag.contains(QLatin1Char('<')) ? tag : QLatin1Char('<') + tag + QLatin1Char('>');
}

// The text from `from` up to the next double quote (or to the end when no
// quote follows) replaced by value: a quoted attribute value rewritten, with
// everything behind it kept.
QString replaceValue(const QString &text, int from, const QString &value)
{
    const int quote = text.indexOf(kQuote, from);
    return text.left(from) + value + (quote < 0 ? QString() : text.mid(quote));
}

} // namespace

// ---- Wiring -----------------------------------------------------------------

void TForm1::connectInsertionHandlers()
{
    auto *dialogs = new InsertionDialogs(this);
    FontDialog1 = &dialogs->font;
    ColorBox = &dialogs->color;

    WebPage->OnChange = [this] { WebPageChange(); };
    // The header follows every move of the caret, the program's too (a jump,
    // an insertion, a new page), whether or not the window is activated after it.
    connect(WebPage, &QPlainTextEdit::cursorPositionChanged, this, guarded([this] { GetLocation(); }));
    WebPage->OnKeyPress = [this](char &key) { WebPageKeyPress(key); };
    WebPage->OnKeyUp = [this](int, Qt::KeyboardModifiers) { WebPageKeyUp(); };
    WebPage->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        WebPageMouseDown();
    };

    auto both = [this](QAction *item, QAbstractButton *button, void (TForm1::*handler)()) {
        if (item)
            onItem(item, handler);
        if (button)
            onClick(button, handler);
    };

    both(Italics1, SpeedButton8, &TForm1::Italics1Click);
    both(Bold1, SpeedButton7, &TForm1::Bold1Click);
    both(Underline1, SpeedButton14, &TForm1::Underline1Click);
    both(Center1, SpeedButton12, &TForm1::Center1Click);
    both(CarriageReturn1, SpeedButton18, &TForm1::CarriageReturn1Click);
    both(P1, nullptr, &TForm1::CarriageReturn1Click);
    both(CarriageReturn2, SpeedButton19, &TForm1::CarriageReturn2Click);
    both(BR1, nullptr, &TForm1::CarriageReturn2Click);
    both(HorizontalBar1, SpeedButton10, &TForm1::HorizontalBar1Click);
    both(HR1, nullptr, &TForm1::HorizontalBar1Click);
    both(nullptr, SpeedButton35, &TForm1::SpeedButton35Click);
    both(nullptr, SpeedButton34, &TForm1::SpeedButton34Click);
    both(nullptr, SpeedButton39, &TForm1::SpeedButton39Click);
    both(nullptr, SpeedButton38, &TForm1::SpeedButton38Click);
    both(nullptr, SpeedButton36, &TForm1::SpeedButton36Click);
    both(nullptr, SpeedButton32, &TForm1::SpeedButton32Click);
    for (QAbstractButton *heading : {h1, h2, h3, h4, h5, h6})
        connect(heading, &QAbstractButton::clicked, this, guarded([this, heading] { h1Click(heading); }));

    both(nullptr, SpeedButton20, &TForm1::SpeedButton20Click);
    both(nullptr, SpeedButton21, &TForm1::SpeedButton21Click);
    both(nullptr, SpeedButton22, &TForm1::SpeedButton22Click);
    both(nullptr, SpeedButton25, &TForm1::SpeedButton25Click);
    both(nullptr, SpeedButton24, &TForm1::SpeedButton24Click);
    both(nullptr, SpeedButton23, &TForm1::SpeedButton23Click);
    both(nullptr, SpeedButton26, &TForm1::SpeedButton26Click);
    both(nullptr, SpeedButton27, &TForm1::SpeedButton27Click);
    both(nullptr, SpeedButton28, &TForm1::SpeedButton28Click);
    both(nullptr, SpeedButton29, &TForm1::SpeedButton29Click);
    both(nullptr, SpeedButton30, &TForm1::SpeedButton30Click);

    for (QMenu *menu : {BlockHighlights1, TextAttributes1, Headings1})
        for (QAction *item : menu->actions())
            if (!item->isSeparator() && !item->menu())
                bindMenuItem(item, [this, item] { address1Click(item); });

    // A code is applied on a choice from the list, Enter or a double click;
    // typing only edits the box.
    const auto applyUserCode = [this] { UserCodesChange(); };
    UserCodes->OnSelect = applyUserCode;
    UserCodes->OnEnter = applyUserCode;
    UserCodes->OnDblClick = applyUserCode;
}

void TForm1::loadUserCodes() { UserCodes->setItems(readUserCodes()); }

// ---- The caret and the editor pane ------------------------------------------

void TForm1::ShowLocation()
{
    Header1->setSection(1, QStringLiteral("Row: ") + QString::number(CaretRow + 1));
    Header1->setSection(0, QStringLiteral("Col: ") + QString::number(CaretCol + 1));
}

void TForm1::CreateUnevenTags(const QString &code)
{
    const int dots = code.indexOf(QStringLiteral(".."));
    if (dots < 0)
        return;
    // The close part ends in front of the " - " of the description.
    const int dash = code.indexOf(QLatin1Char('-'), dots + 2);
    const int closeLength = dash - dots - 3;
    const QString close = dash >= 0 && closeLength > 0 ? code.mid(dots + 2, closeLength)
                                                       : code.mid(dots + 2);
    InsertSelected2(bracketed(code.left(dots)), bracketed(close));
}

void TForm1::WebPageKeyUp() { GetLocation(); }

void TForm1::WebPageMouseDown() { GetLocation(); }

void TForm1::WebPageKeyPress(char &key) { key = InsertEntityForKey(*WebPage, key); }

// ---- Tag and character commands ---------------------------------------------

void TForm1::Italics1Click() { InsertSelected(QStringLiteral("<i>")); }
void TForm1::Bold1Click() { InsertSelected(QStringLiteral("<b>")); }
void TForm1::Underline1Click() { InsertSelected(QStringLiteral("<u>")); }
void TForm1::Center1Click() { InsertSelected(QStringLiteral("<center>")); }
void TForm1::CarriageReturn1Click() { InsertSelected(QStringLiteral("<p>")); }
void TForm1::CarriageReturn2Click() { InsertText(QStringLiteral("<br>")); }
void TForm1::HorizontalBar1Click() { InsertText(QStringLiteral("<hr>")); }
void TForm1::SpeedButton35Click() { InsertSelected(QStringLiteral("<div>")); }
void TForm1::SpeedButton34Click() { InsertSelected2(QStringLiteral("<!--"), QStringLiteral("-->")); }

void TForm1::SpeedButton39Click()
{
    InsertSelected2(QStringLiteral("<FONT SIZE=\"3\">"), QStringLiteral("</FONT>"));
}

void TForm1::h1Click(QAbstractButton *button)
{
    InsertSelected(QLatin1Char('<') + button->text() + QLatin1Char('>'));
}

void TForm1::SpeedButton38Click()
{
    // The list's tags and its first item, or nothing.
    WebPage->checkRoomFor(QStringLiteral("<ul></ul><li> "));
    TMemo::EditStep step(*WebPage);
    InsertSelected(QStringLiteral("<ul>"));
    // Behind "<ul>", in front of the old selection.
    if (WebPage->SelLength() > 0)
        WebPage->setSelStart(WebPage->SelStart() + 4);
    InsertText(QStringLiteral("<li> "));
}

void TForm1::SpeedButton20Click() { InsertText(QStringLiteral("&#169;")); }
void TForm1::SpeedButton21Click() { InsertText(QStringLiteral("&#174;")); }
void TForm1::SpeedButton22Click() { InsertText(QStringLiteral("&#153;")); }
void TForm1::SpeedButton25Click() { InsertText(QStringLiteral("&#188;")); }
void TForm1::SpeedButton24Click() { InsertText(QStringLiteral("&#189;")); }
void TForm1::SpeedButton23Click() { InsertText(QStringLiteral("&#190;")); }
void TForm1::SpeedButton26Click() { InsertText(QStringLiteral("&#167;")); }
void TForm1::SpeedButton27Click() { InsertText(QStringLiteral("&lt;")); }
void TForm1::SpeedButton28Click() { InsertText(QStringLiteral("&gt;")); }
void TForm1::SpeedButton29Click() { InsertText(QStringLiteral("&amp;")); }
void TForm1::SpeedButton30Click() { InsertText(QStringLiteral("&quot;")); }

// ---- Codes --------------------------------------------------------------------

namespace {

// A code with ".." names its two tags; any other names one tag by the text up
// to its first blank (none without a blank, or with a blank in front).
void applyCode(TForm1 &form, const QString &code)
{
    if (code.contains(QStringLiteral(".."))) {
        form.CreateUnevenTags(code);
        return;
    }
    const QString name = code.left(std::max(0, int(code.indexOf(QLatin1Char(' ')))));
    if (!name.isEmpty())
        form.InsertSelected(QLatin1Char('<') + name + QLatin1Char('>'));
}

} // namespace

void TForm1::address1Click(QAction *item) { applyCode(*this, item->text()); }

void TForm1::UserCodesChange() { applyCode(*this, UserCodes->Text()); }

// ---- Font tag ---------------------------------------------------------------

void TForm1::SpeedButton36Click()
{
    FontDialog1->Font().size = 3;
    if (!FontDialog1->Execute())
        return;
    const FontChoice &font = FontDialog1->Font();
    const int size = font.size < 8 ? font.size : 7;
    QString open = QStringLiteral("<FONT NAME=\"") + font.name + QStringLiteral("\" SIZE=\"") +
                   QString::number(size) + QStringLiteral("\" COLOR=\"#") + ColorToHex(font.color) +
                   QStringLiteral("\">");
    QString close = QStringLiteral("</FONT>");
    const std::pair<bool, const char *> styles[] = {
        {font.bold, "B"}, {font.italic, "I"}, {font.underline, "U"}, {font.strikeOut, "S"}};
    for (const auto &[on, letter] : styles) {
        if (!on)
            continue;
        const QString name = QString::fromLatin1(letter);
        open = QLatin1Char('<') + name + QLatin1Char('>') + open;
        close += QStringLiteral("</") + name + QLatin1Char('>');
    }
    InsertSelected2(open, close);
}

// ---- Colour or image of the selected tag ------------------------------------

void TForm1::SpeedButton32Click()
{
    const QString text = WebPage->SelText();
    QString result;
    const int colour = text.indexOf(QStringLiteral("=\"#"));
    if (colour >= 0) {
        if (!ColorBox->Execute())
            return;
        result = replaceValue(text, colour + 3, ColorToHex(ColorBox->Color()));
    } else {
        const QString prefixes[] = {QStringLiteral("BACKGROUND=\""), QStringLiteral("SRC=\""),
                                    QStringLiteral("LOWSRC=\"")};
        const auto prefix = std::find_if(std::begin(prefixes), std::end(prefixes), [&](const QString &p) {
            return text.startsWith(p, Qt::CaseInsensitive);
        });
        if (prefix == std::end(prefixes))
            return;
        OpenWeb->FilterIndex = 2;
        if (!OpenWeb->Execute())
            return;
        const QString path = OpenWeb->FileName;
        if (!acceptedForTag(path))
            return;
        // The prefix stays as the selection spells it.
        result = replaceValue(text, int(prefix->size()), path);
    }
    WebPage->setSelText(result);
    UpdateWebView();
}
