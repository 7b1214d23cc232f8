// The class library's spin edit: an edit with up and down arrows.
//
// The text is free. Value reads it as a 32-bit whole number (blanks around
// it, an optional sign, decimal digits); any other text, an overflow
// included, reads as MinValue. MinValue = MaxValue = 0 means no bounds;
// otherwise Value is always within them, the text is clamped when the edit
// loses the focus (a text that is no number stays as typed) and when Value
// is set, and the arrows step by 1 up to the bounds.
//
// The arrows are drawn in the colour of a button's text, whatever text
// colour the edit takes from the panel it stands on.
#pragma once

#include <QAbstractSpinBox>
#include <functional>
#include <optional>

namespace lunet {

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    int Value() const;
    void setValue(int value);
    int MinValue() const { return min_; }
    void setMinValue(int value) { min_ = value; }
    int MaxValue() const { return max_; }
    void setMaxValue(int value) { max_ = value; }

    QString Text() const { return text(); }
    void setText(const QString &text);

    bool bounded() const { return min_ != 0 || max_ != 0; }

    // The whole number a text stands for, when it stands for one.
    static std::optional<int> parse(const QString &text);

    // Runs (inside lunet::guard) after every change of the text: typing, the
    // arrows, or the program.
    std::function<void()> OnChange;

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override {}

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int clamped(int value) const;
    void keepArrowColour();

    int min_ = 0;
    int max_ = 0;
};

} // namespace lunet
