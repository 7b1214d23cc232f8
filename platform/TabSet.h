// The class library's tab set: a row of tabs below the pages it switches
// (a south-shaped QTabBar). TabIndex set by the user or by code runs
// OnChange when the index differs; the handler may refuse the change.
// A disabled tab set takes neither mouse nor keys.
#pragma once

#include <QStringList>
#include <QTabBar>
#include <functional>

namespace lunet {

class TTabSet : public QTabBar {
    Q_OBJECT
public:
    explicit TTabSet(QWidget *parent = nullptr);

    QStringList Tabs() const;
    void setTabs(const QStringList &tabs);

    int TabIndex() const { return currentIndex(); }
    void setTabIndex(int index) { setCurrentIndex(index); }

    // Runs inside lunet::guard; allowChange starts true.
    std::function<void(int newTab, bool &allowChange)> OnChange;

private:
    void changed(int index);

    int shown_ = -1;
};

} // namespace lunet
