// A window's scaler: once the window has loaded, it takes the same share of
// the screen's width as on the screen it was designed for, its controls and
// fonts in proportion, and shrinks further until it fits on the screen.
// Optionally it keeps rescaling the contents whenever the window's width
// changes.
#pragma once

#include "platform/Form.h"

#include <functional>

namespace lunet {

enum TScalerLimitScaling { No, NoDownScale, NoUpScale, ScaleNever };

// Asked before scaling up or down; the handler may change cancel.
using TOnScale = std::function<void(bool up, bool &cancel)>;

class TScaler : public TComponent {
    Q_OBJECT
public:
    // A scaler that records the current screen and the window's client size.
    explicit TScaler(TForm *owner);

    // The program's windows: designed on an 800 x 600 screen at 96 pixels
    // per inch, at the client size their form builds.
    static TScaler *designed(TForm *owner);

    TOnScale OnScale;
    int Xdevelop() const { return xDevelop_; }
    // Also sets Ydevelop to three quarters of it; on the current screen's
    // width, records the window's client size as its design size.
    void SetXdevelop(int value);
    int Ydevelop() const { return yDevelop_; }
    void setYdevelop(int value) { yDevelop_ = value; }
    TScalerLimitScaling LimitScale = No;
    bool ScaleRuntime = false;
    int DesignPixelsPerInch = 96;
    int DesignClientWidth = 0;
    int DesignClientHeight = 0;

    // The frame, caption and menu bar that the window's outer size adds.
    int NonClientWidth() const { return nonClientWidth_; }
    int NonClientHeight() const { return nonClientHeight_; }

    // A length in design pixels at the scale the window's contents have now:
    // for the handlers that place controls by lengths of their own.
    int Scaled(int designPixels) const;

    // The scaling; runs once per window.
    void Loaded() override;
    // A change of the window's client width: under ScaleRuntime the contents
    // follow the new width and the client keeps its aspect ratio.
    void RescaleOnResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void computeNonClient();

    int xDevelop_ = 0;
    int yDevelop_ = 0;
    int nonClientWidth_ = 0;
    int nonClientHeight_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    int watchedWidth_ = -1; // the client width last reported
    double contentsFactor_ = 1.0; // the contents' scale against their design
    bool loaded_ = false;
    bool rescaling_ = false;
};

} // namespace lunet
