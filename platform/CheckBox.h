// The class library's check box: OnClick runs once for every change of
// Checked, made by the user or by code, and never when the state stays.
#pragma once

#include <QCheckBox>
#include <functional>

namespace lunet {

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget *parent = nullptr);

    bool Checked() const { return isChecked(); }
    void setChecked(bool on) { QCheckBox::setChecked(on); }

    // Runs inside lunet::guard.
    std::function<void()> OnClick;
};

} // namespace lunet
