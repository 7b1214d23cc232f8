// The colour dialog: one Qt colour dialog behind the user seam (prompt kind
// "color"; a scripted answer is a QColor, an invalid one means Cancel). It
// keeps its colour from one use to the next.
#pragma once

#include "platform/Gdi.h"

#include <QPointer>
#include <QString>

class QColorDialog;
class QWidget;

namespace lunet {

class TColorDialog {
public:
    explicit TColorDialog(QWidget *owner = nullptr);
    ~TColorDialog();
    TColorDialog(const TColorDialog &) = delete;
    TColorDialog &operator=(const TColorDialog &) = delete;

    // The chosen colour, as RGB once the dialog has run.
    TColor Color() const { return color_; }
    void setColor(TColor color) { color_ = color; }

    // Runs the dialog at the kept colour; false when cancelled.
    bool Execute();

private:
    QWidget *owner_;
    QPointer<QColorDialog> dialog_;
    TColor color_ = clBlack;
};

// Six upper-case hexadecimal digits, red, green and blue, of the colour's RGB
// value ("FF0000" for red); a system colour is first turned into the RGB it
// shows.
QString ColorToHex(TColor color);

} // namespace lunet
