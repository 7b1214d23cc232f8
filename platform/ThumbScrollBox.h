// A scroll box whose ranges the program sets, whatever the size of what it
// holds. Its viewport holds one panel, a real child placed at (-H, -V), so
// controls on the panel scroll with it. A bar shows only while its range
// exceeds the client extent, and positions stay within 0..range - extent,
// again whenever a range or the client size changes. The thumb scrolls
// while it is dragged.
//
// The box takes no focus and handles no keys (its owner scrolls it), and it
// reports a resize only when its outer size changes: a bar that comes or
// goes changes the client size, not the size the owner lays out for.
#pragma once

#include "platform/Gdi.h"
#include "platform/Panel.h"

#include <QFrame>
#include <functional>

class QScrollBar;

namespace lunet {

class TThumbScrollBox : public QFrame {
    Q_OBJECT

public:
    explicit TThumbScrollBox(QWidget *parent = nullptr);

    // The widget the panel lives in; it shows the client area.
    QWidget *viewport() const { return viewport_; }
    // Places panel on the viewport; it moves with the positions.
    void setPanel(QWidget *panel);

    int VertRange() const { return vertRange_; }
    void setVertRange(int range);
    int HorzRange() const { return horzRange_; }
    void setHorzRange(int range);
    int VertPosition() const { return vertPos_; }
    void setVertPosition(int position);
    int HorzPosition() const { return horzPos_; }
    void setHorzPosition(int position);
    static constexpr int VertIncrement = 18;
    static constexpr int HorzIncrement = 8;

    // The client area: the inside of the border less the bars shown.
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    bool VertBarShown() const;
    bool HorzBarShown() const;
    // The width a vertical bar takes when it shows.
    int VerticalBarWidth() const;

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle style);
    TColor Color() const { return color_; }
    void setColor(TColor color);

    // Called when the outer size has changed.
    std::function<void()> OnResize;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Shows or hides the bars for the ranges and size, then clamps.
    void arrange();
    void clampPositions();
    void placePanel();

    QWidget *viewport_;
    QScrollBar *vbar_;
    QScrollBar *hbar_;
    QWidget *panel_ = nullptr;
    int vertRange_ = 0;
    int horzRange_ = 0;
    int vertPos_ = 0;
    int horzPos_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool arranging_ = false;
    QSize reportedSize_;
    TBorderStyle borderStyle_ = bsNone;
    TColor color_ = clBtnFace;
};

} // namespace lunet
