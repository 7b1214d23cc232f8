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
constexpr int OffPanelTop = -400;
constexpr int MaxSize = 32767;

// A size built from page numbers, held to what a widget can take.
int heldSize(qint64 size) { return int(std::clamp<qint64>(size, 0, MaxSize)); }

QByteArray attributeText(const TAttributeList &Attributes, THtmlSymbol Which)
{
    TAttribute *attribute = nullptr;
    return Attributes.FindAttribute(Which, attribute) ? attribute->Text : QByteArray();
}

int attributeValue(const TAttributeList &Attributes, THtmlSymbol Which, int Default)
{
    TAttribute *attribute = nullptr;
    return Attributes.FindAttribute(Which, attribute) ? attribute->Value : Default;
}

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
            if (attribute->Which == symMethod)
                form->Method = attribute->Text.toLower() == "post" ? "Post" : "Get";
            else if (attribute->Which == symAction)
                form->Action = attribute->Text;
        }
    ThtmlForm *raw = form.get();
    AMasterList->FormList.Add(std::move(form));
    return raw;
}

ThtmlForm::~ThtmlForm() { ControlList.ClearAndFree(); }

void ThtmlForm::InsertControl(std::unique_ptr<TFormControlObj> Control)
{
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
        for (int index = 0; control->SubmitPair(index, pair); ++index) {
            if (!pair.isEmpty())
                results->append(pair);
            pair.clear();
        }
    }
    if (!ButtonPair.isEmpty())
        results->append(ButtonPair);
    handler(this, Action, Method, std::move(results));
}

void ThtmlForm::ResetControls()
{
    for (TFormControlObj *control : ControlList)
        control->RestoreInitialValue();
}

void ThtmlForm::SetSizes(TCanvas &Canvas)
{
    for (TFormControlObj *control : ControlList)
        control->SizeToFont(Canvas);
}

void ThtmlForm::DoRadios(const TRadioButtonFormControlObj *Clicked)
{
    const QByteArray name = Clicked->Name.toLower();
    for (TFormControlObj *control : ControlList)
        if (control != Clicked && control->IsRadioButton() && control->Name.toLower() == name)
            static_cast<TRadioButtonFormControlObj *>(control)->SetChecked(false);
}

void ThtmlForm::ControlKeyDown(int &Key, Qt::KeyboardModifiers)
{
    if (Key == 13 && NonHiddenCount == 1)
        SendFormData({});
}

// ---- TFormControlObj ----------------------------------------------------

TFormControlObj::TFormControlObj(TSectionList *AMasterList, int APos,
                                 const TAttributeList &Attributes)
    : Pos(APos), MasterList(AMasterList)
{
    if (!MasterList->CurrentForm)
        MasterList->CurrentForm = ThtmlForm::Create(MasterList, nullptr);
    MyForm = MasterList->CurrentForm;
    Value = attributeText(Attributes, symValue);
    Name = attributeText(Attributes, symName);
    Font.SetName(MasterList->DefPreFontName);
    Font.SetSize(ControlPoints);
}

TFormControlObj::~TFormControlObj()
{
    // A panel freed first has taken its controls with it.
    if (widget_)
        lunet::TFormWidget::Free(TheControl);
}

bool TFormControlObj::SubmitPair(int, QByteArray &) const { return false; }

int TFormControlObj::ControlWidth() const { return TheControl ? TheControl->Width() : 0; }

int TFormControlObj::ControlHeight() const { return TheControl ? TheControl->Height() : 0; }

void TFormControlObj::HideControl()
{
    if (TheControl)
        TheControl->HideControl();
}

void TFormControlObj::PlaceControl(int Left, int Top)
{
    PlacementChanged = TheControl && TheControl->PlaceControl(Left, Top);
}

QWidget *TFormControlObj::Panel() const { return MasterList->PaintPanel; }

QWidget *TFormControlObj::FocusHome() const { return MasterList->Viewer; }

