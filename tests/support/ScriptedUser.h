// The scripted user of the tests: answers message boxes, common dialogs and
// modal windows from a queue of expectations, in order, and records what the
// program asked. Anything asked that was not expected fails the running test.
#pragma once

#include "platform/Dialogs.h"
#include "tests/support/QtPrinters.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace lunet::test {

class ScriptedUser {
public:
    using Action = std::function<QVariant(const Prompt &)>;

    // The next prompt must be of this kind and (unless text is empty) this text.
    void expect(const QString &kind, const QString &text, const QVariant &answer);
    void expect(const QString &kind, const QString &text, Action action);

    // Shorthands for message boxes.
    void expectMessage(const QString &text, int answer = mrOk) { expect("message", text, answer); }

    // Everything asked so far, as "kind: text".
    const QStringList &asked() const { return asked_; }
    int pending() const { return int(queue_.size()); }
    void reset();

    QVariant answer(const Prompt &prompt);

private:
    struct Expectation {
        QString kind;
        QString text;
        Action action;
    };
    std::deque<Expectation> queue_;
    QStringList asked_;
};

// The scripted user of the running test (installed before every test).
ScriptedUser &user();

// A fresh temporary folder standing in for the settings folder of this test.
QString settingsFolder();

} // namespace lunet::test
