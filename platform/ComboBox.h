// A combo box whose change events come from the user only: filling or
// setting it by code raises none. Refilling the items keeps an editable
// box's text, which is what the user typed, exactly: completion and the
// match on leaving the box respect letter case.
#pragma once

#include <QComboBox>
#include <functional>

namespace lunet {

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);

    QString Text() const { return currentText(); }
    // Sets the text by code (no change event).
    void setText(const QString &text);
    // Replaces the items by code (no change event).
    void setItems(const QStringList &items);

    // The user typed into the box or picked an item.
    std::function<void()> OnChange;
    // The user picked an item from the list.
    std::function<void()> OnSelect;
    // The user pressed Enter in the box.
    std::function<void()> OnEnter;
    std::function<void()> OnDblClick;
    // The list is about to open: the handler may refill the items.
    std::function<void()> OnDropDown;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fire(const std::function<void()> &handler);
    bool byCode_ = false;
};

} // namespace lunet