void TFormControlObj::Adopt(lunet::TFormWidget *W)
{
    TheControl = W;
    widget_ = &W->Widget();
    W->Widget().move(0, OffPanelTop);
}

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
      edit_(new lunet::TFormEdit(Panel(), FocusHome()))
{
    Adopt(edit_);
    EditSize = attributeValue(Attributes, symSize, 20);
    edit_->SetSize(120, 20);
    edit_->setFont(lunet::ScreenFont(Font));
    edit_->SetMaxLength(attributeValue(Attributes, symMaxLength, 0));
    edit_->SetPassword(TypeText == "password");
    edit_->OnKeyDown = [this](int &Key, Qt::KeyboardModifiers Shift) {
        MyForm->ControlKeyDown(Key, Shift);
    };
    RestoreInitialValue();
}

void TEditFormControlObj::RestoreInitialValue() { edit_->setText(lunet::ansi::decode(Value)); }

bool TEditFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    if (Index != 0)
        return false;
    Pair = PairOf(lunet::ansi::encode(edit_->Text()));
    return true;
}

void TEditFormControlObj::SizeToFont(TCanvas &)
{
    const LetterSize a = letterA(Font);
    edit_->SetSize(heldSize(qint64(a.Width) * EditSize + 5), heldSize(qint64(a.Height) + 3));
}

// ---- Button -------------------------------------------------------------

TButtonFormControlObj::TButtonFormControlObj(TSectionList *AMasterList, int APos,
                                             const TAttributeList &Attributes,
                                             const QByteArray &TypeText)
    : TFormControlObj(AMasterList, APos, Attributes), IsReset(TypeText != "submit"),
      button_(new lunet::TFormButton(Panel(), FocusHome()))
{
    Adopt(button_);
    if (!IsReset && Value.isEmpty())
        Value = "Submit";
    setUIFace(Font);
    button_->setFont(lunet::ScreenFont(Font));
    button_->SetCaption(lunet::ansi::decode(Value));
    button_->OnClick = [this] { ButtonClick(); };
}

void TButtonFormControlObj::SizeToFont(TCanvas &)
{
    const auto metric = lunet::ScreenMetrics().Measure(Font);
    button_->SetSize(heldSize(qint64(metric->TextWidth(Value)) + 20),
                     heldSize(qint64(metric->Height()) + 8));
}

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
      IsChecked(hasAttribute(Attributes, symChecked)),
      box_(new lunet::TFormCheckBox(Panel(), FocusHome()))
{
    Adopt(box_);
    OnBaseLine = true;
    box_->SetSize(13, 13);
    RestoreInitialValue();
}

void TCheckBoxFormControlObj::RestoreInitialValue() { box_->setChecked(IsChecked); }

bool TCheckBoxFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    if (Index != 0 || !box_->isChecked())
        return false;
    Pair = PairOf(Value);
    return true;
}

// ---- Radio button -------------------------------------------------------

namespace {

lunet::TColor panelColor(const TSectionList *Document)
{
    return Document->PaintPanel ? Document->PaintPanel->Color() : lunet::clBtnFace;
}

} // namespace

TRadioButtonFormControlObj::TRadioButtonFormControlObj(TSectionList *AMasterList, int APos,
                                                       const TAttributeList &Attributes)
    : TFormControlObj(AMasterList, APos, Attributes),
      IsChecked(hasAttribute(Attributes, symChecked)),
      radio_(new lunet::TFormRadio(Panel(), FocusHome(), panelColor(AMasterList)))
{
    Adopt(radio_);
    OnBaseLine = true;
    radio_->OnClick = [this] { RadioClick(); };
    RestoreInitialValue();
}

void TRadioButtonFormControlObj::RestoreInitialValue() { SetChecked(IsChecked); }

bool TRadioButtonFormControlObj::Checked() const { return radio_->Checked(); }

void TRadioButtonFormControlObj::SetChecked(bool On) { radio_->SetChecked(On); }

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
        radio_->RepaintButton();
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
    list_ = new lunet::TFormListBox(Panel(), FocusHome());
    Adopt(list_);
    list_->setFont(lunet::ScreenFont(Font));
    list_->SetMultiSelect(hasAttribute(Attributes, symMultiple));
}

