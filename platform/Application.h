// The application object: title, help file, program folder, the screen
// cursor and the message loop that runs until the main window closes.
#pragma once

#include <QCursor>
#include <QString>

class QWidget;

namespace lunet {

class Application {
public:
    static QString title();
    static void setTitle(const QString &title);
    static QString helpFile();
    static void setHelpFile(const QString &file);

    // The folder of the program file, with a trailing "/".
    static QString programFolder();
    // Test hook: another folder stands in for the program's own.
    static void setProgramFolder(const QString &folder);

    // Set once the main window's close has been accepted.
    static bool terminated();
    static void setTerminated(bool on);

    // The main window: closing it ends the message loop.
    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();
    static int run();

    // The screen cursor is single-valued: setting one replaces the last,
    // and crDefault clears it (it is not a stack).
    static void setScreenCursor(int cursor);
    static int screenCursor();
    // Registered cursors by number (cursor 1 is the viewer's hand).
    static void registerCursor(int id, const QCursor &cursor);
    static QCursor cursor(int id);
};

// Cursor numbers of the class library; positive numbers are the program's own.
enum : int { crDefault = 0, crArrow = -2, crIBeam = -4, crHourGlass = -11, crHSplit = -14,
             crVSplit = -15, crDrag = -12, crNoDrop = -13, crHandPoint = 1 };

} // namespace lunet
