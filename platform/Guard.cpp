/*
 * Turns an exception escaping a handler into an error box and a false return, counting the boxes
 * open meanwhile.
 */
#include "platform/Guard.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <exception>
#include <new>

namespace lunet {
namespace {
int boxesOpen = 0;
}

QString currentExceptionMessage()
{
    // Rethrows the current exception so the catch clauses can sort it by type; with none active,
    // the bare throw would terminate the program.
    try {
        throw;
    } catch (const Exception &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

bool guard(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        const QString message = currentExceptionMessage();
        // Nested guards can raise this further while the box runs its own event loop.
        ++boxesOpen;
        try {
            MessageDlg(message, MsgDlgType::Error, mbOK);
        } catch (...) {
            // An error while showing an error must not leave the guard.
        }
        --boxesOpen;
        return false;
    }
}

int openGuardBoxes() { return boxesOpen; }

} // namespace lunet
