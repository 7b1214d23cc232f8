// The forms of a page and their controls. A form knows its METHOD and
// ACTION and owns its controls in document order; it submits (the controls'
// name=value pairs to the viewer's OnFormSubmit), resets, sizes its controls
// before every layout and groups its radio buttons by NAME.
//
// Every control but a hidden input owns a real platform control on the
// document's paint panel; its text section places it (TSectionControl). The
// platform control is made on first need: when it is placed, or when its
// state is read or changed. Until then the control keeps its sizes and its
// initial values, which the platform control takes when it is made.
//
// The builder makes the controls through CreateFormControl, in document
// order: the control joins the document's CurrentForm, or, with none, a new
// form without attributes that becomes CurrentForm. A list is then filled
// with AddOption, a text area with AddStr, and both are loaded with
// RestoreInitialValue.
#pragma once

#include "platform/Canvas.h"
#include "platform/Font.h"
#include "viewer/Document.h"
#include "viewer/FormControlKind.h"
#include "viewer/FormControlRef.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace lunet {
class TFormWidget;
class TFormEdit;
class TFormButton;
class TFormCheckBox;
class TFormRadio;
class TFormListBox;
class TFormComboBox;
class TFormMemo;
} // namespace lunet

class TSection;
class TFormControlObj;
class TRadioButtonFormControlObj;

class ThtmlForm : public TDocumentForm {
public:
    // Appends the form to the document's FormList; Attributes may be null.
    // METHOD "post" in any case gives "Post", anything else "Get".
    static ThtmlForm *Create(TSectionList *AMasterList, const TAttributeList *Attributes);
    ~ThtmlForm() override;

    // Takes the control at the end of the form.
    void InsertControl(std::unique_ptr<TFormControlObj> Control);
    // Hands the pairs of every control, then ButtonPair when it is not empty,
    // to the document's OnFormSubmit; nothing without a handler.
    void SendFormData(const QByteArray &ButtonPair);
    void ResetControls();
    void SetSizes(lunet::TCanvas &Canvas) override;
    // Clears the other radio buttons of the form with the same NAME.
    void DoRadios(const TRadioButtonFormControlObj *Clicked);
    // Enter in the only field of a form submits it.
    void ControlKeyDown(int &Key, Qt::KeyboardModifiers Shift);

    TSectionList *MasterList;
    QByteArray Method = "Get";
    QByteArray Action;
    TFreeList<TFormControlObj> ControlList;
    int NonHiddenCount = 0;

private:
    explicit ThtmlForm(TSectionList *AMasterList) : MasterList(AMasterList) {}
};

class TFormControlObj : public TSectionControl {
public:
    // Joins the document's CurrentForm (making one when there is none) and
    // reads VALUE and NAME. The form takes the control through InsertControl.
    TFormControlObj(TSectionList *AMasterList, int APos, const TAttributeList &Attributes);
    ~TFormControlObj() override;

    virtual void RestoreInitialValue() {}
    // The Index-th pair: true with its text (possibly empty) while there is
    // one, false past the last.
    virtual bool SubmitPair(int Index, QByteArray &Pair) const;
    virtual void SizeToFont(lunet::TCanvas &Canvas) {}
    virtual bool IsHidden() const { return false; }

    int ControlPos() const override { return Pos; }
    int ControlWidth() const override { return width_; }
    int ControlHeight() const override { return height_; }
    bool ControlOnBaseLine() const override { return OnBaseLine; }
    bool IsRadioButton() const override { return false; }
    void HideControl() override;
    void PlaceControl(int Left, int Top) override;
    void RepaintRadioButton() override {}

    int Pos;
    TSectionList *MasterList;
    ThtmlForm *MyForm;
    QByteArray Value;
    QByteArray Name;
    bool OnBaseLine = false;
    // The platform control, made now when it is not yet; null for hidden inputs.
    lunet::TFormWidget *TheControl() const;
    // Its font: the document's fixed-pitch face at the control size.
    lunet::TFont Font;

protected:
    // Name=Text: the pair of a control.
    QByteArray PairOf(const QByteArray &Text) const { return Name + '=' + Text; }
    // The panel the platform control goes on and the widget that takes the
    // focus when the control loses it.
    QWidget *Panel() const;
    QWidget *FocusHome() const;
    // Makes the platform control on the panel with its font and settings;
    // the caller sizes it and gives it its initial value.
    virtual lunet::TFormWidget *MakeControl() { return nullptr; }
    // The platform control as its kind, made now when it is not yet.
    template <class T> T *Control() const { return static_cast<T *>(TheControl()); }
    // The platform control when it is made, else null.
    template <class T> T *Made() const { return made_ ? Control<T>() : nullptr; }
    // A new platform control of kind T on the panel, in the control's font.
    template <class T> T *NewInFont() const;
    // The outer size, held to what a widget takes; the platform control takes it too.
    void SetControlSize(qint64 Width, qint64 Height);
    // The last placement moved or showed the control.
    bool PlacementChanged = false;

private:
    void Make();
    void KeepTabOrder();

    // Its place among the document's controls.
    int serial_;
    // A new widget's size until the control is sized to its font.
    int width_ = 100;
    int height_ = 30;
    bool made_ = false;
    lunet::TFormWidget *control_ = nullptr;
    QPointer<QWidget> widget_;
};

