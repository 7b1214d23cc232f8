#include "components/Scaler.h"

#include "platform/AlignManager.h"
#include "platform/Guard.h"
#include "platform/ScaleBy.h"
#include "platform/Screen.h"

#include <QEvent>
#include <QMenuBar>

#include <algorithm>
#include <cmath>

namespace lunet {
namespace {

// New outer sizes: a fraction of 0.05 or more rounds up.
int grown(double factor, int design, int nonClient)
{
    return int(std::trunc(factor * design + 0.95 + nonClient));
}

// Halves go to the even neighbour.
int roundEven(double value) { return int(std::nearbyint(value)); }

// A hidden window's controls hear nothing of its new size: align them to it.
void realignAll(TForm *form)
{
    form->ClientWidth(); // places the client area
    QList<TAlignManager *> aligns = form->findChildren<TAlignManager *>();
    // Outer containers first: they size the inner ones.
    const auto depth = [](const QObject *o) {
        int d = 0;
        while ((o = o->parent()))
            ++d;
        return d;
    };
    std::stable_sort(aligns.begin(), aligns.end(),
                     [&](const QObject *a, const QObject *b) { return depth(a) < depth(b); });
    for (TAlignManager *align : aligns)
        align->realign();
}

QWidget *clientOf(TForm *form) { return form->centralWidget() ? form->centralWidget() : form; }

} // namespace

TScaler::TScaler(TForm *owner) : TComponent(owner)
{
    const QSize screen = screenSize();
    xDevelop_ = screen.width();
    yDevelop_ = screen.height();
    DesignClientWidth = owner->ClientWidth();
    DesignClientHeight = owner->ClientHeight();
    computeNonClient();
    // Watches the client width where the class library put a bottom panel.
    clientOf(owner)->installEventFilter(this);
}

TScaler *TScaler::designed(TForm *owner)
{
    auto *scaler = new TScaler(owner);
    scaler->SetXdevelop(800);
    scaler->setYdevelop(600);
    scaler->DesignPixelsPerInch = 96;
    scaler->DesignClientWidth = owner->ClientWidth();
    scaler->DesignClientHeight = owner->ClientHeight();
    return scaler;
}

void TScaler::SetXdevelop(int value)
{
    if (TForm *form = Owner(); form && value == screenSize().width()) {
        DesignClientWidth = form->ClientWidth();
        DesignClientHeight = form->ClientHeight();
    }
    xDevelop_ = value;
    yDevelop_ = value * 6 / 8;
}

void TScaler::computeNonClient()
{
    const TForm *form = Owner();
    const SystemMetrics &sm = systemMetrics();
    switch (form->BorderStyle()) {
    case bsNone:
        nonClientWidth_ = nonClientHeight_ = 0;
        break;
    case bsSingle:
        nonClientWidth_ = 2 * sm.cxBorder;
        nonClientHeight_ = sm.cyBorder + sm.cyCaption;
        break;
    case bsSizeable:
        nonClientWidth_ = 2 * sm.cxFrame;
        nonClientHeight_ = 2 * sm.cyFrame + sm.cyCaption - 1;
        break;
    case bsDialog:
        nonClientWidth_ = 2 * (sm.cxDlgFrame + sm.cxBorder);
        nonClientHeight_ = 2 * sm.cyDlgFrame + sm.cyBorder + sm.cyCaption;
        break;
    }
    if (form->hasMainMenu())
        nonClientHeight_ += sm.cyMenu >= 0 ? sm.cyMenu : form->menuWidget()->sizeHint().height();
}

void TScaler::Loaded()
{
    TForm *form = Owner();
    if (!form || loaded_ || xDevelop_ <= 0)
        return;
    loaded_ = true;
    computeNonClient(); // the menu bar is known once the window has loaded
    const QSize screen = screenSize();
    const int screenW = screen.width();
    const int screenH = screen.height();
    int m = screenW;
    const bool up = screenW > xDevelop_;
    const bool down = screenW < xDevelop_;
    // Every window measures at 96 pixels per inch.
    const double ppiRatio = DesignPixelsPerInch > 0 ? 96.0 / DesignPixelsPerInch : 1.0;
    bool cancel;
    if (up || down) {
        cancel = (up && (LimitScale == NoUpScale || LimitScale == ScaleNever)) ||
                 (down && (LimitScale == NoDownScale || LimitScale == ScaleNever));
        if (OnScale)
            OnScale(up, cancel);
    } else {
        cancel = ppiRatio == 1.0;
    }
    if (cancel)
        m = xDevelop_;
    double factor;
    int newWidth, newHeight;
    for (;;) {
        factor = double(m) / xDevelop_;
        newWidth = grown(factor, DesignClientWidth, nonClientWidth_);
        newHeight = grown(factor, DesignClientHeight, nonClientHeight_);
        if ((newWidth <= screenW && newHeight <= screenH) || cancel)
            break;
        // Below one pixel of screen width the factor would turn the contents
        // over: a window that fits nowhere stays as loaded.
        if (m <= 1) {
            cancel = true;
            break;
        }
        --m;
    }
    if (cancel)
        return;
    scaleBy(form, m, roundEven(ppiRatio * xDevelop_));
    contentsFactor_ = factor;
    form->setClientWidth(newWidth - nonClientWidth_);
    form->setClientHeight(newHeight - nonClientHeight_);
    realignAll(form);
    if (form->Position() == poDesigned)
        form->move(roundEven(factor * form->x()), roundEven(factor * form->y()));
}

int TScaler::Scaled(int designPixels) const { return int(std::lround(designPixels * contentsFactor_)); }

void TScaler::RescaleOnResize()
{
    TForm *form = Owner();
    // The size changes made here report back to this handler; they are not news.
    if (!ScaleRuntime || !form || rescaling_)
        return;
    if (lastWidth_ > nonClientWidth_) {
        rescaling_ = true;
        const int clientW = form->ClientWidth();
        const int lastClientW = lastWidth_ - nonClientWidth_;
        const int lastClientH = lastHeight_ - nonClientHeight_;
        form->setClientWidth(lastClientW);
        form->setClientHeight(lastClientH);
        scaleBy(form, clientW, lastClientW);
        contentsFactor_ = contentsFactor_ * clientW / lastClientW;
        form->setClientHeight(roundEven(double(lastClientH) / lastClientW * clientW));
        form->setClientWidth(clientW);
        realignAll(form);
        rescaling_ = false;
    }
    lastWidth_ = form->ClientWidth() + nonClientWidth_;
    lastHeight_ = form->ClientHeight() + nonClientHeight_;
    watchedWidth_ = form->ClientWidth();
}

bool TScaler::eventFilter(QObject *watched, QEvent *event)
{
    // Only a change of the client width is reported (the first size included).
    if (event->type() == QEvent::Resize && static_cast<QWidget *>(watched)->width() != watchedWidth_)
        guard([this] { RescaleOnResize(); });
    return TComponent::eventFilter(watched, event);
}

} // namespace lunet
