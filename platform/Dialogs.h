// Message boxes and dialogs behind one seam. In the program they are Qt
// dialogs; in tests a scripted user answers them and records what was asked.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace lunet {

// Modal results, as the class library numbers them.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                   mrYes = 6, mrNo = 7 };

enum class MsgDlgType { Warning, Error, Information, Confirmation };

enum MsgDlgButton { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
constexpr int mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr int mbYesNo = mbYes | mbNo;
constexpr int mbOKCancel = mbOK | mbCancel;

// What the program asks the user.
struct Prompt {
    QString kind;       // "message", "open", "save", "font", "color", "modal", "help", ...
    QString text;       // the box's text, the dialog's title, or the modal form's name
    QWidget *window = nullptr; // the modal form or dialog, where there is one
    int buttons = 0;    // for messages: the MsgDlgButton set
    MsgDlgType type = MsgDlgType::Information;
};

class UserSeam {
public:
    using Answerer = std::function<QVariant(const Prompt &)>;

    // Installs a scripted user; every later ask() goes to it instead of the screen.
    static void install(Answerer answerer);
    static void uninstall();
    static bool scripted();

    // Asks the scripted user when there is one, else runs the real dialog.
    static QVariant ask(const Prompt &prompt, const std::function<QVariant()> &real);
    // ask() for a box or dialog that closes before it answers: the window it
    // came from is active again after it.
    static QVariant askAndComeBack(const Prompt &prompt, const std::function<QVariant()> &real);
};

// A message box; answers the ModalResult of the button chosen. Escape and the
// close box mean Cancel where there is one, else No, else OK.
int MessageDlg(const QString &text, MsgDlgType type, int buttons);
// An information box with OK.
void ShowMessage(const QString &text);

} // namespace lunet
