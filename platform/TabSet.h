// The class library's tab set: a row of tabs drawn at the bottom, usually
// driving a notebook (a QStackedWidget whose page may also be set alone).
//
// TabIndex is the chosen tab. A new index, chosen by the user or set by
// code, first asks OnChange (new index, allow) and takes effect only when
// allowed; setting the index it already has does nothing.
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
    int TabIndex() const { return index_; }
    void setTabIndex(int index);

    // Runs inside lunet::guard; clearing allow keeps the current tab.
    std::function<void(int newTab, bool &allowChange)> OnChange;

private:
    void userChose(int index);

    int index_ = -1;
    bool byCode_ = false;
};

} // namespace lunet
