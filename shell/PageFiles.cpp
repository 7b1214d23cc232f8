// The page file commands of the main window: new, open, save, close and the
// last four pages.
#include "shell/MainWindow.h"

void TForm1::connectFileHandlers() {}

void TForm1::New1Click() {}
void TForm1::OpenWeb1Click() {}
void TForm1::Save1Click() {}
void TForm1::SaveAs1Click() {}
void TForm1::CloseWeb1Click() {}
void TForm1::CreateIndexofImages1Click() {}
void TForm1::AutoLoadLastOpened1Click() {}
void TForm1::Last4Click(QAction *) {}
