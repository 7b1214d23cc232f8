/*
 * Turns FORM and control tags into objects that hold the page's initial values, lay themselves
 * out, and later produce the data to submit. CreateFormControl makes the control, hands ownership
 * to its form and gives the section a bare pointer if the control is visible. The native widget
 * comes later: TheControl makes it on first use through Make, so sizes and initial values are
 * stored in the object and applied once a widget exists. For submission the form calls SubmitPair
 * on each control with rising indexes until it returns false, then passes the collected pairs to
 * the document's OnFormSubmit handler. A reset runs RestoreInitialValue on the same controls.
 */
#include "viewer/HtmlForm.h"

#include "platform/AnsiCodec.h"
#include "platform/FormWidgets.h"
#include "platform/TextMetrics.h"
#include "viewer/HtmlViewer.h"
#include "viewer/TextSection.h"

#include <algorithm>

using lunet::TCanvas;

namespace {

// Every control of a page shows its text at one size.
constexpr int ControlPoints = 10;
// The face of buttons and check boxes, and the screen's default font that
// measures drop-down lists.
const QString UIFaceName = QStringLiteral("Liberation Sans");
// The y at which Make parks a new widget, above the panel's top edge, until PlaceControl gives it
// a real position.
constexpr int OffPanelTop = -400;
// The ceiling heldSize clamps to; negative sizes become 0. Callers multiply in qint64 before
// clamping, so a SIZE of 2000000000 with a letter 10 wide gives 20000000000 and is held to 32767
// instead of overflowing an int.
constexpr int MaxSize = 32767;

// A size built from page numbers, held to what a widget can take.
int heldSize(qint64 size) { return int(std::clamp<qint64>(size, 0, MaxSize)); }

// A missing attribute and one with empty text give the same result, so callers cannot tell them
// apart.
QByteArray attributeText(const TAttributeList &Attributes, THtmlSymbol Which)
{
    TAttribute *attribute = nullptr;
    return Attributes.FindAttribute(Which, attribute) ? attribute->Text : QByteArray();
}

// Default stands in only when the attribute is absent; a number on the page is passed on
// unchecked, zero included.
int attributeValue(const TAttributeList &Attributes, THtmlSymbol Which, int Default)
{
    TAttribute *attribute = nullptr;
    return Attributes.FindAttribute(Which, attribute) ? attribute->Value : Default;
}

// Tests presence alone, as flags such as CHECKED and MULTIPLE need: whatever value is written
// after them is ignored.
bool hasAttribute(const TAttributeList &Attributes, THtmlSymbol Which)
{
    TAttribute *attribute = nullptr;
    return Attributes.FindAttribute(Which, attribute);
}

// The measures of "A" in a font: its width and the height of its cell.
struct LetterSize {
    int Width;
    int Height;
};

LetterSize letterA(const lunet::TFont &Font)
{
    const auto metric = lunet::ScreenMetrics().Measure(Font);
    return {metric->TextWidth("A"), metric->Height()};
}

// Replaces both face and size, so a constructor that calls it overrides the preformatted face the
// base class has just set.
void setUIFace(lunet::TFont &Font)
{
    Font.SetName(UIFaceName);
    Font.SetSize(ControlPoints);
}

} // namespace

// ---- ThtmlForm ----------------------------------------------------------

ThtmlForm *ThtmlForm::Create(TSectionList *AMasterList, const TAttributeList *Attributes)
{
    auto form = std::unique_ptr<ThtmlForm>(new ThtmlForm(AMasterList));
    if (Attributes)
        for (const TAttribute *attribute : *Attributes) {
            // Only "post", in any letter case, selects Post; every other METHOD text gives Get.
            if (attribute->Which == symMethod)
                form->Method = attribute->Text.toLower() == "post" ? "Post" : "Get";
            else if (attribute->Which == symAction)
                form->Action = attribute->Text;
        }
    // The bare pointer is taken before the move, which empties the unique_ptr. From then on the
    // document's form list owns the form.
    ThtmlForm *raw = form.get();
    AMasterList->FormList.Add(std::move(form));
    return raw;
}

// The form owns its controls, and each control's destructor frees its widget if that still exists.
ThtmlForm::~ThtmlForm() { ControlList.ClearAndFree(); }

