#include "platform/ForeignWindows.h"

namespace lunet {

TForeignWindows::~TForeignWindows() = default;

namespace {

// X11 and Wayland give no way to set the text of another program's control,
// so the desktop's finder finds nothing to hand a text to.
class DesktopWindows : public TForeignWindows {
public:
    ForeignWindow find(const QByteArray &) override { return NoWindow; }
    QByteArray title(ForeignWindow) override { return {}; }
    ForeignWindow childAt(ForeignWindow, int, int) override { return NoWindow; }
    void setText(ForeignWindow, const QByteArray &) override {}
};

TForeignWindows *installed = nullptr;

} // namespace

TForeignWindows &TForeignWindows::current()
{
    static DesktopWindows desktop;
    return installed ? *installed : desktop;
}

void TForeignWindows::install(TForeignWindows *finder) { installed = finder; }

} // namespace lunet
