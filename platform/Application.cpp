/*
 * Keeps the program-wide settings in one function-local state object that the static methods read
 * and write. The cursor methods work together: registered cursors are stored by number, looked up
 * by cursor(), and put on screen through Qt's override cursor. run() hands control to Qt's event
 * loop.
 */
#include "platform/Application.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace lunet {
namespace {

struct State {
    QString title;
    QString helpFile;
    QString programFolder;
    bool terminated = false;
    // Becomes null by itself when the window is destroyed, so mainWindow() never returns a
    // dangling pointer.
    QPointer<QWidget> mainWindow;
    int screenCursor = crDefault;
    QHash<int, QCursor> cursors;
};

// Built on first use, so it is ready even for a call made while other static objects are being
// constructed.
State &state()
{
    static State s;
    return s;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString Application::title() { return state().title; }
void Application::setTitle(const QString &title)
{
    state().title = title;
    QCoreApplication::setApplicationName(title);
}
QString Application::helpFile() { return state().helpFile; }
void Application::setHelpFile(const QString &file) { state().helpFile = file; }

// Without an override, Qt is asked on each call, which needs the application object to exist.
QString Application::programFolder()
{
    if (state().programFolder.isEmpty())
        return withSlash(QCoreApplication::applicationDirPath());
    return state().programFolder;
}
// An empty folder removes the override; it must not become "/", which would name the root.
void Application::setProgramFolder(const QString &folder)
{
    state().programFolder = folder.isEmpty() ? QString() : withSlash(folder);
}

bool Application::terminated() { return state().terminated; }
void Application::setTerminated(bool on) { state().terminated = on; }

void Application::setMainWindow(QWidget *window) { state().mainWindow = window; }
QWidget *Application::mainWindow() { return state().mainWindow; }

int Application::run()
{
    // Only the main window keeps the program alive; its close ends the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}

void Application::registerCursor(int id, const QCursor &cursor) { state().cursors.insert(id, cursor); }

// The fixed numbers are tested first, so a cursor registered under one of them is never returned.
// An unknown number gives the arrow.
QCursor Application::cursor(int id)
{
    switch (id) {
    case crArrow: return Qt::ArrowCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop: return Qt::ForbiddenCursor;
    case crDefault: return Qt::ArrowCursor;
    default: break;
    }
    return state().cursors.value(id, QCursor(Qt::ArrowCursor));
}

// Qt's override cursors are a stack, so the old one is popped before a new one is pushed and the
// depth never passes one from here. Hourglass then drag makes push, pop, push; crDefault then only
// pops.
void Application::setScreenCursor(int cursor)
{
    State &s = state();
    // Tests the previous number, so it must run before the new one is stored.
    if (s.screenCursor != crDefault)
        QApplication::restoreOverrideCursor();
    s.screenCursor = cursor;
    if (cursor != crDefault)
        QApplication::setOverrideCursor(Application::cursor(cursor));
}

int Application::screenCursor() { return state().screenCursor; }

} // namespace lunet