void ThtmlForm::InsertControl(std::unique_ptr<TFormControlObj> Control)
{
    // Counted before the move, since Control is null afterwards. ControlKeyDown relies on this
    // count.
    if (!Control->IsHidden())
        ++NonHiddenCount;
    ControlList.Add(std::move(Control));
}

void ThtmlForm::SendFormData(const QByteArray &ButtonPair)
{
    // The handler may reload the page and so free this form: it runs last,
    // on copies of everything it is given.
    const TFormSubmitEvent handler = MasterList->OnFormSubmit;
    if (!handler)
        return;
    auto results = std::make_unique<QList<QByteArray>>();
    for (const TFormControlObj *control : ControlList) {
        QByteArray pair;
        // An empty pair means "nothing at this index, go on", while false ends the control. A list
        // box with only its third row chosen answers empty, empty, pair, then false at index 3,
        // and one pair is added.
        for (int index = 0; control->SubmitPair(index, pair); ++index) {
            if (!pair.isEmpty())
                results->append(pair);
            pair.clear();
        }
    }
    // The pressed button's pair comes last. It is passed in by the caller because a button does
    // not report itself from the loop above as the one clicked.
    if (!ButtonPair.isEmpty())
        results->append(ButtonPair);
    handler(this, Action, Method, std::move(results));
}

void ThtmlForm::ResetControls()
{
    for (TFormControlObj *control : ControlList)
        control->RestoreInitialValue();
}

// Can run before any widget exists: SetControlSize stores the result, and Make applies it later.
void ThtmlForm::SetSizes(TCanvas &Canvas)
{
    for (TFormControlObj *control : ControlList)
        control->SizeToFont(Canvas);
}

// Radio buttons of one form whose names match without regard to case make a group, so "Size" and
// "size" exclude each other. Unnamed ones match too, as their names are equally empty. The clicked
// button itself is left as it is.
void ThtmlForm::DoRadios(const TRadioButtonFormControlObj *Clicked)
{
    const QByteArray name = Clicked->Name.toLower();
    for (TFormControlObj *control : ControlList)
        if (control != Clicked && control->IsRadioButton() && control->Name.toLower() == name)
            static_cast<TRadioButtonFormControlObj *>(control)->SetChecked(false);
}

void ThtmlForm::ControlKeyDown(int &Key, Qt::KeyboardModifiers)
{
    // Key 13, the carriage return, submits only when the form has exactly one visible control.
    // Hidden controls do not count, so one edit with three hidden fields still submits, while two
    // edits do not. No button pair is sent.
    if (Key == 13 && NonHiddenCount == 1)
        SendFormData({});
}

// ---- TFormControlObj ----------------------------------------------------

TFormControlObj::TFormControlObj(TSectionList *AMasterList, int APos,
                                 const TAttributeList &Attributes)
    : Pos(APos), MasterList(AMasterList)
{
    // A control outside any FORM gets a form without attributes. It is stored as the current one,
    // so later controls share it until CurrentForm changes.
    if (!MasterList->CurrentForm)
        MasterList->CurrentForm = ThtmlForm::Create(MasterList, nullptr);
    MyForm = MasterList->CurrentForm;
    Value = attributeText(Attributes, symValue);
    Name = attributeText(Attributes, symName);
    Font.SetName(MasterList->DefPreFontName);
    Font.SetSize(ControlPoints);
    // Serials rise in creation order across the whole document, not per form; KeepTabOrder depends
    // on that.
    serial_ = MasterList->FormControlCount++;
}

TFormControlObj::~TFormControlObj()
{
    // A panel freed first has taken its controls with it.
    if (widget_)
        lunet::TFormWidget::Free(control_);
}

bool TFormControlObj::SubmitPair(int, QByteArray &) const { return false; }

// Makes the widget on the first call for a visible control. The result is null for hidden
// controls, and also when the widget has gone: made_ stays true, so it is not made a second time.
lunet::TFormWidget *TFormControlObj::TheControl() const
{
    if (!made_ && !IsHidden())
        const_cast<TFormControlObj *>(this)->Make();
    return widget_ ? control_ : nullptr;
}

void TFormControlObj::Make()
{
    // Set first, so that a call to TheControl from within the steps below cannot start a second
    // Make.
    made_ = true;
    control_ = MakeControl();
    if (!control_)
        return;
    widget_ = &control_->Widget();
    widget_->move(0, OffPanelTop);
    // Applies the size stored by SetControlSize while there was no widget.
    control_->SetSize(width_, height_);
    RestoreInitialValue();
    KeepTabOrder();
}

