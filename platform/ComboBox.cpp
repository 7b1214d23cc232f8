#include "platform/ComboBox.h"

#include "platform/Guard.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace lunet {

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::textActivated, this, [this](const QString &) {
        fire(OnSelect);
        fire(OnChange);
    });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString &) {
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
    const QString text = currentText();
    clear();
    addItems(items);
    if (isEditable())
        setEditText(text);
    byCode_ = false;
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
    return QComboBox::eventFilter(watched, event);
}

} // namespace lunet
