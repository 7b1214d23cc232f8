// The class library's label: its font colour set and read as a TColor (the
// ordinary label colour, clWindowText, until set), and a word-wrapped label
// whose height follows its text and width at once, before any layout pass,
// so a caller can stack labels by their heights right away.
#pragma once

#include "platform/Gdi.h"

#include <QLabel>

namespace lunet {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

    TColor FontColor() const { return fontColor_; }
    void setFontColor(TColor color);

    // A word-wrapped label grows or shrinks to hold its text at its width.
    void setCaption(const QString &text);
    void setWidth(int width);

private:
    void fitHeight();

    TColor fontColor_ = clWindowText;
};

} // namespace lunet
