/*
 * Builds Qt form controls that pair a Qt widget with the shared TFormWidget part, which sizes,
 * places, hides and frees them. Their owner creates them hidden and shows them through
 * PlaceControl; user events travel from Qt signals or key events into RunHook, which calls the
 * owner's hook inside the guard. RunHook's running count and Free's freed mark work together so
 * that a hook may free its own control. Sizes that depend on the platform style are measured on
 * throwaway prototypes and cached in statics until the application style changes.
 */
#include "platform/FormWidgets.h"

#include "platform/Guard.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include <algorithm>

namespace lunet {
namespace {

constexpr int MaxSize = 32767;

// A negative size becomes 0 and 40000 becomes 32767.
int held(int size) { return std::clamp(size, 0, MaxSize); }

// The style of password fields: "*" as the mask.
class PasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QStyle *passwordStyle()
{
    // Owned by the application, shared by every password field.
    static QPointer<QStyle> style;
    // The QPointer turns null when the application deletes the style, so a later call makes a new
    // one instead of returning a dangling pointer. QWidget::setStyle takes no ownership, hence the
    // parent set here.
    if (!style) {
        style = new PasswordStyle;
        style->setParent(qApp);
    }
    return style;
}

// A check box or radio indicator drawn over the whole control.
void paintIndicator(QAbstractButton &button, QStyle::PrimitiveElement element)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    // The indicator gets the whole control as its rectangle instead of the style's usual small
    // square. The base paint is not called, so no caption is drawn.
    option.rect = button.rect();
    option.state |= button.isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (button.isDown())
        option.state |= QStyle::State_Sunken;
    QPainter painter(&button);
    button.style()->drawPrimitive(element, &option, &painter, &button);
}

// The text that replaces before once the user changed it to after, with what
// went in cut to the room that length leaves.
QString cutToLength(const QString &before, const QString &after, int length)
{
    // Finds the edit by stripping the common start and end. With before "abcd", after "abXYcd" and
    // length 5, prefix and suffix are both 2, nothing was removed and "XY" went in; room is 5 - 4
    // = 1, so the result is "abXcd".
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The bound keeps the suffix from overlapping the prefix. For "aa" changed to "aaa" the prefix
    // takes both old characters, so the suffix must stay 0 or they would be counted twice.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype removed = before.size() - prefix - suffix;
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    // Room is 0 when the untouched text alone already reaches the limit, as after a long text set
    // by the program; then only the user's removal takes effect.
    const qsizetype room = std::max<qsizetype>(0, length - (before.size() - removed));
    return before.left(prefix) + inserted.left(room) + before.right(suffix);
}

// What the style gives a list or a text area around its rows: the frame on
// both sides and the breadth of a scroll bar.
struct ScrollAreaMeasures {
    int Frames = 0;
    int Bar = 0;
};

// Measured on a control of the kind, once per application style.
template <class Area> ScrollAreaMeasures scrollAreaMeasures()
{
    // Each Area type has its own pair of statics, so lists and text areas are measured apart. The
    // pointer turns null when the measured style dies, so a new style at the same address is not
    // taken for it.
    static QPointer<QStyle> measuredStyle;
    static ScrollAreaMeasures measures;
    if (!measuredStyle || measuredStyle != QApplication::style()) {
        const Area prototype(nullptr, nullptr);
        measures = {2 * prototype.frameWidth(),
                    prototype.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &prototype)};
        measuredStyle = QApplication::style();
    }
    return measures;
}

} // namespace

QWidget *FocusTarget(QWidget *control)
{
    if (control->focusPolicy() & Qt::TabFocus)
        return control;
    // findChildren searches all levels below the control, not just its direct children.
    for (QWidget *own : control->findChildren<QWidget *>())
        if (own->focusPolicy() & Qt::TabFocus)
            return own;
    return nullptr;
}

// ---- TFormWidget --------------------------------------------------------

TFormWidget::TFormWidget(QWidget &self, QWidget *focusHome) : self_(self), focusHome_(focusHome)
{
    // An explicitly hidden child stays hidden when its parent is shown, so only PlaceControl
    // brings it up. The widget base must come before TFormWidget in a derived class, since it is
    // used here already.
    self_.hide();
}

