/*
 * Builds the font form from the kept FontChoice, runs it through the user seam and stores the
 * answer only when it is a real choice. FontForm lives for one run and works on its own controls,
 * so Cancel leaves font_ untouched. Real and scripted answers come back as the same type and pass
 * through the same checks in Execute.
 */
#include "platform/FontDialog.h"

#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QIntValidator>
#include <QPixmap>
#include <QPushButton>

namespace lunet {

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Its order is the order of the colour list.
const std::array<NamedColor, 16> &fontDialogColors()
{
    static const std::array<NamedColor, 16> colors = {{
        {"Black", clBlack}, {"Maroon", clMaroon}, {"Green", clGreen}, {"Olive", clOlive},
        {"Navy", clNavy}, {"Purple", clPurple}, {"Teal", clTeal}, {"Gray", clGray},
        {"Silver", clSilver}, {"Red", clRed}, {"Lime", clLime}, {"Yellow", clYellow},
        {"Blue", clBlue}, {"Fuchsia", clFuchsia}, {"Aqua", clAqua}, {"White", clWhite},
    }};
    return colors;
}

namespace {

QIcon swatch(TColor color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(toQColor(color));
    return QIcon(pixmap);
}

// The dialog's controls carry object names so that they can be found.
class FontForm : public QDialog {
public:
    FontForm(QWidget *owner, const FontChoice &font) : QDialog(owner)
    {
        setWindowTitle(QStringLiteral("Font"));
        face_ = new QComboBox(this);
        face_->setObjectName(QStringLiteral("Face"));
        face_->addItems(QFontDatabase::families());
        // A face that is not installed is added to the list. Without it setCurrentText would find
        // no entry to select, and pressing OK would replace the name with another face.
        if (!font.name.isEmpty() && face_->findText(font.name) < 0)
            face_->addItem(font.name);
        face_->setCurrentText(font.name);

        size_ = new QComboBox(this);
        size_->setObjectName(QStringLiteral("Size"));
        // Editable, so a size outside the list, such as 13, can be both shown and typed.
        size_->setEditable(true);
        for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            size_->addItem(QString::number(points));
        // The validator still lets unfinished text stand, such as an empty field, which is why
        // size() checks the text again.
        size_->setValidator(new QIntValidator(TFontDialog::MinSize, TFontDialog::MaxSize, size_));
        size_->setCurrentText(QString::number(font.size));

        bold_ = check(QStringLiteral("Bold"), font.bold);
        italic_ = check(QStringLiteral("Italic"), font.italic);
        underline_ = check(QStringLiteral("Underline"), font.underline);
        strikeOut_ = check(QStringLiteral("StrikeOut"), font.strikeOut);

        color_ = new QComboBox(this);
        color_->setObjectName(QStringLiteral("Color"));
        for (const NamedColor &c : fontDialogColors())
            color_->addItem(swatch(c.color), QString::fromLatin1(c.name), c.color);
        // A colour outside the sixteen gets an entry of its own, so that OK without a new pick
        // returns it unchanged.
        if (color_->findData(font.color) < 0)
            color_->addItem(swatch(font.color), QStringLiteral("Custom"), font.color);
        color_->setCurrentIndex(color_->findData(font.color));

        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // OK only for a whole number of points in range.
        QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
        connect(size_, &QComboBox::editTextChanged, ok, [this, ok] { ok->setEnabled(size() > 0); });

        // Each text label becomes the buddy of its field, so the letter after "&" moves the focus
        // there.
        auto *form = new QFormLayout(this);
        form->addRow(QStringLiteral("&Font:"), face_);
        form->addRow(QStringLiteral("&Size:"), size_);
        form->addRow(QStringLiteral("Effects:"), bold_);
        for (QCheckBox *box : {italic_, underline_, strikeOut_})
            form->addRow(QString(), box);
        form->addRow(QStringLiteral("&Color:"), color_);
        form->addRow(buttons);
    }

    // The size typed or picked, 0 when it is not a whole number in range.
    int size() const
    {
        // "12" gives 12, while "12.5", an empty field and "1000" give 0.
        bool ok = false;
        const int points = size_->currentText().toInt(&ok);
        return ok && points >= TFontDialog::MinSize && points <= TFontDialog::MaxSize ? points : 0;
    }

    FontChoice choice() const
    {
        // The values stand in the order of FontChoice's fields; a change of order there has to be
        // followed here.
        return {face_->currentText(),      size(),
                bold_->isChecked(),        italic_->isChecked(),
                underline_->isChecked(),   strikeOut_->isChecked(),
                color_->currentData().value<TColor>()};
    }

private:
    QCheckBox *check(const QString &name, bool on)
    {
        // StrikeOut takes "k" as its shortcut letter because "S" already belongs to the Size
        // label. The object name stays free of the "&".
        auto *box = new QCheckBox(name == QLatin1String("StrikeOut") ? QStringLiteral("Stri&keout")
                                                                      : QLatin1Char('&') + name,
                                  this);
        box->setObjectName(name);
        box->setChecked(on);
        return box;
    }

    QComboBox *face_;
    QComboBox *size_;
    QCheckBox *bold_, *italic_, *underline_, *strikeOut_;
    QComboBox *color_;
};

} // namespace

bool TFontDialog::Execute()
{
    // The prompt names no window, since the form is created only inside the callback.
    const Prompt prompt{QStringLiteral("font"), QStringLiteral("Font")};
    const QVariant answer = UserSeam::askAndComeBack(prompt, [this]() -> QVariant {
        FontForm form(owner_, font_);
        // An accepted form whose size is not valid counts as Cancel, so a 0 from size() does not
        // reach font_.
        if (form.exec() != QDialog::Accepted || form.size() == 0)
            return QVariant();
        return QVariant::fromValue(form.choice());
    });
    // A scripted answer of a type that cannot become a FontChoice is treated like Cancel.
    if (!answer.isValid() || !answer.canConvert<FontChoice>())
        return false;
    font_ = answer.value<FontChoice>();
    // Matters for scripted answers, which bypass the form's own check: 0 becomes 1 and 5000
    // becomes 999.
    font_.size = std::clamp(font_.size, MinSize, MaxSize);
    return true;
}

} // namespace lunet
