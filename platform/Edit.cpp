#include "platform/Edit.h"

#include "platform/AnsiCodec.h"
#include "platform/Guard.h"
#include "platform/Memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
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
    if (e->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(e);
        if (editkeys::windowActionHolds(this, QKeySequence(key->keyCombination()))) {
            e->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TEdit::typeCode(char code)
{
    if (isReadOnly())
        return;
    const auto byte = static_cast<unsigned char>(code);
    if (byte == '\b')
        backspace();
    else if (byte >= 32)
        insert(QString(QChar(char16_t(ansi::toUnicode(byte)))));
}

bool TEdit::typeCharacter(char32_t ch, bool mayPassOn)
{
    const editkeys::Typed typed = editkeys::filter(ch, OnKeyPress);
    if (!typed.reference.isEmpty()) {
        if (!isReadOnly())
            insert(typed.reference);
        return true;
    }
    if (typed.key == 0)
        return true;
    if (mayPassOn && !typed.replaced)
        return false;
    typeCode(typed.key);
    return true;
}

void TEdit::keyPressEvent(QKeyEvent *e)
{
    const QList<uint> chars = e->text().toUcs4();
    if (chars.isEmpty() || (chars.size() == 1 && chars[0] == 0x7F)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (chars.size() == 1) {
        if (!typeCharacter(chars[0], true))
            QLineEdit::keyPressEvent(e);
        e->accept();
        return;
    }
    for (uint ch : chars)
        typeCharacter(ch, false);
    e->accept();
}

void TEdit::inputMethodEvent(QInputMethodEvent *e)
{
    if (e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent noPreedit;
    QLineEdit::inputMethodEvent(&noPreedit);
    if (e->replacementLength() > 0) {
        const int from = std::max(0, cursorPosition() + e->replacementStart());
        setSelection(from, e->replacementLength());
        del();
    }
    for (uint ch : e->commitString().toUcs4())
        typeCharacter(ch, false);
    QInputMethodEvent preedit(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&preedit);
    e->accept();
}

} // namespace lunet
