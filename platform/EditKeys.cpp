/*
 * Decides what a typed character becomes and whether a key belongs to a window action. filter
 * serves the Typing template; leaveToWindow is asked earlier, at the shortcut override.
 */
#include "platform/EditKeys.h"

#include "platform/AnsiCodec.h"
#include "platform/Guard.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace lunet::editkeys {

Typed filter(char32_t ch, const KeyHook &hook)
{
    Typed typed;
    const int code = ansi::fromUnicode(ch);
    // The hook is not run for such a character; key stays 0 and the reference carries the text.
    if (code < 0) {
        typed.reference = ansi::withReferences(QString::fromUcs4(&ch, 1));
        return typed;
    }
    typed.key = char(code);
    if (hook)
        guard([&] { hook(typed.key); });
    typed.replaced = typed.key != char(code);
    return typed;
}

bool windowActionHolds(const QWidget *widget, const QKeySequence &key)
{
    const QWidget *window = widget->window();
    QList<QAction *> actions = window->findChildren<QAction *>();
    // Adds actions attached to the window but owned elsewhere; duplicates do not matter to the
    // search.
    actions += window->actions();
    for (const QAction *action : std::as_const(actions))
        if (action->isEnabled() && action->shortcuts().contains(key))
            return true;
    return false;
}

bool leaveToWindow(const QWidget *widget, QEvent *e)
{
    if (e->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(e);
    if (!windowActionHolds(widget, QKeySequence(key->keyCombination())))
        return false;
    // Ignoring lets the shortcut run; returning true keeps the edit control from accepting the
    // override itself.
    e->ignore();
    return true;
}

} // namespace lunet::editkeys