// Keeps the tab order equal to the document order although widgets are made on demand.
// LastMadeControl holds the highest serial made so far. If 0, 1 and 5 exist and 3 is made, 3 is
// below 5, so the search finds 5 as the next made control and 3 is moved in front of it.
void TFormControlObj::KeepTabOrder()
{
    // Made in document order, the control is last in the tab chain already.
    int &last = MasterList->LastMadeControl;
    if (serial_ > last) {
        last = serial_;
        return;
    }
    // Made out of order: it goes just before the first made control after
    // it. One move, so making a long form's controls from the bottom up
    // costs a walk over the list each, not a reordering of the whole chain.
    const TFormControlObj *next = nullptr;
    // All forms are searched, because the neighbour in document order may belong to another form.
    // Controls without a widget are skipped, as they have no place in the chain.
    for (TDocumentForm *form : MasterList->FormList)
        if (auto *page = dynamic_cast<ThtmlForm *>(form))
            for (const TFormControlObj *control : page->ControlList)
                if (control->serial_ > serial_ && control->widget_
                    && (!next || control->serial_ < next->serial_))
                    next = control;
    if (!next)
        return;
    // Qt reorders only widgets that take the focus: a radio's panel takes
    // none, its button does.
    QWidget *mine = lunet::FocusTarget(widget_);
    QWidget *theirs = lunet::FocusTarget(next->widget_);
    if (!mine || !theirs)
        return;
    // Walks back from the following control to the nearest widget that takes the focus and puts
    // this one after it. Its own widget and that widget's children are skipped, since a widget
    // cannot be ordered after itself. The chain is a ring, so coming back to theirs ends the walk
    // with nothing moved.
    for (QWidget *before = theirs->previousInFocusChain(); before != theirs;
         before = before->previousInFocusChain())
        if (before->focusPolicy() != Qt::NoFocus && before != widget_ && !widget_->isAncestorOf(before)) {
            QWidget::setTabOrder(before, mine);
            return;
        }
}

// The clamped size is kept even without a widget, for Make to use; an existing widget is resized
// at once.
void TFormControlObj::SetControlSize(qint64 Width, qint64 Height)
{
    width_ = heldSize(Width);
    height_ = heldSize(Height);
    if (lunet::TFormWidget *made = Made<lunet::TFormWidget>())
        made->SetSize(width_, height_);
}

void TFormControlObj::HideControl()
{
    // A control never made has never been shown.
    if (lunet::TFormWidget *made = Made<lunet::TFormWidget>())
        made->HideControl();
}

// The first placement of a visible control also makes its widget. PlacementChanged keeps the
// outcome for RepaintRadioButton and is false when there is no widget.
void TFormControlObj::PlaceControl(int Left, int Top)
{
    lunet::TFormWidget *control = TheControl();
    PlacementChanged = control && control->PlaceControl(Left, Top);
}

QWidget *TFormControlObj::Panel() const { return MasterList->PaintPanel; }

QWidget *TFormControlObj::FocusHome() const { return MasterList->Viewer; }

// Creates the widget under the paint panel and gives it the control's own font, so changes to Font
// must come before the widget is made.
template <class T> T *TFormControlObj::NewInFont() const
{
    auto *control = new T(Panel(), FocusHome());
    control->setFont(lunet::ScreenFont(Font));
    return control;
}

THiddenFormControlObj::THiddenFormControlObj(TSectionList *AMasterList, int APos,
                                             const TAttributeList &Attributes)
    : TFormControlObj(AMasterList, APos, Attributes)
{
    // Takes no room; CreateFormControl does not add hidden controls to the section either.
    SetControlSize(0, 0);
}

// Reports one pair, the VALUE from the page, at index 0 and then ends.
bool THiddenFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    if (Index != 0)
        return false;
    Pair = PairOf(Value);
    return true;
}

// ---- Edit ---------------------------------------------------------------

TEditFormControlObj::TEditFormControlObj(TSectionList *AMasterList, int APos,
                                         const TAttributeList &Attributes,
                                         const QByteArray &TypeText)
    : TFormControlObj(AMasterList, APos, Attributes),
      maxLength_(attributeValue(Attributes, symMaxLength, 0)), password_(TypeText == "password")
{
    EditSize = attributeValue(Attributes, symSize, 20);
    // A provisional size that holds until SizeToFont replaces it.
    SetControlSize(120, 20);
}

