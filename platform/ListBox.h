// The class library's list box: a single column of whole-line items, one
// selected at most. Items are the program's 8-bit texts, shown whole (never
// elided); a line too long for the box is clipped.
//
// Hooks run inside lunet::guard:
// - OnClick after the user changed the selection (mouse or keys); a change
//   made by code (setItemIndex, Clear, setItems) never runs it;
// - OnDblClick on a double click over an item (which the first press has
//   selected); one over the empty area below the items runs nothing.
#pragma once

#include <QListWidget>
#include <QStringList>
#include <functional>

namespace lunet {

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent = nullptr);

    int Count() const { return count(); }
    // Item i's text, empty for no such item.
    QString Strings(int i) const;
    QStringList Items() const;
    // Replaces every item; nothing stays selected.
    void setItems(const QStringList &items);
    void Add(const QString &text);
    void Clear();
    // The first item that equals text whole, or -1.
    int IndexOf(const QString &text) const;

    // The selected item, -1 for none; setting -1 deselects.
    int ItemIndex() const;
    void setItemIndex(int index);

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Runs the control's own handling of a user event, then OnClick when the
    // selection moved.
    template <class Handle> void byUser(Handle handle);
};

} // namespace lunet
