#include "tests/support/FormCheck.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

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

// Controls that others lay out inside themselves (a spin edit's line edit, a
// combo box's parts) are the parent's business.
bool ownsItsChildren(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           w->inherits("QAbstractScrollArea") || w->inherits("QMenuBar");
}

void checkChildren(const QString &form, QWidget *parent, QStringList &faults)
{
    QList<QWidget *> shown;
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        shown << w;
        checkControl(form, w, faults);
        if (!ownsItsChildren(w))
            checkChildren(form, w, faults);
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            QWidget *a = shown[i];
            QWidget *b = shown[j];
            const QRect overlap = a->geometry().intersected(b->geometry());
            if (overlap.isEmpty() || isDecoration(a) || isDecoration(b))
                continue;
            faults << QStringLiteral("%1: %2 at %3 and %4 at %5 overlap in %6")
                          .arg(form, nameOf(a), rectText(a->geometry()), nameOf(b),
                               rectText(b->geometry()), rectText(overlap));
        }
}

} // namespace

QStringList formFaults(QWidget *window)
{
    QStringList faults;
    checkChildren(nameOf(window), window, faults);
    return faults;
}

} // namespace lunet::test
