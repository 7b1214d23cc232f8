#include "tests/support/FormCheck.h"

#include "platform/Screen.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace lunet::test {
namespace {

QString nameOf(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return name + QLatin1Char(' ') + QLatin1String(w->metaObject()->className());
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString sizeText(const QSize &s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The text's extent, one line per line break.
QSize textExtent(const QWidget *w, const QString &text)
{
    return w->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Where the style draws a button's caption (and picture).
QRect captionArea(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement area = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        area = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        area = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QToolButton *>(button)) {
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        return button->rect().adjusted(frame, frame, -frame, -frame);
    }
    return button->style()->subElementRect(area, &option, button);
}

// The room a control lacks to show its whole text (or its picture), in each
// direction; an empty size when nothing is cut. Qt's size hints pad the text
// beyond what the style draws, so the text is measured against the area it
// is drawn in.
QSize missingRoom(const QWidget *w)
{
    QSize needed;
    QSize room = w->size();
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty())
            return {};
        needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
        const auto *tool = qobject_cast<const QToolButton *>(w);
        const bool iconOnly = tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->icon().isNull();
        if (iconOnly)
            needed = button->iconSize();
        else if (!button->text().isEmpty())
            needed = textExtent(w, button->text());
        if (!iconOnly && !button->icon().isNull() && !qobject_cast<const QToolButton *>(w)) {
            needed.rwidth() += button->iconSize().width() + 4;
            needed.setHeight(std::max(needed.height(), button->iconSize().height()));
        }
        room = captionArea(button).size();
    } else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
        if (group->title().isEmpty())
            return {};
        needed = {textExtent(w, group->title()).width() + 12, 0};
    } else if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
               qobject_cast<const QAbstractSpinBox *>(w)) {
        // These scroll their text: only their height must hold a line.
        needed = {0, w->fontMetrics().height() + 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)};
    } else {
        return {};
    }
    const QSize missing(std::max(0, needed.width() - room.width()), std::max(0, needed.height() - room.height()));
    return missing.isNull() ? QSize() : missing;
}

// A button whose style shows neither a text nor a picture it has.
bool drawsNothing(const QAbstractButton *button)
{
    const bool hasText = !button->text().isEmpty();
    const bool hasIcon = !button->icon().isNull();
    if (const auto *tool = qobject_cast<const QToolButton *>(button)) {
        switch (tool->toolButtonStyle()) {
        case Qt::ToolButtonTextOnly:
            return !hasText;
        case Qt::ToolButtonIconOnly:
            return !hasIcon && !hasText; // Qt shows the text when there is no picture
        default:
            return !hasText && !hasIcon;
        }
    }
    return !hasText && !hasIcon && !qobject_cast<const QLabel *>(button);
}

// A frame that only draws a border around the controls it encloses.
bool isDecoration(const QWidget *w)
{
    return w->metaObject() == &QFrame::staticMetaObject && w->children().isEmpty();
}

void checkControl(const QString &form, QWidget *w, QStringList &faults)
{
    if (const QSize missing = missingRoom(w); missing.isValid())
        faults << QStringLiteral("%1: %2 at %3 lacks %4 to show its text")
                      .arg(form, nameOf(w), rectText(w->geometry()), sizeText(missing));
    if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && drawsNothing(button))
        faults << QStringLiteral("%1: %2 shows nothing").arg(form, nameOf(w));
    if (const auto *label = qobject_cast<const QLabel *>(w);
        label && label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text()))
        faults << QStringLiteral("%1: %2 takes its text \"%3\" for rich text")
                      .arg(form, nameOf(w), label->text());
}

// ---- Glyphs ------------------------------------------------------------------

