/*
 * Adapts QLineEdit to 8-bit text. Key presses and input method commits go through typing(), which
 * runs OnKeyPress and then calls insert or typeCode. Pasted and other inserted text is caught by
 * the validator. Each resulting change reaches textChangedTo, which compares it with lastText_
 * before running OnChange.
 */
#include "platform/Edit.h"

#include "platform/AnsiCodec.h"
#include "platform/Guard.h"

#include <QValidator>

namespace lunet {
namespace {

// Puts references in place of the characters the 8-bit set cannot hold,
// whichever way they came in.
class AnsiValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        const QString fixed = ansi::withReferences(input);
        if (fixed != input) {
            // The caret moves by the growth of the text before it. With a 7-character reference, a
            // caret at 2 behind one plain and one replaced character goes to 8.
            pos = ansi::withReferences(input.left(pos)).size();
            input = fixed;
        }
        return Acceptable;
    }
};

} // namespace

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new AnsiValidator(this));
    connect(this, &QLineEdit::textChanged, this, &TEdit::textChangedTo);
}

void TEdit::setText(const QString &text) { QLineEdit::setText(ansi::withReferences(text)); }

void TEdit::textChangedTo(const QString &text)
{
    if (text == lastText_)
        return;
    // Stored before the hook runs, so a hook that writes the text again is compared with the
    // current text.
    lastText_ = text;
    if (OnChange)
        guard(OnChange);
}

int TEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TEdit::setSelStart(int pos) { setCursorPosition(pos); }

int TEdit::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }

void TEdit::setSelLength(int length)
{
    const int start = SelStart();
    // A negative length selects backwards and stops at the start of the text: from 3, a length of
    // -5 becomes -3 and selects 0 to 3.
    setSelection(start, std::max(-start, length));
}

void TEdit::setSelText(const QString &text)
{
    if (text.isEmpty() && !hasSelectedText())
        return;
    insert(text);
}

bool TEdit::event(QEvent *e)
{
    return editkeys::leaveToWindow(this, e) || QLineEdit::event(e);
}

editkeys::Typing<TEdit> TEdit::typing()
{
    return {*this, [this](const QString &text) { insert(text); }, [this](char code) { typeCode(code); }};
}

void TEdit::typeCode(char code)
{
    // Where char is signed, codes from 128 up are negative and would fail the test against 32;
    // 0xE9 becomes 233 here. Control codes other than backspace do nothing.
    const auto byte = static_cast<unsigned char>(code);
    if (byte == '\b')
        backspace();
    else if (byte >= 32)
        insert(QString(QChar(char16_t(ansi::toUnicode(byte)))));
}

void TEdit::keyPressEvent(QKeyEvent *e)
{
    typing().keyPress(e, [this](QKeyEvent *k) { QLineEdit::keyPressEvent(k); });
}

void TEdit::inputMethodEvent(QInputMethodEvent *e)
{
    typing().inputMethod(
        e, [this](QInputMethodEvent *m) { QLineEdit::inputMethodEvent(m); },
        [this](int offset, int length) {
            // With the caret at 5, offset -2 and length 2 select 3 to 5, which del() then removes.
            setSelection(std::max(0, cursorPosition() + offset), length);
            del();
        });
}

} // namespace lunet
