// The class library's button with a kind, and the keys that press buttons on
// any window, dialog or not:
// - Enter presses the focused button, otherwise the window's Default button
//   (a multi-line edit keeps its Enter);
// - Esc presses the window's Cancel button (a window without one ignores it).
// The window sees these keys before its focused control does, as a dialog
// does.
// A close-kind button closes its window and runs no handler of its own. OK
// and Cancel kinds run OnClick, then set their window's modal result, also
// when OnClick failed. OnClick runs inside lunet::guard.
#pragma once

#include <QPushButton>
#include <functional>

namespace lunet {

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkClose };

class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget *parent = nullptr);

    TBitBtnKind Kind() const { return kind_; }
    // OK is a Default button with result mrOk, Cancel a Cancel button with
    // result mrCancel.
    void setKind(TBitBtnKind kind);

    bool Default() const { return default_; }
    void setDefault(bool on) { default_ = on; }
    bool Cancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }
    int ModalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }

    void Click() { click(); }

    std::function<void()> OnClick;

private:
    void clicked();

    TBitBtnKind kind_ = bkCustom;
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
};

} // namespace lunet
