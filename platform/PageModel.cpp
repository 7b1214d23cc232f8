#include "platform/PageModel.h"

bool PageModified = false;
QString PageFolder;
QString PageFileName;
int CaretRow = 0;
int CaretCol = 0;
bool ViewerBusy = false;
bool PageWizardOn = false;
bool FormWizardOn = false;
int VisibleBarsHeight = 0;
