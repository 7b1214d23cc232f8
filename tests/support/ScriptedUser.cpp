/*
 * Plays back a queue of expected prompts: a prompt that arrives takes the front entry, and that
 * entry's action gives the reply. A mismatch or an empty queue fails the running test and replies
 * with an invalid QVariant, so the program under test goes on.
 */
#include "tests/support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace lunet::test {

void ScriptedUser::expect(const QString &kind, const QString &text, const QVariant &answer)
{
    expect(kind, text, [answer](const Prompt &) { return answer; });
}

void ScriptedUser::expect(const QString &kind, const QString &text, Action action)
{
    queue_.push_back({kind, text, std::move(action)});
}

void ScriptedUser::reset()
{
    queue_.clear();
    asked_.clear();
}

QVariant ScriptedUser::answer(const Prompt &prompt)
{
    asked_.append(prompt.kind + QStringLiteral(": ") + prompt.text);
    if (queue_.empty()) {
        ADD_FAILURE() << "unexpected " << prompt.kind.toStdString() << ": "
                      << prompt.text.toStdString();
        return {};
    }
    // The entry is taken out before the check, so a mismatch uses it up and the next prompt meets
    // the next entry.
    Expectation next = std::move(queue_.front());
    queue_.pop_front();
    if (next.kind != prompt.kind || (!next.text.isEmpty() && next.text != prompt.text)) {
        ADD_FAILURE() << "expected " << next.kind.toStdString() << ": " << next.text.toStdString()
                      << "\n     got " << prompt.kind.toStdString() << ": "
                      << prompt.text.toStdString();
        return {};
    }
    return next.action(prompt);
}

ScriptedUser &user()
{
    static ScriptedUser instance;
    return instance;
}

} // namespace lunet::test
