// The state of the page being edited, shared by the main window and the tools.
#pragma once

#include <QString>

// The page differs from its file.
extern bool PageModified;
// The folder of the page with a trailing "/" (the program folder until a
// page is loaded or saved under a new name).
extern QString PageFolder;
// The page's file name without folder; empty for a new page.
extern QString PageFileName;
// Zero-based displayed row and column of the caret, set by GetLocation.
extern int CaretRow;
extern int CaretCol;
// While set, a reload of the preview does nothing.
extern bool ViewerBusy;
// The wizards drive the element dialog or the web-form builder.
extern bool PageWizardOn;
extern bool FormWizardOn;
// Total height of the visible button bars.
extern int VisibleBarsHeight;