void TFormWidget::SetSize(int width, int height) { self_.resize(held(width), held(height)); }

void TFormWidget::SendFocusHome()
{
    // The window's focus widget is known even while the window is inactive, so the focus moves
    // home then too. The ancestor test covers a control whose inner widget has the focus, such as
    // a radio's button.
    const QWidget *focus = self_.window()->focusWidget();
    if (focusHome_ && focus && (focus == &self_ || self_.isAncestorOf(focus)))
        focusHome_->setFocus(Qt::OtherFocusReason);
}

void TFormWidget::HideControl()
{
    if (self_.isHidden())
        return;
    // Must come before hide(), since Qt moves the focus along the tab chain when a focused widget
    // is hidden.
    SendFocusHome();
    self_.hide();
}

bool TFormWidget::PlaceControl(int left, int top)
{
    // Compared before move() and show(), which would make both tests false.
    const bool changed = self_.isHidden() || self_.pos() != QPoint(left, top);
    self_.move(left, top);
    self_.show();
    return changed;
}

void TFormWidget::Free(TFormWidget *widget)
{
    if (!widget)
        return;
    // Done while the control still has its parent: once detached, window() would be the control
    // itself and the focus would not be found.
    widget->SendFocusHome();
    if (widget->running_ == 0) {
        // Deletes through the QWidget base, whose virtual destructor takes down the whole object;
        // TFormWidget's own destructor is protected and not virtual.
        delete &widget->self_;
        return;
    }
    // A hook is still on the stack and RunHook will touch running_ after it, so the object must
    // outlive this call. The mark stops further hooks meanwhile.
    widget->freed_ = true;
    widget->self_.hide();
    widget->self_.setParent(nullptr);
    widget->self_.deleteLater();
}

void TFormWidget::RunHook(const std::function<void()> &hook)
{
    if (!hook || freed_)
        return;
    // A count and not a flag, because a hook can set off another hook of the same control; the
    // inner one ending must not make the control look idle. The guard catches exceptions, so the
    // decrement is reached.
    ++running_;
    guard(hook);
    --running_;
}

// ---- TFormEdit ----------------------------------------------------------

TFormEdit::TFormEdit(QWidget *parent, QWidget *focusHome)
    : TEdit(parent), TFormWidget(*this, focusHome)
{
    // paintEvent draws the frame instead, and the side margins of 1 keep the text off its lines.
    setFrame(false);
    setTextMargins(1, 0, 1, 0);
    setCursor(Qt::IBeamCursor);
    connect(this, &QLineEdit::textChanged, this, &TFormEdit::limitTyping);
}

void TFormEdit::SetPassword(bool on)
{
    if (on)
        setStyle(passwordStyle());
    // The style stays after a password field is turned back; it changes only the mask character,
    // which Normal echo does not use.
    setEchoMode(on ? Password : Normal);
}

void TFormEdit::limitTyping(const QString &text)
{
    // Only what the user types is limited; the program's texts go in whole.
    const bool tooLong = maxLength_ > 0 && text.size() > maxLength_ && text.size() > accepted_.size();
    // QLineEdit clears the modified flag in setText and sets it on user edits, which tells the two
    // apart. An overlong text may still shrink: with a limit of 5 and 8 characters from the
    // program, deleting one leaves 7, which is accepted.
    if (!isModified() || !tooLong) {
        accepted_ = text;
        return;
    }
    // The caret is kept as a distance from the end, since the cut falls before the suffix. Typing
    // "XY" into "ab|cd" with limit 5 gives 4 - 6 = -2, and in "abXcd" that is position 3, just
    // after the X.
    const int caret = cursorPosition() - int(text.size());
    const QString kept = cutToLength(accepted_, text, maxLength_);
    accepted_ = kept;
    // Emits textChanged and so enters this method again; the flag is clear then, and the text is
    // simply accepted. The flag is set again afterwards because the change came from the user.
    setText(kept);
    setModified(true);
    setCursorPosition(std::clamp(caret + int(kept.size()), 0, int(kept.size())));
}

void TFormEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        const QPointer<TFormEdit> alive(this);
        const Qt::KeyboardModifiers shift = e->modifiers();
        RunHook([this, shift] {
            // A local copy: what the hook writes to it does not change the event passed on below.
            int key = 13;
            if (OnKeyDown)
                OnKeyDown(key, shift);
        });
        // The hook may have freed the edit. The pointer is tested first, because Freed() reads a
        // member.
        if (!alive || Freed())
            return;
    }
    TEdit::keyPressEvent(e);
}

void TFormEdit::paintEvent(QPaintEvent *e)
{
    TEdit::paintEvent(e);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // drawRect with a one-pixel pen covers one pixel more than its size, so a 100 x 20 field needs
    // 99 x 19 to keep the right and bottom lines inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- TFormButton --------------------------------------------------------

TFormButton::TFormButton(QWidget *parent, QWidget *focusHome)
    : QPushButton(parent), TFormWidget(*this, focusHome)
{
    // Otherwise Return pressed elsewhere in a dialog could click this button.
    setAutoDefault(false);
    setCursor(Qt::ArrowCursor);
    // OnClick is read at the time of the click, so the owner can assign or replace it after
    // construction.
    connect(this, &QPushButton::clicked, this, [this] { RunHook(OnClick); });
}

void TFormButton::SetCaption(const QString &caption)
{
    caption_ = caption;
    QString shown = caption;
    // Doubling makes Qt draw a plain "&": "R&D" is stored in caption_ as written and handed to Qt
    // as "R&&D".
    setText(shown.replace(u'&', QStringLiteral("&&")));
}

// ---- TFormCheckBox ------------------------------------------------------

TFormCheckBox::TFormCheckBox(QWidget *parent, QWidget *focusHome)
    : QCheckBox(parent), TFormWidget(*this, focusHome)
{
    setCursor(Qt::ArrowCursor);
}

void TFormCheckBox::paintEvent(QPaintEvent *) { paintIndicator(*this, QStyle::PE_IndicatorCheckBox); }

// The whole control takes the click, matching the indicator painted over all of it.
bool TFormCheckBox::hitButton(const QPoint &pos) const { return rect().contains(pos); }

// ---- TFormRadio ---------------------------------------------------------

TFormRadioButton::TFormRadioButton(TFormRadio &owner) : QRadioButton(&owner)
{
    // An exclusive button could not be cleared by setChecked(false). The price is that a click on
    // a checked button unchecks it, which userClicked() undoes.
    setAutoExclusive(false);
    setCursor(Qt::ArrowCursor);
    connect(this, &QRadioButton::clicked, this, [&owner] { owner.userClicked(); });
}

void TFormRadioButton::paintEvent(QPaintEvent *) { paintIndicator(*this, QStyle::PE_IndicatorRadioButton); }

bool TFormRadioButton::hitButton(const QPoint &pos) const { return rect().contains(pos); }

TFormRadio::TFormRadio(QWidget *parent, QWidget *focusHome, TColor color)
    : TPanel(parent), TFormWidget(*this, focusHome), button_(new TFormRadioButton(*this))
{
    setBevelOuter(bvNone);
    setBevelInner(bvNone);
    setColor(color);
    setCursor(Qt::ArrowCursor);
    SetSize(13, 14);
    button_->setGeometry(0, 0, 13, 13);
}

void TFormRadio::userClicked()
{
    // Comes before the hook so that the hook sees Checked() as true. setChecked() does not emit
    // clicked, so this does not recurse.
    button_->setChecked(true);
    RunHook(OnClick);
}

// ---- TFormListBox -------------------------------------------------------

class TFormListBox::RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the delegate's own width and replaces only the height, whatever the font asks for.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }
    int height = 13;
};

TFormListBox::TFormListBox(QWidget *parent, QWidget *focusHome)
    : QListWidget(parent), TFormWidget(*this, focusHome), rows_(new RowDelegate(this))
{
    // The view does not own its delegate; the list does, as the delegate's parent.
    setItemDelegate(rows_);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    setCursor(Qt::ArrowCursor);
    viewport()->setCursor(Qt::ArrowCursor);
    SetMultiSelect(false);
}

