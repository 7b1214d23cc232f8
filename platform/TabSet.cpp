/*
 * Adds a veto to a tab bar whose index has already moved when currentChanged arrives. shown_ holds
 * the last accepted index, and a refusal, or a guard that returns false, moves the bar back to it.
 */
#include "platform/TabSet.h"

#include "platform/Guard.h"

#include <QProxyStyle>
#include <QSignalBlocker>

namespace lunet {

namespace {

// Tabs as narrow as the class library's: the text and a small margin.
class CompactTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

TTabSet::TTabSet(QWidget *parent) : QTabBar(parent)
{
    auto *style = new CompactTabs;
    // setStyle takes no ownership, so the parent deletes the style.
    style->setParent(this);
    setStyle(style);
    setShape(QTabBar::RoundedSouth);
    setDrawBase(false);
    setExpanding(false);
    connect(this, &QTabBar::currentChanged, this, [this](int index) { changed(index); });
}

QStringList TTabSet::Tabs() const
{
    QStringList tabs;
    for (int i = 0; i < count(); ++i)
        tabs << tabText(i);
    return tabs;
}

void TTabSet::setTabs(const QStringList &tabs)
{
    // Removing and adding tabs moves the current index, which would otherwise run OnChange for
    // each step.
    const QSignalBlocker quiet(this);
    while (count() > 0)
        removeTab(0);
    for (const QString &tab : tabs)
        addTab(tab);
    shown_ = currentIndex();
}

void TTabSet::changed(int index)
{
    bool allow = true;
    if (OnChange && !guard([&] { OnChange(index, allow); }))
        allow = false;
    if (allow) {
        shown_ = index;
        return;
    }
    // Moving back unblocked would ask OnChange about the old tab.
    const QSignalBlocker quiet(this);
    setCurrentIndex(shown_);
}

} // namespace lunet
