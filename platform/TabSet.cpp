#include "platform/TabSet.h"

#include "platform/Guard.h"

namespace lunet {

TTabSet::TTabSet(QWidget *parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setDrawBase(false);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (!byCode_)
            userChose(index);
    });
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
    byCode_ = true;
    while (count() > 0)
        removeTab(0);
    for (const QString &tab : tabs)
        addTab(tab);
    index_ = tabs.isEmpty() ? -1 : 0;
    setCurrentIndex(index_);
    byCode_ = false;
}

void TTabSet::setTabIndex(int index)
{
    if (index == index_ || index < 0 || index >= count())
        return;
    bool allow = true;
    if (OnChange && !guard([&] { OnChange(index, allow); }))
        allow = false;
    if (allow)
        index_ = index;
    byCode_ = true;
    setCurrentIndex(index_);
    byCode_ = false;
}

// The bar has already moved to the tab clicked: ask, then stay or go back.
void TTabSet::userChose(int index) { setTabIndex(index); }

} // namespace lunet
