/*
 * Shows a list of strings as exclusive radio buttons and keeps the chosen index in step with them.
 * Setting the items or the columns recreates the buttons, whose positions in buttons_ match those
 * in items_. Clicks and setItemIndex both end in chosen(), which stores the index and runs the
 * handler.
 */
#include "platform/RadioGroup.h"

#include "platform/Guard.h"
#include "platform/ScaleBy.h"

#include <QGridLayout>
#include <QRadioButton>

namespace lunet {

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent)
{
    markComposite(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setSpacing(0);
}

void TRadioGroup::setItems(const QStringList &items)
{
    items_ = items;
    if (index_ >= items_.size())
        index_ = -1;
    rebuild();
}

void TRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    rebuild();
}

QRadioButton *TRadioGroup::button(int i) const { return i >= 0 && i < buttons_.size() ? buttons_[i] : nullptr; }

void TRadioGroup::rebuild()
{
    qDeleteAll(buttons_);
    buttons_.clear();
    auto *grid = static_cast<QGridLayout *>(layout());
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and item 4 goes to row 1, column
    // 1.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto *b = new QRadioButton(items_[i], this);
        group_.addButton(b, i);
        grid->addWidget(b, i % std::max(1, rows), i / std::max(1, rows));
        // Done before the signal is connected, so restoring the choice does not run OnClick.
        b->setChecked(i == index_);
        // The toggled-on signal: a click on the chosen item changes nothing.
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chosen(i);
        });
        buttons_.append(b);
    }
}

void TRadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= items_.size() || index == index_)
        return;
    if (index >= 0) {
        buttons_[index]->setChecked(true); // runs chosen()
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // briefly. index_ is at least 0 here, since -1 would have returned above. Toggling off does
    // not call chosen(), hence the direct call.
    group_.setExclusive(false);
    buttons_[index_]->setChecked(false);
    group_.setExclusive(true);
    chosen(-1);
}

void TRadioGroup::chosen(int index)
{
    if (index == index_)
        return;
    // Stored first, so the handler already reads the new index.
    index_ = index;
    if (OnClick)
        guard(OnClick);
}

} // namespace lunet