lunet::TFormEdit *TEditFormControlObj::Edit() const { return Control<lunet::TFormEdit>(); }

lunet::TFormWidget *TEditFormControlObj::MakeControl()
{
    auto *edit = NewInFont<lunet::TFormEdit>();
    edit->SetMaxLength(maxLength_);
    edit->SetPassword(password_);
    // The key goes to the form, which may submit and thereby free this control, so nothing here
    // may use it after the call.
    edit->OnKeyDown = [this](int &Key, Qt::KeyboardModifiers Shift) {
        MyForm->ControlKeyDown(Key, Shift);
    };
    return edit;
}

void TEditFormControlObj::RestoreInitialValue()
{
    if (auto *edit = Made<lunet::TFormEdit>())
        edit->setText(lunet::ansi::decode(Value));
}

// Sends what the user has typed, encoded back to the page's byte form, and not the initial Value.
bool TEditFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    if (Index != 0)
        return false;
    Pair = PairOf(lunet::ansi::encode(Edit()->Text()));
    return true;
}

// EditSize counts letters as wide as "A". With an "A" 8 wide and 16 high, a size of 20 gives 20 *
// 8 + 5 = 165 by 19.
void TEditFormControlObj::SizeToFont(TCanvas &)
{
    const LetterSize a = letterA(Font);
    SetControlSize(qint64(a.Width) * EditSize + 5, qint64(a.Height) + 3);
}

// ---- Button -------------------------------------------------------------

TButtonFormControlObj::TButtonFormControlObj(TSectionList *AMasterList, int APos,
                                             const TAttributeList &Attributes,
                                             const QByteArray &TypeText)
    : TFormControlObj(AMasterList, APos, Attributes), IsReset(TypeText != "submit")
{
    // The default goes into Value itself, so it serves as the caption and is also what a named
    // button submits. A reset button with no VALUE keeps an empty caption.
    if (!IsReset && Value.isEmpty())
        Value = "Submit";
    setUIFace(Font);
}

lunet::TFormButton *TButtonFormControlObj::Button() const { return Control<lunet::TFormButton>(); }

lunet::TFormWidget *TButtonFormControlObj::MakeControl()
{
    auto *button = NewInFont<lunet::TFormButton>();
    button->SetCaption(lunet::ansi::decode(Value));
    button->OnClick = [this] { ButtonClick(); };
    return button;
}

// Leaves a margin around the caption: text 40 wide and 16 high makes a button of 60 by 24.
void TButtonFormControlObj::SizeToFont(TCanvas &)
{
    const auto metric = lunet::ScreenMetrics().Measure(Font);
    SetControlSize(qint64(metric->TextWidth(Value)) + 20, qint64(metric->Height()) + 8);
}

// SendFormData can end in this button being freed along with its form, so it must stay the last
// thing done here. An unnamed button submits the form without adding a pair of its own.
void TButtonFormControlObj::ButtonClick()
{
    if (IsReset)
        MyForm->ResetControls();
    else
        MyForm->SendFormData(Name.isEmpty() ? QByteArray() : PairOf(Value));
}

// ---- Check box ----------------------------------------------------------

TCheckBoxFormControlObj::TCheckBoxFormControlObj(TSectionList *AMasterList, int APos,
                                                 const TAttributeList &Attributes)
    : TFormControlObj(AMasterList, APos, Attributes),
      IsChecked(hasAttribute(Attributes, symChecked))
{
    OnBaseLine = true;
    SetControlSize(13, 13);
}

lunet::TFormCheckBox *TCheckBoxFormControlObj::CheckBox() const { return Control<lunet::TFormCheckBox>(); }

lunet::TFormWidget *TCheckBoxFormControlObj::MakeControl()
{
    return new lunet::TFormCheckBox(Panel(), FocusHome());
}

void TCheckBoxFormControlObj::RestoreInitialValue()
{
    if (auto *box = Made<lunet::TFormCheckBox>())
        box->setChecked(IsChecked);
}

// An unchecked box returns false at index 0 and so adds nothing to the submission.
bool TCheckBoxFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    if (Index != 0 || !CheckBox()->isChecked())
        return false;
    Pair = PairOf(Value);
    return true;
}

