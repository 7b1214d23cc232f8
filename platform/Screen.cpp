/*
 * Reports screen size, usable area and system metrics, with values set through the two setters
 * taking the place of the real ones until an empty optional clears them.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace lunet {
namespace {

std::optional<QSize> screenOverride;
std::optional<SystemMetrics> metricsOverride;

} // namespace

QSize screenSize()
{
    if (screenOverride)
        return *screenOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QRect screenArea(const QPoint &point)
{
    // An override stands for a single screen at the origin, whatever the point.
    if (screenOverride)
        return QRect(QPoint(0, 0), *screenOverride);
    QScreen *screen = QGuiApplication::screenAt(point);
    // A point that lies on no screen is answered for the primary one.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

const SystemMetrics &systemMetrics()
{
    static const SystemMetrics defaults;
    // May refer into the override, so the reference must not be kept across a call to
    // setSystemMetrics.
    return metricsOverride ? *metricsOverride : defaults;
}

void setScreenSize(std::optional<QSize> size) { screenOverride = size; }
void setSystemMetrics(std::optional<SystemMetrics> metrics) { metricsOverride = metrics; }

} // namespace lunet
