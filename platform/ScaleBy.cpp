#include "platform/ScaleBy.h"

#include "platform/AlignManager.h"
#include "platform/Gdi.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace lunet {
namespace {

const char compositeProperty[] = "lunetComposite";

bool isComposite(const QWidget *w)
{
    return w->property(compositeProperty).toBool() || qobject_cast<const QAbstractScrollArea *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The font's size in pixels; a point size counts at 96 pixels per inch.
int pixelSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96 / 72);
}

struct Control {
    QWidget *widget;
    QRect bounds;
    QSize minimum;
    QSize maximum;
};

struct Font {
    QWidget *widget;
    int pixels;
};

struct Walk {
    std::vector<Control> controls;
    std::vector<Font> fonts;
    std::vector<QWidget *> containers;

    void font(QWidget *w)
    {
        if (w->testAttribute(Qt::WA_SetFont))
            fonts.push_back({w, pixelSize(w->font())});
    }

    // The controls inside container; placed says whether container's own
    // bounds are the form's to scale.
    void inside(QWidget *container)
    {
        // A layout would place the controls again and undo the scaling; a
        // notebook's own layout only makes its pages fill it, as they do.
        Q_ASSERT_X(!container->layout() || qobject_cast<QStackedWidget *>(container), "scaleBy",
                   "a scaled window holds a layout");
        containers.push_back(container);
        for (QObject *child : container->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w->isWindow())
                continue;
            controls.push_back({w, w->geometry(), w->minimumSize(), w->maximumSize()});
            font(w);
            if (!isComposite(w))
                inside(w);
        }
    }
};

int scaled(int value, int m, int d) { return MulDiv(value, m, d); }

int lineSpacing(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return QFontMetrics(font).lineSpacing();
}

// A font takes no more than its share of the scale, in size and in line
// height: rounded up, or with whole-pixel line heights that grow faster than
// the scale, a text that filled its control at design would run past it.
int scaledFontPixels(const QFont &font, int pixels, int m, int d)
{
    const int room = int(qint64(lineSpacing(font, pixels)) * m / d);
    int size = std::max(1, int(qint64(pixels) * m / d));
    while (size > 1 && lineSpacing(font, size) > room)
        --size;
    return size;
}

// A minimum or maximum scales with its control; a fixed side takes the new extent.
void scaleLimits(QWidget *w, const Control &c, const QSize &size, int m, int d)
{
    const auto limit = [&](int value, int unbounded) {
        return value == unbounded ? value : scaled(value, m, d);
    };
    const bool fixedW = c.minimum.width() == c.maximum.width();
    const bool fixedH = c.minimum.height() == c.maximum.height();
    w->setMinimumSize(fixedW ? size.width() : limit(c.minimum.width(), 0),
                      fixedH ? size.height() : limit(c.minimum.height(), 0));
    w->setMaximumSize(fixedW ? size.width() : limit(c.maximum.width(), QWIDGETSIZE_MAX),
                      fixedH ? size.height() : limit(c.maximum.height(), QWIDGETSIZE_MAX));
}

// A table's rows and columns scale with it, as the class library's grids do:
// each row's height, and each column's right edge, through MulDiv.
void scaleCells(QTableView *table, int m, int d)
{
    QHeaderView *rows = table->verticalHeader();
    std::vector<int> heights;
    for (int r = 0; r < rows->count(); ++r)
        heights.push_back(rows->sectionSize(r));
    rows->setDefaultSectionSize(std::max(1, scaled(rows->defaultSectionSize(), m, d)));
    for (int r = 0; r < rows->count(); ++r)
        rows->resizeSection(r, std::max(1, scaled(heights[r], m, d)));
    QHeaderView *cols = table->horizontalHeader();
    int designRight = 0;
    int right = 0;
    for (int c = 0; c < cols->count(); ++c) {
        designRight += cols->sectionSize(c);
        const int scaledRight = scaled(designRight, m, d);
        cols->resizeSection(c, std::max(1, scaledRight - right));
        right = scaledRight;
    }
}

} // namespace

void markComposite(QWidget *control) { control->setProperty(compositeProperty, true); }

void scaleBy(QWidget *root, int m, int d)
{
    if (m == d || d == 0)
        return;
    Walk walk;
    walk.font(root);
    if (auto *window = qobject_cast<QMainWindow *>(root)) {
        // The menu bar is part of the frame: it keeps the font it has now.
        if (QWidget *menu = window->menuWidget()) {
            QFont font = menu->font();
            font.setPixelSize(pixelSize(font));
            menu->setFont(font);
        }
        if (QWidget *central = window->centralWidget()) {
            walk.font(central);
            walk.inside(central);
        }
    } else {
        walk.inside(root);
    }
    // Sizes are all read before any is changed, so a control that takes its
    // parent's font is never scaled twice.
    for (const Font &f : walk.fonts) {
        QFont font = f.widget->font();
        font.setPixelSize(scaledFontPixels(font, f.pixels, m, d));
        f.widget->setFont(font);
    }
    for (const Control &c : walk.controls) {
        const int left = scaled(c.bounds.left(), m, d);
        const int top = scaled(c.bounds.top(), m, d);
        const QSize size(scaled(c.bounds.left() + c.bounds.width(), m, d) - left,
                         scaled(c.bounds.top() + c.bounds.height(), m, d) - top);
        scaleLimits(c.widget, c, size, m, d);
        c.widget->setGeometry(left, top, size.width(), size.height());
        if (auto *table = qobject_cast<QTableView *>(c.widget))
            scaleCells(table, m, d);
    }
    for (QWidget *container : walk.containers)
        for (TAlignManager *align : container->findChildren<TAlignManager *>(Qt::FindDirectChildrenOnly))
            align->realign();
}

} // namespace lunet
