#include "platform/ComboBox.h"

#include "platform/Edit.h"
#include "platform/Guard.h"

#include <QCompleter>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace lunet {

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::textActivated, this, [this](const QString &) {
        fire(OnSelect);
        fire(OnChange);
    });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString &) {
        // Picking an item also rewrites the edit field, but with its modified flag off, so
        // OnChange runs once for a pick, from textActivated.
        if (!byCode_ && lineEdit() && lineEdit()->isModified())
            fire(OnChange);
    });
}

void TComboBox::fire(const std::function<void()> &handler)
{
    if (handler && !byCode_)
        guard(handler);
}

void TComboBox::setText(const QString &text)
{
    byCode_ = true;
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text));
    byCode_ = false;
}

void TComboBox::setItems(const QStringList &items)
{
    byCode_ = true;
    // Read before clear(), which also empties the edit field.
    const QString text = currentText();
    clear();
    addItems(items);
    if (isEditable())
        setEditText(text);
    byCode_ = false;
}

TEdit *TComboBox::EditField()
{
    auto *edit = qobject_cast<TEdit *>(lineEdit());
    if (!edit) {
        const QString text = currentText();
        edit = new TEdit(this);
        setLineEdit(edit);
        byCode_ = true;
        setEditText(text);
        byCode_ = false;
        edit->installEventFilter(this);
    }
    return edit;
}

void TComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    fire(OnFocusEnter);
}

void TComboBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (!PopupMenu) {
        QComboBox::contextMenuEvent(event);
        return;
    }
    PopupMenu->popup(event->globalPos());
    event->accept();
}

void TComboBox::showPopup()
{
    fire(OnDropDown);
    QComboBox::showPopup();
}

void TComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        fire(OnEnter);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TComboBox::showEvent(QShowEvent *event)
{
    // The edit field exists once the box is editable; it takes the double clicks.
    if (lineEdit())
        lineEdit()->installEventFilter(this);
    // The text is read as typed: "None" is neither completed to nor replaced
    // by the item "none" when the field is left.
    if (completer())
        completer()->setCaseSensitivity(Qt::CaseSensitive);
    QComboBox::showEvent(event);
}

void TComboBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QComboBox::mouseDoubleClickEvent(event);
    fire(OnDblClick);
}

bool TComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // The edit field inside the box takes the double clicks.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick)
        fire(OnDblClick);
    // A right click into the edit field opens the box's own menu.
    if (watched == lineEdit() && event->type() == QEvent::ContextMenu && PopupMenu) {
        PopupMenu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace lunet