void TListBoxFormControlObj::AddOption(const QByteArray &Text, const QByteArray &OptionValue,
                                       bool Selected)
{
    TheOptions.push_back({Text, TOptionObj{OptionValue, Selected}});
    Longest = std::max(Longest, int(Text.size()));
}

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
    list_->SetItems(optionTexts(TheOptions));
    if (list_->MultiSelect()) {
        for (int i = 0; i < int(TheOptions.size()); ++i)
            list_->SetSelected(i, TheOptions[i].second.Selected);
        list_->SetItemIndex(TheOptions.empty() ? -1 : 0);
    } else {
        list_->SetItemIndex(InitialItem());
    }
    list_->scrollToTop();
}

QByteArray TListBoxFormControlObj::OptionPair(int Index) const
{
    const auto &[text, option] = TheOptions.at(Index);
    return PairOf(option.Value.isEmpty() ? text : option.Value);
}

bool TListBoxFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    if (Index >= list_->count())
        return false;
    const bool selected = list_->MultiSelect() ? list_->Selected(Index) : list_->ItemIndex() == Index;
    Pair = selected ? OptionPair(Index) : QByteArray();
    return true;
}

void TListBoxFormControlObj::SizeToFont(TCanvas &)
{
    const LetterSize a = letterA(Font);
    const int rows = LBSize == -1 ? std::clamp(int(TheOptions.size()), 1, 8) : LBSize;
    list_->SetItemHeight(a.Height);
    list_->SetClientSize(heldSize(qint64(a.Width) * Longest + 15), heldSize(qint64(rows) * a.Height));
}

TComboFormControlObj::TComboFormControlObj(TSectionList *AMasterList, int APos,
                                           const TAttributeList &Attributes)
    : TListBoxFormControlObj(Combo{}, AMasterList, APos, Attributes),
      combo_(new lunet::TFormComboBox(Panel(), FocusHome()))
{
    Adopt(combo_);
    combo_->setFont(lunet::ScreenFont(Font));
}

void TComboFormControlObj::RestoreInitialValue()
{
    combo_->SetItems(optionTexts(TheOptions));
    combo_->setCurrentIndex(InitialItem());
}

bool TComboFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    if (Index >= combo_->count())
        return false;
    Pair = combo_->currentIndex() == Index ? OptionPair(Index) : QByteArray();
    return true;
}

void TComboFormControlObj::SizeToFont(TCanvas &)
{
    lunet::TFont screenFont;
    setUIFace(screenFont);
    combo_->SetClientWidth(heldSize(qint64(letterA(screenFont).Width) * Longest + 30));
}

// ---- Text area ------------------------------------------------------------

TTextAreaFormControlObj::TTextAreaFormControlObj(TSectionList *AMasterList, int APos,
                                                 const TAttributeList &Attributes)
    : TFormControlObj(AMasterList, APos, Attributes),
      memo_(new lunet::TFormMemo(Panel(), FocusHome()))
{
    Adopt(memo_);
    TextRows = attributeValue(Attributes, symRows, 5);
    TextCols = attributeValue(Attributes, symCols, 30);
    memo_->setFont(lunet::ScreenFont(Font));
}

void TTextAreaFormControlObj::AddStr(const QByteArray &Line) { TheText.append(Line); }

void TTextAreaFormControlObj::RestoreInitialValue()
{
    QStringList lines;
    lines.reserve(TheText.size());
    for (const QByteArray &line : TheText)
        lines.append(lunet::ansi::decode(line));
    memo_->SetLineTexts(lines);
}

bool TTextAreaFormControlObj::SubmitPair(int Index, QByteArray &Pair) const
{
    const QStringList lines = memo_->LineTexts();
    if (Index >= lines.size())
        return false;
    Pair = PairOf(lunet::ansi::encode(lines.at(Index)));
    return true;
}

void TTextAreaFormControlObj::SizeToFont(TCanvas &)
{
    const LetterSize a = letterA(Font);
    memo_->SetClientSize(heldSize(qint64(a.Width) * TextCols + 5),
                         heldSize(qint64(a.Height) * TextRows + 5));
}

// ---- Creation by the builder ----------------------------------------------

namespace {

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
    raw->MyForm->InsertControl(std::move(control));
    if (!raw->IsHidden())
        Section.AddFormControl(raw);
    return raw;
}
