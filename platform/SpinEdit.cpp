/*
 * The text of the line edit is the only record of the number: Value parses it at each call, and
 * the arrows, setValue and the loss of focus write back through setText. A change of text by
 * whichever way therefore reaches OnChange through the one textChanged connection. Bounds apply
 * when the number is read or set, not to the text while it is being typed.
 */
#include "platform/SpinEdit.h"

#include "platform/Guard.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <limits>

namespace lunet {

TSpinEdit::TSpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    keepArrowColour();
    setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            guard(OnChange);
    });
}

std::optional<int> TSpinEdit::parse(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok, 10);
    // The 64-bit value lets a number just past the int range be seen and refused: 2147483648
    // converts but gives nullopt, so Value reads it as min_.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// std::clamp needs its low bound at or below its high one, so a max_ below min_ counts as min_:
// with 5 and 0, every value becomes 5.
int TSpinEdit::clamped(int value) const { return bounded() ? std::clamp(value, min_, std::max(min_, max_)) : value; }

int TSpinEdit::Value() const
{
    const std::optional<int> value = parse(text());
    return value ? clamped(*value) : min_;
}

void TSpinEdit::setValue(int value) { setText(QString::number(clamped(value))); }

void TSpinEdit::setText(const QString &text) { lineEdit()->setText(text); }

QValidator::State TSpinEdit::validate(QString &, int &) const { return QValidator::Acceptable; }

void TSpinEdit::stepBy(int steps)
{
    // Added in 64 bits, since a step up from 2147483647 would overflow an int.
    const qlonglong next = qlonglong(Value()) + steps;
    setValue(int(std::clamp<qlonglong>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    if (!bounded())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (Value() < max_)
        enabled |= StepUpEnabled;
    if (Value() > min_)
        enabled |= StepDownEnabled;
    return enabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusOutEvent(event);
    const std::optional<int> value = parse(text());
    // Text is rewritten only when out of bounds, so "007" within them stays as typed.
    if (value && clamped(*value) != *value)
        setValue(*value);
}

void TSpinEdit::changeEvent(QEvent *event)
{
    QAbstractSpinBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepArrowColour();
}

// The style draws the arrows in the window-text colour, which a coloured
// panel hands on to its controls (white or yellow on navy, say), while the
// arrows stand on the spin buttons' face.
void TSpinEdit::keepArrowColour()
{
    QPalette p = palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor arrow = p.color(group, QPalette::ButtonText);
        if (p.color(group, QPalette::WindowText) != arrow) {
            p.setColor(group, QPalette::WindowText, arrow);
            changed = true;
        }
    }
    if (changed)
        setPalette(p); // the change event that follows finds nothing to do
}

} // namespace lunet
