// The single-line edit of the class library on a QLineEdit.
//
// OnKeyPress gets each typed character as its 8-bit code and may replace it
// or swallow it (Key = 0), also for the characters an input method commits
// (dead keys, compose), one after the other. A character the 8-bit set
// cannot hold (typed, committed, pasted, dropped, or set by the program) goes
// in as its "&#N;" reference; the edit keeps a validator for that, so another
// validator must not be set on it. OnChange runs after every change of the
// text, by the user or the program, and never for a write that changes
// nothing. Hooks run inside lunet::guard.
#pragma once

#include "platform/EditKeys.h"

#include <QLineEdit>
#include <functional>

namespace lunet {

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void setText(const QString &text);

    // The selection: SelStart is its lower end (the caret without one);
    // setting it drops the selection, SelLength extends from it.
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const { return selectedText(); }
    // Replaces the selection; the caret ends behind the new text.
    void setSelText(const QString &text);

    std::function<void()> OnChange;
    std::function<void(char &key)> OnKeyPress;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    // What the user types or an input method commits; typeCode is what an
    // 8-bit code does at the selection.
    editkeys::Typing<TEdit> typing();
    void typeCode(char code);
    void textChangedTo(const QString &text);

    QString lastText_;
};

} // namespace lunet
