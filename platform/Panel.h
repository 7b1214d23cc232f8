// A panel with the class library's bevels and border: an optional 1-pixel
// single border, an outer bevel, a border of BorderWidth pixels in the
// panel's colour and an inner bevel, inside which the panel shows its colour
// and a centred caption.
#pragma once

#include "platform/Gdi.h"

#include <QString>
#include <QWidget>

namespace lunet {

enum TPanelBevel { bvNone, bvLowered, bvRaised };
// Panels and controls use the first two; forms use all four.
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };

class TPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPanel(QWidget *parent = nullptr);

    TPanelBevel BevelInner() const { return bevelInner_; }
    void setBevelInner(TPanelBevel value);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TPanelBevel value);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle value);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int value);
    TColor Color() const { return color_; }
    void setColor(TColor value);
    QString Caption() const { return caption_; }
    void setCaption(const QString &value);

    // The control's cursor as a cursor number (crDefault, crHSplit, ...).
    int Cursor() const { return cursor_; }
    void setCursorId(int cursor);

    // The whole widget is the client area; a single border is drawn in its
    // outermost pixel ring.
    TRect ClientRect() const { return Rect(0, 0, width(), height()); }

protected:
    // The frame and bevels, then the colour and the caption inside them.
    void paintEvent(QPaintEvent *event) override;
    // Paints the frame, bevels and fill; returns the rectangle inside the
    // inner bevel (where the caption goes).
    TRect paintPanel(QPainter &painter);
    // Called when a setting that changes the inner area changes; the panel
    // itself only repaints.
    virtual void realign();

private:
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    TBorderStyle borderStyle_ = bsNone;
    int borderWidth_ = 0;
    TColor color_ = clBtnFace;
    QString caption_;
    int cursor_ = 0;
};

} // namespace lunet
