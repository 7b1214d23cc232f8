// A desktop of other programs' windows for the hand-off tests: windows with a
// class, a title, a client size and children placed in their parent's client
// area. It records every text set.
#pragma once

#include "platform/ForeignWindows.h"

#include <QList>
#include <QPair>
#include <QRect>
#include <vector>

namespace lunet::test {

class ForeignWindowsDouble : public TForeignWindows {
public:
    ForeignWindowsDouble() { TForeignWindows::install(this); }
    ~ForeignWindowsDouble() override { TForeignWindows::install(nullptr); }

    ForeignWindow addTopLevel(const QByteArray &className, const QByteArray &title, int width, int height)
    {
        return add(NoWindow, QRect(0, 0, width, height), className, title);
    }
    // A child of parent at (x, y) of its client area.
    ForeignWindow addChild(ForeignWindow parent, int x, int y, int width, int height)
    {
        return add(parent, QRect(x, y, width, height), {}, {});
    }

    ForeignWindow find(const QByteArray &className) override
    {
        for (std::size_t i = 0; i < windows_.size(); ++i)
            if (windows_[i].parent == NoWindow && windows_[i].className == className)
                return ForeignWindow(i + 1);
        return NoWindow;
    }
    QByteArray title(ForeignWindow w) override { return w == NoWindow ? QByteArray() : at(w).title; }
    ForeignWindow childAt(ForeignWindow w, int x, int y) override
    {
        if (w == NoWindow || !QRect(QPoint(0, 0), at(w).rect.size()).contains(x, y))
            return NoWindow;
        for (std::size_t i = 0; i < windows_.size(); ++i)
            if (windows_[i].parent == w && windows_[i].rect.contains(x, y))
                return ForeignWindow(i + 1);
        return w;
    }
    void setText(ForeignWindow w, const QByteArray &text) override
    {
        if (w != NoWindow)
            texts.append({w, text});
    }

    // Every text set: the window and the text.
    QList<QPair<ForeignWindow, QByteArray>> texts;

private:
    struct Window {
        ForeignWindow parent;
        QRect rect; // in the parent's client area
        QByteArray className, title;
    };
    const Window &at(ForeignWindow w) const { return windows_.at(w - 1); }
    ForeignWindow add(ForeignWindow parent, const QRect &rect, const QByteArray &cls, const QByteArray &title)
    {
        windows_.push_back({parent, rect, cls, title});
        return ForeignWindow(windows_.size());
    }
    std::vector<Window> windows_;
};

} // namespace lunet::test