// A colour's relative luminance, as the accessibility guidelines measure it.
double luminance(QRgb c)
{
    const auto channel = [](int value) {
        const double s = value / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A glyph stands out when a few pixels of its area contrast at least this
// much with the area's most frequent colour. Glyphs lost to the eye measure
// 1.0 (white on white), 1.07 (yellow on near-white) and 1.3 (black on navy);
// the faint glyph of a disabled arrow measures 2.2.
constexpr double kStandingOut = 1.5;
constexpr int kGlyphPixels = 3;

struct GlyphArea {
    const char *what;
    QRect rect; // in the control's coordinates
};

// The inside of a button the style draws: its edges are frame lines.
QRect inside(const QRect &button) { return button.adjusted(1, 1, -1, -1); }

// The pixels of area that stand out from its most frequent colour, and that colour.
std::pair<int, QRgb> pixelsStandingOut(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb dominant = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            dominant = it.key();
            most = it.value();
        }
    int standing = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (contrast(it.key(), dominant) >= kStandingOut)
            standing += it.value();
    return {standing, dominant};
}

// Where a control draws its glyphs: the arrows of spin edits, combo boxes and
// scroll bars, and the picture of a button that shows only a picture.
std::vector<GlyphArea> glyphAreas(const QWidget *w)
{
    QStyle *style = w->style();
    std::vector<GlyphArea> areas;
    const auto button = [&](const char *what, QStyle::ComplexControl control, const QStyleOptionComplex &option,
                            QStyle::SubControl part) {
        areas.push_back({what, inside(style->subControlRect(control, &option, part, w))});
    };
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w)) {
        if (spin->buttonSymbols() == QAbstractSpinBox::NoButtons)
            return areas;
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_All;
        option.buttonSymbols = spin->buttonSymbols();
        option.frame = spin->hasFrame();
        button("up arrow", QStyle::CC_SpinBox, option, QStyle::SC_SpinBoxUp);
        button("down arrow", QStyle::CC_SpinBox, option, QStyle::SC_SpinBoxDown);
    } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.subControls = QStyle::SC_All;
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        button("arrow", QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxArrow);
    } else if (const auto *bar = qobject_cast<const QScrollBar *>(w)) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = bar->invertedAppearance();
        if (bar->orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        button("first arrow", QStyle::CC_ScrollBar, option, QStyle::SC_ScrollBarSubLine);
        button("second arrow", QStyle::CC_ScrollBar, option, QStyle::SC_ScrollBarAddLine);
    } else if (const auto *tool = qobject_cast<const QToolButton *>(w)) {
        // The style fades a disabled button's picture on purpose.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull() && tool->isEnabled()) {
            QRect picture(QPoint(), tool->iconSize().boundedTo(tool->size()));
            picture.moveCenter(tool->rect().center());
            areas.push_back({"picture", picture});
        }
    }
    return areas;
}

// Each glyph area of a control, as drawn into the window's picture.
void checkGlyphs(const QString &form, const QWidget *window, const QImage &picture, const QWidget *w,
                 QStringList &faults)
{
    for (const GlyphArea &area : glyphAreas(w)) {
        const QRect inWindow = area.rect.translated(w->mapTo(window, QPoint())).intersected(picture.rect());
        if (inWindow.isEmpty())
            continue;
        const auto [standing, dominant] = pixelsStandingOut(picture, inWindow);
        if (standing < kGlyphPixels)
            faults << QStringLiteral("%1: %2 draws no %3 at %4 that stands out from its %5 (%6 pixels)")
                          .arg(form, nameOf(w), QLatin1String(area.what), rectText(area.rect),
                               QColor(dominant).name())
                          .arg(standing);
    }
}

// Controls that others lay out inside themselves (a spin edit's line edit, a
// combo box's parts) are the parent's business.
bool ownsItsChildren(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           w->inherits("QAbstractScrollArea") || w->inherits("QMenuBar");
}

// What one check of a window gathers.
struct Check {
    QString form;
    QWidget *window;
    QImage picture; // the window as drawn
    QStringList faults;
};

void checkChildren(Check &check, QWidget *parent)
{
    QList<QWidget *> shown;
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        shown << w;
        checkControl(check.form, w, check.faults);
        checkGlyphs(check.form, check.window, check.picture, w, check.faults);
        if (!ownsItsChildren(w))
            checkChildren(check, w);
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            QWidget *a = shown[i];
            QWidget *b = shown[j];
            const QRect overlap = a->geometry().intersected(b->geometry());
            if (overlap.isEmpty() || isDecoration(a) || isDecoration(b))
                continue;
            check.faults << QStringLiteral("%1: %2 at %3 and %4 at %5 overlap in %6")
                                .arg(check.form, nameOf(a), rectText(a->geometry()), nameOf(b),
                                     rectText(b->geometry()), rectText(overlap));
        }
}

} // namespace

QStringList formFaults(QWidget *window)
{
    Check check{nameOf(window), window, window->grab().toImage().convertToFormat(QImage::Format_RGB32), {}};
    checkChildren(check, window);
    return check.faults;
}

QStringList frameFaults(QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect area = screenArea(frame.center());
    if (area.contains(frame))
        return {};
    return {QStringLiteral("%1: its frame %2 lies outside the screen's work area %3")
                .arg(nameOf(window), rectText(frame), rectText(area))};
}

} // namespace lunet::test
