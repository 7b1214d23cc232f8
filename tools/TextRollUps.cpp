/*
 * Puts styled text or a heading into the page from two tool windows. Their constructors copy the
 * widget pointers out of the generated form and hook the key presses, so InsertEntityForKey can
 * replace a typed character. BitBtn1Click wraps the field's text through enclosed and hands the
 * result to the editor.
 */
#include "tools/TextRollUps.h"

#include "platform/EditorHost.h"
#include "platform/Entities.h"
#include "platform/Memo.h"
#include "tools/TagText.h"

#include <utility>

using namespace lunet;

TTextRollUp *TextRollUp = nullptr;
THeadingRollUp *HeadingRollUp = nullptr;

namespace {

// The text wrapped in the tag of each checked box, in the order given: the
// first tag applied is the innermost.
QString enclosed(QString text, std::initializer_list<std::pair<QCheckBox *, const char *>> boxes)
{
    // Each checked box wraps what the earlier ones produced: with Italics and Bold checked, the i
    // pair sits directly around the text and the b pair around that.
    for (const auto &[box, tag] : boxes)
        if (box->isChecked())
            text = EncloseInTag(text, QLatin1String(tag));
    return text;
}

} // namespace

// ---- Text -------------------------------------------------------------------

TTextRollUp::TTextRollUp(TEditorHost *editor) : TRollUpWindow(editor)
{
    setUpForm(QStringLiteral("TextRollUp"), ui_);
    RollUpText = ui_.RollUpText;
    Bold = ui_.Bold;
    Italics = ui_.Italics;
    Underline = ui_.Underline;
    Center = ui_.Center;
    Paragraph = ui_.Paragraph;
    Blink = ui_.Blink;
    FontSize = ui_.FontSize;
    // The starting value 3 is also the one for which BitBtn1Click writes no size tag; the two
    // belong together.
    setSpinRange(FontSize, 1, 7, 3);
    RollUpText->OnKeyPress = [this](char &key) { RollUpTextKeyPress(key); };
}

TTextRollUp::~TTextRollUp() { forgetGlobal(TextRollUp, this); }

void TTextRollUp::BitBtn1Click()
{
    const int size = FontSize->Value();
    const QString font = size != 3 ? QStringLiteral("<Font Size=%1>").arg(size) : QString();
    const QString text = enclosed(RollUpText->Text(), {{Center, "center"}, {Italics, "i"}, {Underline, "u"},
                                                      {Bold, "b"}, {Blink, "blink"}, {Paragraph, "p"}});
    // The size tag and the text, or neither.
    Editor->WebPage->checkRoomFor(font + text);
    if (!font.isEmpty())
        Editor->InsertText(font);
    Editor->InsertText(text);
}

void TTextRollUp::RollUpTextKeyPress(char &key) { key = InsertEntityForKey(*RollUpText, key); }

// ---- Headings ---------------------------------------------------------------

THeadingRollUp::THeadingRollUp(TEditorHost *editor) : TRollUpWindow(editor)
{
    setUpForm(QStringLiteral("HeadingRollUp"), ui_);
    RollUpText = ui_.RollUpText;
    Center = ui_.Center;
    Italics = ui_.Italics;
    Underline = ui_.Underline;
    HeadingSize = ui_.HeadingSize;
    setSpinRange(HeadingSize, 1, 6, 3);
    RollUpText->OnKeyPress = [this](char &key) { RollUpTextKeyPress(key); };
}

THeadingRollUp::~THeadingRollUp() { forgetGlobal(HeadingRollUp, this); }

void THeadingRollUp::BitBtn1Click()
{
    // The styles go on first, so the heading tag ends up outermost: a centred heading of size 2
    // has the center pair inside the h2 pair.
    const QString text = enclosed(RollUpText->Text(), {{Center, "center"}, {Italics, "i"}, {Underline, "u"}});
    Editor->InsertText(EncloseInTag(text, QStringLiteral("h%1").arg(HeadingSize->Value())));
}

void THeadingRollUp::RollUpTextKeyPress(char &key) { key = InsertEntityForKey(*RollUpText, key); }
