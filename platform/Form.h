// Windows with the class library's life cycle: the components' loaded step,
// then FormCreate; FormShow on every show, FormActivate on every activation,
// FormCloseQuery and FormClose on closing. The same object is shown modeless
// (Show) or modal (ShowModal). Every handler runs inside the exception guard.
#pragma once

#include "platform/Panel.h"

#include <QMainWindow>
#include <QPointer>

class QEventLoop;

namespace lunet {

class TForm;

// A non-visual part of a window. Its loaded step runs once every control of
// the window exists, before the window's own loaded step and FormCreate.
class TComponent : public QObject {
    Q_OBJECT
public:
    explicit TComponent(TForm *owner);
    TForm *Owner() const;
    virtual void Loaded() {}
};

// What a dialog's title bar offers, as asked of the window manager: a close
// button alone (no window menu, minimise or maximise button), or no button
// at all. A close through the window manager runs the same close as Close.
constexpr Qt::WindowFlags dialogWithCloseButton =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags dialogWithoutButtons = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Where a window first appears: at its designed place, centred on the
// screen, or where the window manager puts it.
enum TPosition { poDesigned, poScreenCenter, poDefault };

class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget *owner = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TForm() override;

    // Runs the components' and the window's loaded steps, then FormCreate. An error inside skips the rest of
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

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle style) { borderStyle_ = style; }
    TPosition Position() const { return position_; }
    void setPosition(TPosition position) { position_ = position; }
    // Whether the window has a menu bar with items.
    bool hasMainMenu() const;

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
    // The window system's activation of the window runs FormActivate.
    bool event(QEvent *event) override;
    // Its labels show their texts as plain text (those of AutoText format).
    void keepLabelsPlain();
    // Copies the caption and size of a Designer form laid into the central widget.
    void adoptCentralForm(QWidget *central);
    // Lays a Designer form into a new central widget and adopts it.
    template <typename UiForm> void setupCentralForm(UiForm *ui)
    {
        auto *central = new QWidget;
        ui->setupUi(central);
        adoptCentralForm(central);
    }
    // The window's font: family at a size in pixels.
    void setPixelFont(const QString &family, int pixels);

private:
    void placeClient() const;

    int modalResult_ = 0;
    QEventLoop *modalLoop_ = nullptr;
    bool modalScripted_ = false;
    bool releaseOnClose_ = false;
    bool showHint_ = true;
    bool closing_ = false;
    TBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
};

// Creates a window on demand, shows it modally and releases it once the
// modal run is over. Answers the window's ModalResult.
template <typename T> int ShowModalOnce(QWidget *owner)
{
    auto *form = new T(owner);
    form->create();
    const int result = form->ShowModal();
    form->deleteLater();
    return result;
}

// Creates a window the way the program's main block does: the global is set
// before the creation handler runs.
template <typename T, typename... Args> T *CreateForm(T *&global, Args &&...args)
{
    global = new T(std::forward<Args>(args)...);
    global->create();
    return global;
}

} // namespace lunet
