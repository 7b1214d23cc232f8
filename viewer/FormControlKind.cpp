/*
 * Maps a form tag and its attributes to a control kind, with separate rules for INPUT and SELECT;
 * any other symbol becomes a text area.
 */
#include "viewer/FormControlKind.h"

namespace {

constexpr qsizetype typeTextLength = 20;

TFormControlChoice inputChoice(const TAttributeList &Attributes)
{
    QByteArray type;
    TAttribute *attribute = nullptr;
    if (Attributes.FindAttribute(symType, attribute))
        type = attribute->Text.toLower().left(typeTextLength);

    // The match is exact after lower-casing, so "SUBMIT" makes a button.
    if (type == "submit" || type == "reset")
        return {TFormControlKind::Button, type};
    if (type == "radio")
        return {TFormControlKind::RadioButton, {}};
    if (type == "checkbox")
        return {TFormControlKind::CheckBox, {}};
    if (type == "hidden")
        return {TFormControlKind::Hidden, {}};
    // A missing or unrecognised TYPE ends here; the latter keeps its text, so "password" reaches
    // the edit control.
    return {TFormControlKind::Edit, type};
}

TFormControlChoice selectChoice(const TAttributeList &Attributes)
{
    TAttribute *attribute = nullptr;
    const bool multiple = Attributes.FindAttribute(symMultiple, attribute);
    // Value is read only once SIZE is found. SIZE=4 gives a list box, SIZE=1 without MULTIPLE a
    // combo.
    const bool tall = Attributes.FindAttribute(symSize, attribute) && attribute->Value > 1;
    return {multiple || tall ? TFormControlKind::ListBox : TFormControlKind::Combo, {}};
}

} // namespace

TFormControlChoice ChooseFormControl(THtmlSymbol Which, const TAttributeList &Attributes)
{
    switch (Which) {
    case symInput:
        return inputChoice(Attributes);
    case symSelect:
        return selectChoice(Attributes);
    default:
        return {TFormControlKind::TextArea, {}};
    }
}