// ---- Radio button -------------------------------------------------------

namespace {

// Falls back to the button face colour when the document has no panel yet. The radio constructor
// calls this, so the colour is fixed when the control is created, not when its widget is made.
lunet::TColor panelColor(const TSectionList *Document)
{
    return Document->PaintPanel ? Document->PaintPanel->Color() : lunet::clBtnFace;
}

} // namespace

TRadioButtonFormControlObj::TRadioButtonFormControlObj(TSectionList *AMasterList, int APos,
                                                       const TAttributeList &Attributes)
    : TFormControlObj(AMasterList, APos, Attributes),
      IsChecked(hasAttribute(Attributes, symChecked)), color_(panelColor(AMasterList))
{
    OnBaseLine = true;
    SetControlSize(13, 14);
}

lunet::TFormRadio *TRadioButtonFormControlObj::Radio() const { return Control<lunet::TFormRadio>(); }

lunet::TFormWidget *TRadioButtonFormControlObj::MakeControl()
{
    auto *radio = new lunet::TFormRadio(Panel(), FocusHome(), color_);
    // Reports clicks to the form, because each radio button is a separate widget and DoRadios has
    // to clear the others in its group.
    radio->OnClick = [this] { RadioClick(); };
    return radio;
}

void TRadioButtonFormControlObj::RestoreInitialValue()
{
    if (auto *radio = Made<lunet::TFormRadio>())
        radio->SetChecked(IsChecked);
}

bool TRadioButtonFormControlObj::Checked() const { return Radio()->Checked(); }

void TRadioButtonFormControlObj::SetChecked(bool On) { Radio()->SetChecked(On); }

// Only the checked button of a group answers with a pair; the others end at index 0.
bool TRadioButtonFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    if (Index != 0 || !Checked())
        return false;
    Pair = PairOf(Value);
    return true;
}

void TRadioButtonFormControlObj::RepaintRadioButton()
{
    // Only a move or a show needs it; repainting on every paint would never settle.
    if (PlacementChanged)
        Radio()->RepaintButton();
}

void TRadioButtonFormControlObj::RadioClick() { MyForm->DoRadios(this); }

// ---- List box and drop-down list -----------------------------------------

TListBoxFormControlObj::TListBoxFormControlObj(Combo, TSectionList *AMasterList, int APos,
                                               const TAttributeList &Attributes)
    : TFormControlObj(AMasterList, APos, Attributes)
{
    LBSize = attributeValue(Attributes, symSize, -1);
}

TListBoxFormControlObj::TListBoxFormControlObj(TSectionList *AMasterList, int APos,
                                               const TAttributeList &Attributes)
    : TListBoxFormControlObj(Combo{}, AMasterList, APos, Attributes)
{
    // Only a list box reads MULTIPLE; a drop-down list uses the other constructor and ignores it.
    multiple_ = hasAttribute(Attributes, symMultiple);
}

lunet::TFormListBox *TListBoxFormControlObj::ListBox() const { return Control<lunet::TFormListBox>(); }

lunet::TFormWidget *TListBoxFormControlObj::MakeControl()
{
    auto *list = NewInFont<lunet::TFormListBox>();
    list->SetMultiSelect(multiple_);
    // Uses the height SizeToFont stored, for the case where sizing came before the widget.
    list->SetItemHeight(rowHeight_);
    return list;
}

// Longest is a length in bytes of the option text, not a pixel width; SizeToFont multiplies it by
// the width of "A".
void TListBoxFormControlObj::AddOption(const QByteArray &Text, const QByteArray &OptionValue,
                                       bool Selected)
{
    TheOptions.push_back({Text, TOptionObj{OptionValue, Selected}});
    Longest = std::max(Longest, int(Text.size()));
}

// The last option marked selected wins; with none marked it is the first, and with no options -1.
// For three options with the second and third marked the result is 2.
int TListBoxFormControlObj::InitialItem() const
{
    int current = TheOptions.empty() ? -1 : 0;
    for (int i = 0; i < int(TheOptions.size()); ++i)
        if (TheOptions[i].second.Selected)
            current = i;
    return current;
}

namespace {

template <class Options> QStringList optionTexts(const Options &TheOptions)
{
    QStringList texts;
    texts.reserve(qsizetype(TheOptions.size()));
    for (const auto &option : TheOptions)
        texts.append(lunet::ansi::decode(option.first));
    return texts;
}

} // namespace

