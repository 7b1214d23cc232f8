// The kind of form control that an INPUT, SELECT or TEXTAREA tag makes, and
// the type text an edit or button control is given.
#pragma once

#include "viewer/HtmlSymbols.h"
#include "viewer/HtmlUtils.h"

#include <QByteArray>

enum class TFormControlKind { Edit, Button, RadioButton, CheckBox, Hidden, ListBox, Combo, TextArea };

struct TFormControlChoice {
    TFormControlKind Kind = TFormControlKind::Edit;
    // The TYPE text, lower-cased and cut to 20 characters, for edit and
    // button controls; empty for the others and when there is no TYPE.
    QByteArray TypeText;
};

// Which is the tag (symInput, symSelect, or anything else for a text area).
TFormControlChoice ChooseFormControl(THtmlSymbol Which, const TAttributeList &Attributes);

// Every control but a hidden input stands in its section's text as the
// placeholder character 2.
inline bool TakesPlaceholder(TFormControlKind Kind) { return Kind != TFormControlKind::Hidden; }
