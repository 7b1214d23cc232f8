#include "tools/RollUp.h"

#include "platform/AnsiCodec.h"
#include "platform/BitBtn.h"
#include "platform/DragGhost.h"
#include "platform/EditorHost.h"
#include "platform/Exceptions.h"
#include "platform/Guard.h"
#include "platform/Memo.h"
#include "platform/Panel.h"
#include "platform/RadioGroup.h"
#include "platform/SpeedButton.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

using namespace lunet;

namespace {

// The caption-bar pictures, in the caption's text colour: roll up, roll down and close.
QIcon picture(const QColor &color, const std::function<void(QPainter &)> &draw)
{
    return drawnPicture(10, [&](QPainter &p) {
        p.setPen(color);
        p.setBrush(color);
        draw(p);
    });
}

QIcon upPicture(const QColor &color)
{
    return picture(color, [](QPainter &p) { p.drawPolygon(QPolygon({{1, 7}, {8, 7}, {5, 2}, {4, 2}})); });
}
QIcon downPicture(const QColor &color)
{
    return picture(color, [](QPainter &p) { p.drawPolygon(QPolygon({{1, 2}, {8, 2}, {5, 7}, {4, 7}})); });
}
QIcon closePicture(const QColor &color)
{
    return picture(color, [](QPainter &p) {
        p.drawLine(1, 1, 8, 8);
        p.drawLine(1, 8, 8, 1);
    });
}

QFont arial(int pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    return f;
}

// Changes the WindowText role in a copy of the widget's palette and sets the copy, so its other
// colours keep their values.
void setTextColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

// Hands the caption bar's and the caption's mouse events to the drag.
class CaptionMouse : public QObject {
public:
    // The window is the filter's QObject parent, so the filter is deleted with it and needs no
    // other owner.
    explicit CaptionMouse(TRollUpWindow *window) : QObject(window), window_(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because the filter is installed only on Panel1 and CaptionLabel, both
        // widgets.
        auto *sender = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends a double-click event in place of the second quick press, so it has to count as
        // a press or that press would be lost.
        case QEvent::MouseButtonDblClick: {
            const auto *e = static_cast<QMouseEvent *>(event);
            const QPoint at = e->position().toPoint();
            guard([&] { window_->Panel1MouseDown(sender, e->button(), e->modifiers(), at.x(), at.y()); });
            return true;
        }
        case QEvent::MouseMove: {
            const auto *e = static_cast<QMouseEvent *>(event);
            const QPoint at = e->position().toPoint();
            guard([&] { window_->Panel1MouseMove(sender, e->buttons(), e->modifiers(), at.x(), at.y()); });
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto *e = static_cast<QMouseEvent *>(event);
            const QPoint at = e->position().toPoint();
            guard([&] { window_->Panel1MouseUp(sender, e->button(), e->modifiers(), at.x(), at.y()); });
            return true;
        }
        default:
            // Everything but these mouse events goes on to the widget; returning true above keeps
            // the handled ones from it.
            return false;
        }
    }

private:
    TRollUpWindow *window_;
};

} // namespace

TRollUpWindow::TRollUpWindow(TEditorHost *editor)
    : TToolWindow(editor->HostWindow()), Editor(editor), ghost_(new TDragGhost)
{
}

TRollUpWindow::~TRollUpWindow() { delete ghost_; }

void TRollUpWindow::adoptRollUpForm(QWidget *central)
{
    setFont(arial(13));
    adoptCentralForm(central);
    Panel1 = central->findChild<TPanel *>(QStringLiteral("Panel1"));
    CaptionLabel = central->findChild<QLabel *>(QStringLiteral("CaptionLabel"));
    CloseButton = central->findChild<TSpeedButton *>(QStringLiteral("CloseButton"));
    UpButton = central->findChild<TSpeedButton *>(QStringLiteral("UpButton"));
    DownButton = central->findChild<TSpeedButton *>(QStringLiteral("DownButton"));
    RollButton = central->findChild<TSpeedButton *>(QStringLiteral("RollButton"));
    FormArea = central->findChild<TPanel *>(QStringLiteral("FormArea"));
    BitBtn1 = central->findChild<TBitBtn *>(QStringLiteral("BitBtn1"));
    BitBtn2 = central->findChild<TBitBtn *>(QStringLiteral("BitBtn2"));

    for (TPanel *panel : {Panel1, FormArea}) {
        panel->setBorderStyle(bsSingle);
        panel->setBevelOuter(bvNone);
    }
    Panel1->setFont(arial(12));
    FormArea->setColor(clNavy);
    setTextColor(FormArea, Qt::yellow);
    for (TSpeedButton *b : {CloseButton, UpButton, DownButton, RollButton}) {
        b->setIconSize(QSize(10, 10));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly); // the picture is all they show
    }

    auto *mouse = new CaptionMouse(this);
    Panel1->installEventFilter(mouse);
    CaptionLabel->installEventFilter(mouse);
    connect(RollButton, &QAbstractButton::clicked, this, guarded([this] { RollButtonClick(); }));
    connect(CloseButton, &QAbstractButton::clicked, this, guarded([this] { CloseButtonClick(); }));
    BitBtn1->setDefault(true);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->setKind(bkClose);
}