void TFormListBox::SetMultiSelect(bool on)
{
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
}

void TFormListBox::SetItemHeight(int height)
{
    if (height == rows_->height)
        return;
    rows_->height = height;
    // Uniform rows are measured once: have them measured again.
    setUniformItemSizes(false);
    setUniformItemSizes(true);
    doItemsLayout();
}

void TFormListBox::SetItems(const QStringList &items)
{
    // Blocks only the list's own signals; the model is a separate object and still tells the view
    // about the new rows.
    const QSignalBlocker quiet(this);
    clear();
    addItems(items);
}

bool TFormListBox::Selected(int index) const
{
    // item() gives null for an index out of range, which reads as not selected.
    const QListWidgetItem *row = item(index);
    return row && row->isSelected();
}

void TFormListBox::SetSelected(int index, bool on)
{
    if (QListWidgetItem *row = item(index))
        row->setSelected(on);
}

void TFormListBox::SetItemIndex(int index)
{
    const QSignalBlocker quiet(this);
    // In a multi-select list only the current row moves and the selection stays. In a
    // single-select list the row also becomes the selection, and -1 leaves neither a current nor a
    // selected row.
    const auto flags = MultiSelect() ? QItemSelectionModel::NoUpdate
                                     : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(model()->index(index, 0), flags);
}

QSize TFormListBox::OuterSize(int width, int height, bool scrolls)
{
    const ScrollAreaMeasures measures = scrollAreaMeasures<TFormListBox>();
    const int bar = scrolls ? measures.Bar : 0;
    // The inner held() keeps the additions from overflowing, the outer one limits the sum. With
    // Frames 2 and Bar 16, a scrolling 100 x 50 area gives 118 x 52; the height has no bar because
    // the horizontal one is always off.
    return {held(held(width) + measures.Frames + bar), held(held(height) + measures.Frames)};
}

// ---- TFormComboBox ------------------------------------------------------

TFormComboBox::TFormComboBox(QWidget *parent, QWidget *focusHome)
    : QComboBox(parent), TFormWidget(*this, focusHome)
{
    setEditable(false);
    setCursor(Qt::ArrowCursor);
}

void TFormComboBox::SetItems(const QStringList &items)
{
    const QSignalBlocker quiet(this);
    clear();
    addItems(items);
}

int TFormComboBox::PlatformHeight(const QFont &font)
{
    // Measured on a list of the kind, once per font and application style.
    static QPointer<QStyle> measuredStyle;
    static QHash<QString, int> heights;
    // Heights measured under another style are dropped together, since the key holds only the
    // font.
    if (!measuredStyle || measuredStyle != QApplication::style()) {
        heights.clear();
        measuredStyle = QApplication::style();
    }
    const QString key = font.key();
    if (const auto found = heights.constFind(key); found != heights.cend())
        return *found;
    TFormComboBox prototype(nullptr, nullptr);
    prototype.setFont(font);
    return heights[key] = prototype.sizeHint().height();
}

// ---- TFormMemo ----------------------------------------------------------

TFormMemo::TFormMemo(QWidget *parent, QWidget *focusHome)
    : TMemo(parent), TFormWidget(*this, focusHome)
{
    setLineWrapMode(NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCursor(Qt::ArrowCursor);
    // The I-beam shows over the text only; the frame and scroll bars keep the arrow.
    viewport()->setCursor(Qt::IBeamCursor);
}

QStringList TFormMemo::LineTexts() const
{
    QStringList lines = logicalLines();
    // Drops one empty line at most: "a", "", "" becomes "a", "", and a single empty line becomes
    // an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TFormMemo::SetLineTexts(const QStringList &lines)
{
    setLogicalLines(lines);
    setSelStart(0);
}

QSize TFormMemo::OuterSize(int width, int height)
{
    const ScrollAreaMeasures measures = scrollAreaMeasures<TFormMemo>();
    // One sum serves both directions because both bars always show: with Frames 2 and Bar 16, 100
    // x 50 becomes 118 x 68.
    const int around = measures.Frames + measures.Bar;
    return {held(held(width) + around), held(held(height) + around)};
}

} // namespace lunet
