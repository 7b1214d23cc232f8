#include "platform/Dialogs.h"

#include "platform/DragManager.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace lunet {
namespace {

// The one shared answerer, built on first use. An empty function means no scripted user, which is
// what scripted() and ask() test.
UserSeam::Answerer &answerer()
{
    static UserSeam::Answerer instance;
    return instance;
}

// Information leaves the switch by break and shares the final return, so a value outside the enum
// also gets that icon.
QMessageBox::Icon iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QMessageBox::Warning;
    case MsgDlgType::Error: return QMessageBox::Critical;
    case MsgDlgType::Confirmation: return QMessageBox::Question;
    case MsgDlgType::Information: break;
    }
    return QMessageBox::Information;
}

QString captionOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QStringLiteral("Warning");
    case MsgDlgType::Error: return QStringLiteral("Error");
    case MsgDlgType::Confirmation: return QStringLiteral("Confirm");
    case MsgDlgType::Information: break;
    }
    return QStringLiteral("Information");
}

int showMessageBox(const QString &text, MsgDlgType type, int buttons)
{
    QMessageBox box(iconOf(type), captionOf(type), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    struct Choice { int flag; QMessageBox::StandardButton button; int result; };
    const Choice choices[] = {{mbYes, QMessageBox::Yes, mrYes}, {mbNo, QMessageBox::No, mrNo},
                              {mbOK, QMessageBox::Ok, mrOk}, {mbCancel, QMessageBox::Cancel, mrCancel}};
    // For mbYesNo, which is 3, the tests 3 & 1 and 3 & 2 add Yes and No, while 3 & 4 and 3 & 8 add
    // nothing.
    for (const Choice &c : choices)
        if (buttons & c.flag)
            box.addButton(c.button);
    // With none of the four flags set the box still gets a button. The search below ignores the
    // flags, so pressing this OK gives mrOk.
    if (!(buttons & (mbYes | mbNo | mbOK | mbCancel)))
        box.addButton(QMessageBox::Ok);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice &c : choices)
        if (c.button == chosen)
            return c.result;
    // Escape or the close box.
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    return mrOk;
}

} // namespace

void UserSeam::install(Answerer a) { answerer() = std::move(a); }
void UserSeam::uninstall() { answerer() = nullptr; }
bool UserSeam::scripted() { return static_cast<bool>(answerer()); }

QVariant UserSeam::ask(const Prompt &prompt, const std::function<QVariant()> &real)
{
    // A box or dialog takes the mouse: a control drag under way ends.
    TDragManager::instance().CancelDrag();
    if (answerer())
        return answerer()(prompt);
    return real();
}

int MessageDlg(const QString &text, MsgDlgType type, int buttons)
{
    // A closed box leaves the activation to the system, which may pick
    // another window (the main one, whose activation puts the keys into the
    // page): the window the box came from gets it back, so the next key
    // (Enter for another Find Next) goes where the user was typing.
    const QPointer<QWidget> from = QApplication::activeWindow();
    Prompt prompt{QStringLiteral("message"), text, nullptr, buttons, type};
    const QVariant answer =
        UserSeam::ask(prompt, [&] { return QVariant(showMessageBox(text, type, buttons)); });
    if (from && from->isVisible() && QApplication::activeWindow() != from)
        from->activateWindow();
    return answer.isValid() ? answer.toInt() : mrCancel;
}

void ShowMessage(const QString &text) { MessageDlg(text, MsgDlgType::Information, mbOK); }

} // namespace lunet
