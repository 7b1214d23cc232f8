/*
 * Adapts QListWidget to the class library's names and runs OnClick only for selection changes that
 * come from user events. The press, move and key handlers pass through byUser, which compares
 * ItemIndex() before and after Qt's handling; setItemIndex and the other setters bypass it.
 */
#include "platform/ListBox.h"

#include "platform/Guard.h"

#include <QMouseEvent>

namespace lunet {

TListBox::TListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setUniformItemSizes(true);
}

QString TListBox::Strings(int i) const
{
    const QListWidgetItem *it = item(i);
    return it ? it->text() : QString();
}

QStringList TListBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(item(i)->text());
    return items;
}

void TListBox::setItems(const QStringList &items)
{
    clear();
    addItems(items);
}

void TListBox::Add(const QString &text) { addItem(text); }

void TListBox::Clear() { clear(); }

int TListBox::IndexOf(const QString &text) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == text)
            return i;
    return -1;
}

int TListBox::ItemIndex() const
{
    // Read from the selection, not currentRow(), because clearSelection() leaves the current row
    // in place.
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void TListBox::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

template <class Handle> void TListBox::byUser(Handle handle)
{
    // Comparing rows means that a click on the row already selected (2 before, 2 after) runs
    // nothing, while moving from 2 to 3 runs OnClick once.
    const int before = ItemIndex();
    handle();
    if (ItemIndex() != before && OnClick)
        guard(OnClick);
}

void TListBox::mousePressEvent(QMouseEvent *event)
{
    byUser([&] { QListWidget::mousePressEvent(event); });
}

void TListBox::mouseMoveEvent(QMouseEvent *event)
{
    byUser([&] { QListWidget::mouseMoveEvent(event); });
}

void TListBox::keyPressEvent(QKeyEvent *event)
{
    byUser([&] { QListWidget::keyPressEvent(event); });
}

void TListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Not wrapped in byUser, so a double click runs OnDblClick without an OnClick of its own.
    QListWidget::mouseDoubleClickEvent(event);
    if (itemAt(event->position().toPoint()) && OnDblClick)
        guard(OnDblClick);
}

} // namespace lunet
