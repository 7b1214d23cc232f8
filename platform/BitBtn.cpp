/*
 * Runs buttons with a kind and lets Enter and Esc reach them ahead of the focused control. The
 * first button made installs one event filter on the application; it looks up a matching button in
 * the key's window and clicks it. That click goes the same way as a mouse click: through the
 * clicked signal to the handler, then to the window's modal result.
 */
#include "platform/BitBtn.h"

#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace lunet {
namespace {

bool isEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// The keys a window's buttons take, ahead of the control with the focus.
class ButtonKeys : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = isEnter(key);
        // Enter on the number pad carries KeypadModifier, so that bit is masked out; with Shift,
        // Ctrl or Alt held the key goes on to its control.
        if ((!enter && key->key() != Qt::Key_Escape) || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *w = static_cast<QWidget *>(watched);
        // A focused push button takes Enter itself, a multi-line edit keeps it.
        if (enter && (qobject_cast<QPushButton *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                      qobject_cast<QTextEdit *>(w)))
            return false;
        TBitBtn *button = buttonFor(w->window(), enter);
        if (!button)
            return false;
        button->click();
        return true;
    }

private:
    static TBitBtn *buttonFor(QWidget *window, bool enter)
    {
        // findChildren also returns buttons of dialogs owned by this window; the window comparison
        // leaves those out.
        for (TBitBtn *b : window->findChildren<TBitBtn *>())
            if (b->window() == window && (enter ? b->Default() : b->Cancel()) && b->isVisible() && b->isEnabled())
                return b;
        return nullptr;
    }
};

void watchButtonKeys()
{
    // The pointer turns null when the application deletes its filter, so a later application
    // object gets a new one.
    static QPointer<ButtonKeys> keys;
    if (keys)
        return;
    keys = new ButtonKeys;
    keys->setParent(qApp);
    qApp->installEventFilter(keys);
}

} // namespace

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent)
{
    watchButtonKeys();
    // A focused button takes Enter itself.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { clicked(); });
}

void TBitBtn::setKind(TBitBtnKind kind)
{
    kind_ = kind;
    if (kind == bkOK) {
        default_ = true;
        modalResult_ = mrOk;
    } else if (kind == bkCancel) {
        cancel_ = true;
        modalResult_ = mrCancel;
    }
}

void TBitBtn::clicked()
{
    if (kind_ == bkClose) {
        window()->close();
        return;
    }
    // The window closes with the button's result also when the handler failed.
    if (OnClick)
        guard(OnClick);
    if (modalResult_ != mrNone)
        if (auto *form = qobject_cast<TForm *>(window()))
            form->setModalResult(modalResult_);
}

} // namespace lunet