void TListBoxFormControlObj::RestoreInitialValue()
{
    auto *list = Made<lunet::TFormListBox>();
    if (!list)
        return;
    // Refills the rows in the order of TheOptions, which is why a row index from the widget can be
    // used directly in OptionPair.
    list->SetItems(optionTexts(TheOptions));
    // With multiple selection each option keeps its own mark, and the current item is simply the
    // first row. Otherwise InitialItem settles on a single row.
    if (list->MultiSelect()) {
        for (int i = 0; i < int(TheOptions.size()); ++i)
            list->SetSelected(i, TheOptions[i].second.Selected);
        list->SetItemIndex(TheOptions.empty() ? -1 : 0);
    } else {
        list->SetItemIndex(InitialItem());
    }
    // Shows the list from its first row, even when the selected one lies further down.
    list->scrollToTop();
}

// An option without a value submits its visible text. An empty VALUE counts as none.
QByteArray TListBoxFormControlObj::OptionPair(int Index) const
{
    const auto &[text, option] = TheOptions.at(Index);
    return PairOf(option.Value.isEmpty() ? text : option.Value);
}

bool TListBoxFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    const lunet::TFormListBox *list = ListBox();
    if (Index >= list->count())
        return false;
    const bool selected = list->MultiSelect() ? list->Selected(Index) : list->ItemIndex() == Index;
    // An unselected row gives an empty pair but still returns true; returning false would end the
    // form's loop and lose the selected rows after it.
    Pair = selected ? OptionPair(Index) : QByteArray();
    return true;
}

void TListBoxFormControlObj::SizeToFont(TCanvas &)
{
    const LetterSize a = letterA(Font);
    // Without SIZE the box shows as many rows as there are options, held between 1 and 8: none
    // gives 1, three give 3, twenty give 8. A given SIZE is used as it stands, and heldSize limits
    // the height it leads to.
    const int rows = LBSize == -1 ? std::clamp(int(TheOptions.size()), 1, 8) : LBSize;
    rowHeight_ = a.Height;
    const int width = heldSize(qint64(a.Width) * Longest + 15);
    const int height = heldSize(qint64(rows) * a.Height);
    // Rows that do not fit bring the scroll bar.
    const bool scrolls = qint64(TheOptions.size()) * rowHeight_ > height;
    if (auto *list = Made<lunet::TFormListBox>())
        list->SetItemHeight(rowHeight_);
    // The outer size allows for the scroll bar. Twelve options 16 high without SIZE show 8 rows,
    // 128 in height, while the rows need 192, so scrolls is true.
    const QSize outer = lunet::TFormListBox::OuterSize(width, height, scrolls);
    SetControlSize(outer.width(), outer.height());
}

TComboFormControlObj::TComboFormControlObj(TSectionList *AMasterList, int APos,
                                           const TAttributeList &Attributes)
    : TListBoxFormControlObj(Combo{}, AMasterList, APos, Attributes)
{
}

lunet::TFormComboBox *TComboFormControlObj::ComboBox() const { return Control<lunet::TFormComboBox>(); }

lunet::TFormWidget *TComboFormControlObj::MakeControl()
{
    return NewInFont<lunet::TFormComboBox>();
}

void TComboFormControlObj::RestoreInitialValue()
{
    auto *combo = Made<lunet::TFormComboBox>();
    if (!combo)
        return;
    combo->SetItems(optionTexts(TheOptions));
    combo->setCurrentIndex(InitialItem());
}

// Follows the list box's protocol: one answer per row, empty for those that are not current, and
// false past the last.
bool TComboFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    const lunet::TFormComboBox *combo = ComboBox();
    if (Index >= combo->count())
        return false;
    Pair = combo->currentIndex() == Index ? OptionPair(Index) : QByteArray();
    return true;
}

// The width comes from the interface font, the height from the control's own. A longest option of
// 10 bytes with an "A" 7 wide gives 10 * 7 + 30 = 100.
void TComboFormControlObj::SizeToFont(TCanvas &)
{
    lunet::TFont screenFont;
    setUIFace(screenFont);
    SetControlSize(qint64(letterA(screenFont).Width) * Longest + 30,
                   lunet::TFormComboBox::PlatformHeight(lunet::ScreenFont(Font)));
}

// ---- Text area ------------------------------------------------------------

