// Proportional rescaling of a window's contents by M/D, as the class library
// scales a form: every control's edges go through MulDiv, and so does every
// font set on the window or a control, but never beyond its share: its size
// and its line height are at most the design's times M/D, so a text never
// needs more of its control than it did at design. Aligned controls are
// aligned again afterwards.
#pragma once

class QWidget;

namespace lunet {

// Scales the fonts of root and of the controls inside it, and the bounds
// (with their fixed, minimum and maximum sizes) of those controls; root's
// own bounds stay. A window's menu bar is left alone, and so are the insides
// of composite controls, which follow their control; a table's rows and
// columns scale with it.
void scaleBy(QWidget *root, int m, int d);

// Marks a control whose child widgets are its own working parts, not controls
// placed on a form.
void markComposite(QWidget *control);

} // namespace lunet
