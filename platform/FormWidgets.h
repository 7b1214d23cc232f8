// The controls that a page's forms put on the viewer's paint panel: one Qt
// widget per control, created hidden, moved and shown by their owner only.
//
// Every control has a focus home (its viewer): when the control that holds the
// focus is hidden or freed, the focus goes home, never along Qt's tab chain
// into a neighbouring window. Width and Height are the outer size; the kinds
// with a frame tell the outer size for the area inside the frame (and the
// scroll bars) before any control of the kind exists. Every size is held to
// 0..32767. Each control keeps its own cursor, whatever its parent shows.
// Hooks run inside lunet::guard.
#pragma once

#include "platform/Edit.h"
#include "platform/Memo.h"
#include "platform/Panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <functional>

namespace lunet {

// The widget that Tab moves the focus to for a control: the control itself,
// or the first of its own widgets that takes the focus (a radio's button);
// null when none does.
QWidget *FocusTarget(QWidget *control);

// The share of every form widget.
class TFormWidget {
public:
    TFormWidget(QWidget &self, QWidget *focusHome);
    TFormWidget(const TFormWidget &) = delete;
    TFormWidget &operator=(const TFormWidget &) = delete;

    int Width() const { return self_.width(); }
    int Height() const { return self_.height(); }
    void SetSize(int width, int height);
    // Hides the control; the focus goes home first when the control has it.
    void HideControl();
    // Moves the control to (left, top) and shows it; true when that changed anything.
    bool PlaceControl(int left, int top);
    // Frees the control: at once, or, when one of its own hooks is running,
    // hidden and detached at once and deleted once the hook is over.
    static void Free(TFormWidget *widget);

    QWidget &Widget() { return self_; }

protected:
    ~TFormWidget() = default;
    bool Freed() const { return freed_; }
    // Runs a hook inside the guard. A control freed by a hook runs no more hooks.
    void RunHook(const std::function<void()> &hook);

private:
    void SendFocusHome();

    QWidget &self_;
    QPointer<QWidget> focusHome_;
    int running_ = 0;
    bool freed_ = false;
};

// A single-line field: a 1-pixel frame and no margins, so that a text fits
// in its height + 3.
class TFormEdit : public TEdit, public TFormWidget {
    Q_OBJECT
public:
    TFormEdit(QWidget *parent, QWidget *focusHome);

    // Limits what the user types; 0 or less is no limit. Text set by the
    // program is never cut.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }
    // Shows every character as "*".
    void SetPassword(bool on);

    // Return and keypad Enter reach it as 13; the edit goes on handling the key.
    std::function<void(int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void limitTyping(const QString &text);

    int maxLength_ = 0;
    QString accepted_;
};

// A push button whose caption shows as written ("&" makes no mnemonic).
class TFormButton : public QPushButton, public TFormWidget {
    Q_OBJECT
public:
    TFormButton(QWidget *parent, QWidget *focusHome);
    void SetCaption(const QString &caption);
    QString Caption() const { return caption_; }
    // A click by the user.
    std::function<void()> OnClick;

private:
    QString caption_;
};

// A check box without caption whose indicator fills it.
class TFormCheckBox : public QCheckBox, public TFormWidget {
    Q_OBJECT
public:
    TFormCheckBox(QWidget *parent, QWidget *focusHome);

protected:
    void paintEvent(QPaintEvent *e) override;
    bool hitButton(const QPoint &pos) const override;
};

class TFormRadio;

// The button inside a radio panel: not exclusive, so the program can clear it
// and Qt's grouping by parent never applies.
class TFormRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TFormRadioButton(TFormRadio &owner);

protected:
    void paintEvent(QPaintEvent *e) override;
    bool hitButton(const QPoint &pos) const override;
};

// A frameless panel in its parent's colour holding a radio button at its origin.
class TFormRadio : public TPanel, public TFormWidget {
    Q_OBJECT
public:
    TFormRadio(QWidget *parent, QWidget *focusHome, TColor color);

    bool Checked() const { return button_->isChecked(); }
    // Runs no hook.
    void SetChecked(bool on) { button_->setChecked(on); }
    void RepaintButton() { button_->update(); }
    QRadioButton *Button() const { return button_; }

    // A click by the user (mouse or Space): the button is checked then,
    // even when it was checked already.
    std::function<void()> OnClick;

private:
    friend class TFormRadioButton;
    void userClicked();

    TFormRadioButton *button_;
};

// A list whose rows are exactly ItemHeight tall. Filling it fires nothing.
class TFormListBox : public QListWidget, public TFormWidget {
    Q_OBJECT
public:
    TFormListBox(QWidget *parent, QWidget *focusHome);

    // Extended selection when on; otherwise one current item, or none.
    void SetMultiSelect(bool on);
    bool MultiSelect() const { return selectionMode() == ExtendedSelection; }
    void SetItemHeight(int height);
    void SetItems(const QStringList &items);
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    // The current item, -1 for none; setting it selects nothing in a
    // multi-select list.
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);
    // The outer size of a list whose area inside the frame is width x height,
    // with the scroll bar beside that area when its rows do not fit.
    static QSize OuterSize(int width, int height, bool scrolls);

private:
    class RowDelegate;
    RowDelegate *rows_;
};

// A drop-down list whose text cannot be typed. Filling it fires nothing.
class TFormComboBox : public QComboBox, public TFormWidget {
    Q_OBJECT
public:
    TFormComboBox(QWidget *parent, QWidget *focusHome);
    void SetItems(const QStringList &items);
    // The height the platform gives a drop-down list in font; its width is
    // the width asked for.
    static int PlatformHeight(const QFont &font);
};

// A text area: no wrapping and both scroll bars always shown.
class TFormMemo : public TMemo, public TFormWidget {
    Q_OBJECT
public:
    TFormMemo(QWidget *parent, QWidget *focusHome);
    // The logical lines; an empty line after a final break is not one.
    QStringList LineTexts() const;
    // Puts the lines in and the caret at the start.
    void SetLineTexts(const QStringList &lines);
    // The outer size of a text area whose area inside the frame and both
    // scroll bars is width x height.
    static QSize OuterSize(int width, int height);
};

} // namespace lunet