void TRollUpWindow::FormCreate()
{
    CloseButton->move(1, 0);
    RollButton->move(Panel1->width() - RollButton->width() - 1, 0);
    unrolledHeight_ = ClientHeight();
    // 10 pixels below the editor pane as it is when the main window first shows.
    placeOnceOwnerShown([this] { return QPoint(200, Editor->EditorPaneBottom() + 10); });
    Panel1->setColor(clActiveCaption);
    setTextColor(CaptionLabel, Qt::white);
    CaptionLabel->setText(windowTitle());
    drawCaptionButtons();
}

void TRollUpWindow::drawCaptionButtons()
{
    const QColor text = CaptionLabel->palette().color(QPalette::WindowText);
    UpButton->setIcon(upPicture(text));
    DownButton->setIcon(downPicture(text));
    RollButton->setIcon(UpButton->icon()); // the window is open
    CloseButton->setIcon(closePicture(text));
}

// ---- Drag -------------------------------------------------------------------

TRect TRollUpWindow::windowRect() const
{
    const QRect g = frameGeometry();
    // Right and Bottom lie one past the last pixel, unlike QRect::right(): left 100 and width 200
    // give 300, not 299.
    return Rect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

void TRollUpWindow::showGhost() { ghost_->showAt(ghostRect_); }

void TRollUpWindow::cancelDrag()
{
    dragging_ = false;
    ghost_->hide();
}

void TRollUpWindow::Panel1MouseDown(QWidget *, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (dragging_) {
        // A second press ends the drag where it started.
        cancelDrag();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // Otherwise the window system carries out the move. dragging_ stays false, so the move and
    // release handlers ignore whatever follows.
    if (!programPlacesWindows()) {
        if (windowHandle())
            windowHandle()->startSystemMove();
        return;
    }
    dragStartX_ = x;
    dragStartY_ = y;
    // The ghost starts exactly over the window's frame, before the mouse has moved.
    ghostRect_ = windowRect();
    showGhost();
    dragging_ = true;
}

void TRollUpWindow::Panel1MouseMove(QWidget *, Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y)
{
    if (!dragging_)
        return;
    if (!(buttons & Qt::LeftButton)) {
        // The release went elsewhere (a box opened during the drag, say).
        cancelDrag();
        return;
    }
    // The window stands still during the drag, so each offset is measured from the press and not
    // from the previous event. A press at x = 10 and the mouse now at x = 40 put the ghost 30
    // pixels right of the window.
    const TRect r = windowRect();
    const int dx = x - dragStartX_;
    const int dy = y - dragStartY_;
    ghostRect_ = Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
    showGhost();
}

void TRollUpWindow::Panel1MouseUp(QWidget *, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    // Releasing another button leaves the drag running.
    if (button != Qt::LeftButton || !dragging_)
        return;
    cancelDrag();
    // Uses the same offset as the ghost; pos() and frameGeometry() share their top-left corner, so
    // the window lands where a ghost for this point would be.
    move(pos() + QPoint(x - dragStartX_, y - dragStartY_));
}

bool TRollUpWindow::event(QEvent *e)
{
    // A modal box took the mouse: its release will not come here.
    if (dragging_ && e->type() == QEvent::WindowBlocked)
        cancelDrag();
    return TToolWindow::event(e);
}

void TRollUpWindow::hideEvent(QHideEvent *e)
{
    // The ghost is a window of its own and would otherwise stay on the screen after this one is
    // hidden.
    if (dragging_)
        cancelDrag();
    TToolWindow::hideEvent(e);
}

// ---- Roll and close ---------------------------------------------------------

void TRollUpWindow::RollButtonClick()
{
    // The height itself is the only record of the rolled state: any height other than the unrolled
    // one makes the click unroll. The icon shows what the next click will do.
    if (ClientHeight() == unrolledHeight_) {
        setClientHeight(Panel1->height());
        RollButton->setIcon(DownButton->icon());
    } else {
        setClientHeight(unrolledHeight_);
        RollButton->setIcon(UpButton->icon());
    }
}

void TRollUpWindow::CloseButtonClick() { Close(); }

// ---- Lines into the page ----------------------------------------------------

void TLineBlock::add(const QString &line)
{
    bytes_ += int(ansi::encode(line).size()) + 2;
    if (bytes_ > kCapacity)
        throw pageTextTooLong();
    lines_.append(line);
}

void TRollUpWindow::insertLines(const QStringList &lines)
{
    Editor->GetLocation();
    Editor->InsertLines(CaretRow, lines);
}

// ---- Controls and tags ------------------------------------------------------

void offerChoices(TRadioGroup *group, const QStringList &items)
{
    group->setItems(items);
    group->setItemIndex(0);
}

QString chosenItem(const TRadioGroup *group)
{
    const int index = group->ItemIndex();
    // An index outside the list, such as -1, gives an empty string instead of an invalid access.
    return index >= 0 && index < group->Items().size() ? group->Items()[index] : QString();
}

void setSpinRange(TSpinEdit *spin, int min, int max, int value)
{
    // The limits go in before the value, so the value is set against the new range and not the old
    // one.
    spin->setMinValue(min);
    spin->setMaxValue(max);
    spin->setValue(value);
}

void addAttribute(QString &tag, const QString &name, const QString &value)
{
    // The closing space lets calls follow one another: Border with 2, then Width with 50, gives
    // "Border=2 Width=50 ".
    tag += name + QLatin1Char('=') + value + QLatin1Char(' ');
}
