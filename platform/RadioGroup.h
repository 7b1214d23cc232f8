// The class library's radio group: a titled box of radio buttons, one per
// item, laid out in Columns columns (filled column by column).
//
// ItemIndex is the chosen item (-1 for none). OnClick runs once for every
// change of ItemIndex, whether made by the mouse, the arrow keys or code,
// and never for a click on the item already chosen. It runs inside
// lunet::guard.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <functional>

class QRadioButton;

namespace lunet {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    QString Caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }

    QStringList Items() const { return items_; }
    // New items keep ItemIndex where it still names one, else none is chosen.
    void setItems(const QStringList &items);

    int ItemIndex() const { return index_; }
    void setItemIndex(int index);

    int Columns() const { return columns_; }
    void setColumns(int columns);

    // The button of item i (nullptr when there is none).
    QRadioButton *button(int i) const;

    std::function<void()> OnClick;

private:
    void rebuild();
    void chosen(int index);

    QStringList items_;
    QList<QRadioButton *> buttons_;
    QButtonGroup group_;
    int index_ = -1;
    int columns_ = 1;
};

} // namespace lunet
