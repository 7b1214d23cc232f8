// Windows with the class library's life cycle: the components' loaded step,
// then FormCreate; FormShow on every show, FormActivate on every activation,
// FormCloseQuery and FormClose on closing. The same object is shown modeless
// (Show) or modal (ShowModal). Every handler runs inside the exception guard.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QEventLoop;

namespace lunet {

class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget *owner = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TForm() override;

    // Runs the loaded step and FormCreate. An error inside skips the rest of
    // the handler (it is shown) and creation goes on.
    void create();

    void Show();
    // Shows the window modally and answers its ModalResult once it closes.
    int ShowModal();
    // Closes the window: runs FormCloseQuery and, when allowed, FormClose.
    void Close();

    int ModalResult() const { return modalResult_; }
    // Setting a result other than mrNone ends a modal show.
    void setModalResult(int result);
    bool isModal() const { return modalLoop_ != nullptr || modalScripted_; }

    // A window opened on demand frees itself once closed.
    void setReleaseOnClose(bool on) { releaseOnClose_ = on; }

    // The client area (the central widget where there is one).
    int ClientWidth() const;
    int ClientHeight() const;
    void setClientWidth(int width);
    void setClientHeight(int height);

    bool ShowHint() const { return showHint_; }
    // Switches the tool tips of this window's controls off and on.
    void setShowHint(bool on);

    // Swallows the tool tips of this window's controls while ShowHint is off.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    virtual void Loaded() {}
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool &canClose) {}
    virtual void FormClose() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Copies the caption and size of a Designer form laid into the central widget.
    void adoptCentralForm(QWidget *central);
    // Names a dialog, lays out its Designer form (setupUi on a new central
    // widget) and gives it the dialogs' font, Arial of 12 pixels.
    void setUpDialogForm(const QString &name, const std::function<void(QWidget *central)> &setupUi);

private:
    int modalResult_ = 0;
    QEventLoop *modalLoop_ = nullptr;
    bool modalScripted_ = false;
    bool releaseOnClose_ = false;
    bool showHint_ = true;
    bool closing_ = false;
};

// Creates a window the way the program's main block does: the global is set
// before the creation handler runs.
template <typename T, typename... Args> T *CreateForm(T *&global, Args &&...args)
{
    global = new T(std::forward<Args>(args)...);
    global->create();
    return global;
}

} // namespace lunet
