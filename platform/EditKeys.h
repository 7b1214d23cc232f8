// Key handling shared by the memo and the single-line edit.
//
// Every character the user types or an input method commits goes through the
// control's OnKeyPress hook as its 8-bit code; a character the 8-bit set
// cannot hold goes in as its "&#N;" reference instead. What the code then
// does is each control's own (typeCode); so is the way text goes in place of
// the selection (insertText).
#pragma once

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QList>
#include <QString>
#include <functional>

class QKeySequence;
class QWidget;

namespace lunet::editkeys {

using KeyHook = std::function<void(char &key)>;

// One typed or committed character after the key-press hook: its 8-bit code
// (0 when swallowed), or for a character the set cannot hold, its reference.
struct Typed {
    char key = 0;
    bool replaced = false; // the hook changed the key
    QString reference;
};
Typed filter(char32_t ch, const KeyHook &hook);

// Whether an enabled action of the widget's window holds the key, so that the
// key goes to the action (the menu wins over the focused editor).
bool windowActionHolds(const QWidget *widget, const QKeySequence &key);

// For a control's event(): true when e is a shortcut override for a key that
// an action of the window holds; the event is then ignored, so the action
// gets the key.
bool leaveToWindow(const QWidget *widget, QEvent *e);

// Groups the characters of one key press or commit; NoStep puts each in on
// its own.
struct NoStep {
    template <class Control>
    explicit NoStep(Control &) {}
};

// The typing of one control. Control has OnKeyPress and isReadOnly(); Step is
// built from the control around several characters that come at once.
template <class Control, class Step = NoStep>
class Typing {
public:
    using InsertText = std::function<void(const QString &text)>;
    using TypeCode = std::function<void(char code)>;

    Typing(Control &control, InsertText insertText, TypeCode typeCode)
        : control_(control), insertText_(std::move(insertText)), typeCode_(std::move(typeCode))
    {
    }

    // One character through the hook. Returns false when the key goes on to
    // the Qt control unchanged (mayPassOn, and the hook left it as it was).
    // Nothing goes into a read-only control.
    bool typeCharacter(char32_t ch, bool mayPassOn) const
    {
        const Typed typed = filter(ch, control_.OnKeyPress);
        if (!typed.reference.isEmpty()) {
            if (!control_.isReadOnly())
                insertText_(typed.reference);
            return true;
        }
        if (typed.key == 0)
            return true;
        if (mayPassOn && !typed.replaced)
            return false;
        if (!control_.isReadOnly())
            typeCode_(typed.key);
        return true;
    }

    // A key press; qtKeyPress is the Qt control's own handling, which gets
    // the keys that make no character. Delete makes none on the original
    // platform.
    void keyPress(QKeyEvent *e, const std::function<void(QKeyEvent *)> &qtKeyPress) const
    {
        const QList<uint> chars = e->text().toUcs4();
        if (chars.isEmpty() || (chars.size() == 1 && chars[0] == 0x7F)) {
            qtKeyPress(e);
            return;
        }
        if (chars.size() == 1) {
            if (!typeCharacter(chars[0], true))
                qtKeyPress(e);
        } else {
            Step step(control_);
            for (uint ch : chars)
                typeCharacter(ch, false);
        }
        e->accept();
    }

    // An input method's event; qtInputMethod is the Qt control's own
    // handling, which shows the preedit. A commit drops the preedit, removes
    // the text it replaces (removeAtCaret(offset, length), offset from the
    // caret), and types its characters one after the other. Returns whether
    // the event committed text.
    bool inputMethod(QInputMethodEvent *e,
                     const std::function<void(QInputMethodEvent *)> &qtInputMethod,
                     const std::function<void(int offset, int length)> &removeAtCaret) const
    {
        if (e->commitString().isEmpty()) {
            qtInputMethod(e);
            return false;
        }
        {
            Step step(control_);
            QInputMethodEvent noPreedit;
            qtInputMethod(&noPreedit);
            if (e->replacementLength() > 0)
                removeAtCaret(e->replacementStart(), e->replacementLength());
            for (uint ch : e->commitString().toUcs4())
                typeCharacter(ch, false);
            QInputMethodEvent preedit(e->preeditString(), e->attributes());
            qtInputMethod(&preedit);
        }
        e->accept();
        return true;
    }

private:
    Control &control_;
    InsertText insertText_;
    TypeCode typeCode_;
};

} // namespace lunet::editkeys