TTextAreaFormControlObj::TTextAreaFormControlObj(TSectionList *AMasterList, int APos,
                                                 const TAttributeList &Attributes)
    : TFormControlObj(AMasterList, APos, Attributes)
{
    TextRows = attributeValue(Attributes, symRows, 5);
    TextCols = attributeValue(Attributes, symCols, 30);
}

lunet::TFormMemo *TTextAreaFormControlObj::Memo() const { return Control<lunet::TFormMemo>(); }

lunet::TFormWidget *TTextAreaFormControlObj::MakeControl()
{
    return NewInFont<lunet::TFormMemo>();
}

// Lines are kept as the page's bytes and decoded in RestoreInitialValue, so a line added after the
// widget was made shows only at the next restore.
void TTextAreaFormControlObj::AddStr(const QByteArray &Line) { TheText.append(Line); }

void TTextAreaFormControlObj::RestoreInitialValue()
{
    auto *memo = Made<lunet::TFormMemo>();
    if (!memo)
        return;
    QStringList lines;
    lines.reserve(TheText.size());
    for (const QByteArray &line : TheText)
        lines.append(lunet::ansi::decode(line));
    memo->SetLineTexts(lines);
}

// Each line becomes a pair of its own, so a text of three lines answers at indexes 0 to 2 and ends
// at 3. The lines are those now in the widget, not the initial ones.
bool TTextAreaFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    const QStringList lines = Memo()->LineTexts();
    if (Index >= lines.size())
        return false;
    Pair = PairOf(lunet::ansi::encode(lines.at(Index)));
    return true;
}

// The inner size is computed first and OuterSize turns it into the widget's. With the defaults of
// 30 columns and 5 rows and an "A" of 8 by 16, the inner size is 245 by 85.
void TTextAreaFormControlObj::SizeToFont(TCanvas &)
{
    const LetterSize a = letterA(Font);
    const QSize outer = lunet::TFormMemo::OuterSize(heldSize(qint64(a.Width) * TextCols + 5),
                                                    heldSize(qint64(a.Height) * TextRows + 5));
    SetControlSize(outer.width(), outer.height());
}

// ---- Creation by the builder ----------------------------------------------

namespace {

// Pos is the place in the section's text where the control stands. A new control kind needs a case
// here, because CreateFormControl uses the result without testing for null.
std::unique_ptr<TFormControlObj> newControl(TSectionList &Document, int Pos, THtmlSymbol Which,
                                            const TAttributeList &Attributes)
{
    const TFormControlChoice choice = ChooseFormControl(Which, Attributes);
    TSectionList *doc = &Document;
    switch (choice.Kind) {
    case TFormControlKind::Edit:
        return std::make_unique<TEditFormControlObj>(doc, Pos, Attributes, choice.TypeText);
    case TFormControlKind::Button:
        return std::make_unique<TButtonFormControlObj>(doc, Pos, Attributes, choice.TypeText);
    case TFormControlKind::RadioButton:
        return std::make_unique<TRadioButtonFormControlObj>(doc, Pos, Attributes);
    case TFormControlKind::CheckBox:
        return std::make_unique<TCheckBoxFormControlObj>(doc, Pos, Attributes);
    case TFormControlKind::Hidden:
        return std::make_unique<THiddenFormControlObj>(doc, Pos, Attributes);
    case TFormControlKind::ListBox:
        return std::make_unique<TListBoxFormControlObj>(doc, Pos, Attributes);
    case TFormControlKind::Combo:
        return std::make_unique<TComboFormControlObj>(doc, Pos, Attributes);
    case TFormControlKind::TextArea:
        return std::make_unique<TTextAreaFormControlObj>(doc, Pos, Attributes);
    }
    return nullptr;
}

} // namespace

TFormControlObj *CreateFormControl(TSectionList &Document, TSection &Section, THtmlSymbol Which,
                                   const TAttributeList &Attributes)
{
    std::unique_ptr<TFormControlObj> control = newControl(Document, Section.TextLen, Which, Attributes);
    TFormControlObj *raw = control.get();
    // The control's constructor has already set MyForm, creating a form if there was none. The
    // form becomes the owner, while raw stays usable for the section and the caller for as long as
    // the form lives.
    raw->MyForm->InsertControl(std::move(control));
    if (!raw->IsHidden())
        Section.AddFormControl(raw);
    return raw;
}
