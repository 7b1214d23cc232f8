// A combo box whose change events come from the user only: filling or
// setting it by code raises none. Refilling the items keeps an editable
// box's text, which is what the user typed, exactly: completion and the
// match on leaving the box respect letter case. OnFocusEnter runs when the
// box gets the focus; a right click opens PopupMenu, when set.
#pragma once

#include <QComboBox>
#include <functional>

class QMenu;

namespace lunet {

class TEdit;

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
    std::function<void()> OnFocusEnter;
    QMenu *PopupMenu = nullptr;

    // Makes the box editable with the class library's edit as its field
    // (8-bit text, the key hook OnKeyPress) and answers that edit.
    TEdit *EditField();

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void fire(const std::function<void()> &handler);
    bool byCode_ = false;
};

} // namespace lunet
