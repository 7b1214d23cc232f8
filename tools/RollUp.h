// The behaviour the five roll-up tool windows share: a borderless window
// above the main window that drags by its own caption bar (a dotted ghost
// follows the mouse and the window jumps to it on release), rolls up to that
// bar and down again, and hides with its small button or "Close".
//
// Each roll-up lays out its Designer form with the shared controls Panel1
// (the caption bar with CaptionLabel, CloseButton, RollButton and the hidden
// UpButton and DownButton holding RollButton's two pictures), FormArea (the
// tool's controls) and the buttons BitBtn1 "Add" (pressed by Enter) and
// BitBtn2 "Close".
//
// A roll-up is built on its editor host (platform/EditorHost.h), the owner of
// its window and the only way it writes into the page.
#pragma once

#include "platform/Gdi.h"
#include "platform/ToolWindow.h"

#include <QStringList>

class QLabel;

namespace lunet {
class TBitBtn;
class TEditorHost;
class TDragGhost;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class TSpinEdit;
}

class TRollUpWindow : public lunet::TToolWindow {
    Q_OBJECT
public:
    lunet::TPanel *Panel1 = nullptr;
    QLabel *CaptionLabel = nullptr;
    lunet::TSpeedButton *CloseButton = nullptr;
    lunet::TSpeedButton *UpButton = nullptr;
    lunet::TSpeedButton *DownButton = nullptr;
    lunet::TSpeedButton *RollButton = nullptr;
    lunet::TPanel *FormArea = nullptr;
    lunet::TBitBtn *BitBtn1 = nullptr;
    lunet::TBitBtn *BitBtn2 = nullptr;

    // The drag, for Panel1 and CaptionLabel alike; x and y are in the
    // coordinates of the control that got the press.
    void Panel1MouseDown(QWidget *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Panel1MouseMove(QWidget *sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void Panel1MouseUp(QWidget *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void RollButtonClick();
    void CloseButtonClick();
    virtual void BitBtn1Click() = 0;

    bool Dragging() const { return dragging_; }
    // Where the window would go, in screen coordinates.
    lunet::TRect GhostRect() const { return ghostRect_; }
    // The ghost window, shown while a drag is under way.
    const lunet::TDragGhost &Ghost() const { return *ghost_; }
    int UnrolledHeight() const { return unrolledHeight_; }

protected:
    explicit TRollUpWindow(lunet::TEditorHost *editor);
    ~TRollUpWindow() override;

    // Lays the Designer form into the window and takes the shared controls.
    void adoptRollUpForm(QWidget *central);
    // Names the window and lays out its Designer form ui the same way.
    template <class Form>
    void setUpForm(const QString &name, Form &ui)
    {
        setObjectName(name);
        auto *central = new QWidget;
        ui.setupUi(central);
        adoptRollUpForm(central);
    }
    void FormCreate() override;
    bool event(QEvent *e) override;
    void hideEvent(QHideEvent *e) override;

    // For a roll-up's destructor: its global no longer names it.
    template <class Window>
    static void forgetGlobal(Window *&global, const Window *window)
    {
        if (global == window)
            global = nullptr;
    }

    // The block of lines goes in above the caret's line; the caret stays at
    // that line's start.
    void insertLines(const QStringList &lines);

    lunet::TEditorHost *const Editor;

private:
    // The caption bar's pictures, in the caption's text colour.
    void drawCaptionButtons();
    lunet::TRect windowRect() const;
    void showGhost();
    // Removes the ghost and ends the drag; the window stays where it is.
    void cancelDrag();

    int dragStartX_ = 0;
    int dragStartY_ = 0;
    int unrolledHeight_ = 0;
    lunet::TRect ghostRect_;
    bool dragging_ = false;
    lunet::TDragGhost *ghost_ = nullptr;
};

// Lines of HTML built for the page, refused as soon as they pass what one
// page may hold: 32,758 bytes, with CR LF after every line.
class TLineBlock {
public:
    static constexpr int kCapacity = 32758;

    // Throws lunet::EOutOfResources "Text greater than 32K" once the block passes the capacity.
    void add(const QString &line);
    const QStringList &lines() const { return lines_; }

private:
    QStringList lines_;
    int bytes_ = 0;
};

// The tools' control set-up and tag building.

// The group offers items, the first chosen.
void offerChoices(lunet::TRadioGroup *group, const QStringList &items);
// The chosen item's text (empty when none is chosen).
QString chosenItem(const lunet::TRadioGroup *group);
void setSpinRange(lunet::TSpinEdit *spin, int min, int max, int value);
// Appends "name=value " to a start tag being built.
void addAttribute(QString &tag, const QString &name, const QString &value);