class THiddenFormControlObj : public TFormControlObj {
public:
    THiddenFormControlObj(TSectionList *AMasterList, int APos, const TAttributeList &Attributes);
    bool SubmitPair(int Index, QByteArray &Pair) const override;
    bool IsHidden() const override { return true; }
};

class TEditFormControlObj : public TFormControlObj {
public:
    TEditFormControlObj(TSectionList *AMasterList, int APos, const TAttributeList &Attributes,
                        const QByteArray &TypeText);
    void RestoreInitialValue() override;
    bool SubmitPair(int Index, QByteArray &Pair) const override;
    void SizeToFont(lunet::TCanvas &Canvas) override;
    lunet::TFormEdit *Edit() const;

    int EditSize = 20;

protected:
    lunet::TFormWidget *MakeControl() override;

private:
    int maxLength_;
    bool password_;
};

class TButtonFormControlObj : public TFormControlObj {
public:
    TButtonFormControlObj(TSectionList *AMasterList, int APos, const TAttributeList &Attributes,
                          const QByteArray &TypeText);
    void SizeToFont(lunet::TCanvas &Canvas) override;
    void ButtonClick();
    lunet::TFormButton *Button() const;

    bool IsReset;

protected:
    lunet::TFormWidget *MakeControl() override;
};

class TCheckBoxFormControlObj : public TFormControlObj {
public:
    TCheckBoxFormControlObj(TSectionList *AMasterList, int APos, const TAttributeList &Attributes);
    void RestoreInitialValue() override;
    bool SubmitPair(int Index, QByteArray &Pair) const override;
    lunet::TFormCheckBox *CheckBox() const;

    bool IsChecked;

protected:
    lunet::TFormWidget *MakeControl() override;
};

class TRadioButtonFormControlObj : public TFormControlObj {
public:
    TRadioButtonFormControlObj(TSectionList *AMasterList, int APos,
                               const TAttributeList &Attributes);
    void RestoreInitialValue() override;
    bool SubmitPair(int Index, QByteArray &Pair) const override;
    bool IsRadioButton() const override { return true; }
    void RepaintRadioButton() override;
    void RadioClick();
    bool Checked() const;
    void SetChecked(bool On);
    lunet::TFormRadio *Radio() const;

    bool IsChecked;

protected:
    lunet::TFormWidget *MakeControl() override;

private:
    // The panel's colour when the page was read.
    lunet::TColor color_;
};

// One OPTION of a list.
struct TOptionObj {
    QByteArray Value;
    bool Selected = false;
};

class TListBoxFormControlObj : public TFormControlObj {
public:
    TListBoxFormControlObj(TSectionList *AMasterList, int APos, const TAttributeList &Attributes);
    void RestoreInitialValue() override;
    bool SubmitPair(int Index, QByteArray &Pair) const override;
    void SizeToFont(lunet::TCanvas &Canvas) override;
    void AddOption(const QByteArray &Text, const QByteArray &OptionValue, bool Selected);
    lunet::TFormListBox *ListBox() const;

    int LBSize = -1;
    int Longest = 3;
    // The option texts, each with its option.
    std::vector<std::pair<QByteArray, TOptionObj>> TheOptions;

protected:
    struct Combo {};
    TListBoxFormControlObj(Combo, TSectionList *AMasterList, int APos,
                           const TAttributeList &Attributes);
    // What item Index submits when it counts as selected.
    QByteArray OptionPair(int Index) const;
    // The last selected option, or the first when none is.
    int InitialItem() const;
    lunet::TFormWidget *MakeControl() override;

private:
    bool multiple_ = false;
    int rowHeight_ = 13;
};

class TComboFormControlObj : public TListBoxFormControlObj {
public:
    TComboFormControlObj(TSectionList *AMasterList, int APos, const TAttributeList &Attributes);
    void RestoreInitialValue() override;
    bool SubmitPair(int Index, QByteArray &Pair) const override;
    void SizeToFont(lunet::TCanvas &Canvas) override;
    lunet::TFormComboBox *ComboBox() const;

protected:
    lunet::TFormWidget *MakeControl() override;
};

class TTextAreaFormControlObj : public TFormControlObj {
public:
    TTextAreaFormControlObj(TSectionList *AMasterList, int APos, const TAttributeList &Attributes);
    void RestoreInitialValue() override;
    bool SubmitPair(int Index, QByteArray &Pair) const override;
    void SizeToFont(lunet::TCanvas &Canvas) override;
    void AddStr(const QByteArray &Line);
    lunet::TFormMemo *Memo() const;

    int TextRows = 5;
    int TextCols = 30;
    QList<QByteArray> TheText;

protected:
    lunet::TFormWidget *MakeControl() override;
};

// Makes the control of an INPUT, SELECT or TEXTAREA (Which) at the end of
// Section's text: it joins its form, and, unless it is a hidden input, the
// section lists it and appends its placeholder. Returns the control, owned
// by its form.
TFormControlObj *CreateFormControl(TSectionList &Document, TSection &Section, THtmlSymbol Which,
                                   const TAttributeList &Attributes);
