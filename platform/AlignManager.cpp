/*
 * Keeps a container's children stacked by recomputing the whole layout whenever a control is
 * added, moved, shown or hidden, or the container is resized. Calls and filtered events all end in
 * realign(), which reads the entries, sets the geometries and writes the resulting positions back
 * as the new Tops. Those stored Tops are then the sort keys of the next pass, so the order
 * survives between layouts.
 */
#include "platform/AlignManager.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace lunet {

TAlignManager::TAlignManager(QWidget *container) : QObject(container), container_(container)
{
    container_->installEventFilter(this);
}

void TAlignManager::add(QWidget *control, TAlign align)
{
    entries_.append({control, align, control->y(), 0});
    control->installEventFilter(this);
    realign();
}

TAlignManager::Entry *TAlignManager::find(QWidget *control)
{
    for (Entry &e : entries_)
        if (e.control == control)
            return &e;
    return nullptr;
}

const TAlignManager::Entry *TAlignManager::find(QWidget *control) const
{
    return const_cast<TAlignManager *>(this)->find(control);
}

int TAlignManager::Top(QWidget *control) const
{
    const Entry *e = find(control);
    return e ? e->top : 0;
}

// The value is a wish that only decides the order: realign() replaces it at once with the real
// position. The clock stamp makes this control win a tie.
void TAlignManager::setTop(QWidget *control, int top)
{
    if (Entry *e = find(control)) {
        e->top = top;
        e->placed = ++clock_;
        realign();
    }
}

void TAlignManager::realign()
{
    // setGeometry delivers events synchronously, and a handler may call back in here; the nested
    // call must not move controls halfway through the pass.
    if (aligning_)
        return;
    aligning_ = true;
    QList<Entry *> tops;
    QList<Entry *> bottoms;
    Entry *client = nullptr;
    for (Entry &e : entries_) {
        // A deleted control leaves a null pointer behind. isHidden() is used because it stays
        // false for children of a container that is not shown yet, so they are laid out too.
        if (!e.control || e.control->isHidden())
            continue;
        if (e.align == TAlign::Top)
            tops.append(&e);
        else if (e.align == TAlign::Bottom)
            bottoms.append(&e);
        else
            client = &e;
    }
    // Equal Tops: the one placed last goes first.
    std::stable_sort(tops.begin(), tops.end(), [](const Entry *a, const Entry *b) {
        // With A at 0 and B at 20, setTop(B, 0) ties them; B has the later stamp, so it goes to 0
        // and A below it.
        return a->top != b->top ? a->top < b->top : a->placed > b->placed;
    });
    const int width = container_->width();
    int y = 0;
    for (Entry *e : tops) {
        const int h = e->control->height();
        e->control->setGeometry(0, y, width, h);
        e->top = y;
        y += h;
    }
    int bottom = container_->height();
    // The first one added sits lowest: in a height of 100, heights 20 and 10 land at 80 and 70.
    for (Entry *e : bottoms) {
        const int h = e->control->height();
        bottom -= h;
        e->control->setGeometry(0, bottom, width, h);
        e->top = bottom;
    }
    if (client) {
        client->control->setGeometry(0, y, width, std::max(0, bottom - y));
        client->top = y;
    }
    aligning_ = false;
}

bool TAlignManager::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == container_)
            realign();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (watched != container_)
            realign();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lunet
