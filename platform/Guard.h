// The one exception guard. Every event handler runs through it: an escaped
// error is shown in an error box and the program carries on.
#pragma once

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

namespace lunet {

// Runs fn; an exception that escapes it is shown in an error box.
// Returns false when fn threw.
bool guard(const std::function<void()> &fn);

// The message of whatever is being thrown (call inside a catch block).
QString currentExceptionMessage();

// How many of the guard's error boxes are open at this moment.
int openGuardBoxes();

// Calls fn with args, or with nothing when it takes none. Both calls depend
// on the template's arguments, so the one not taken is never checked.
template <typename F, typename... Args> void callIgnoringExtra(F &fn, Args &&...args)
{
    if constexpr (std::is_invocable_v<F &, Args...>)
        fn(std::forward<Args>(args)...);
    else
        fn();
}

// Wraps a handler for connect(): the slot runs inside the guard. A handler
// that takes no arguments ignores those of the signal.
template <typename F> auto guarded(F fn)
{
    return [fn = std::move(fn)](auto &&...args) {
        guard([&] { callIgnoringExtra(fn, std::forward<decltype(args)>(args)...); });
    };
}

} // namespace lunet
