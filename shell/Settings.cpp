// The settings file "LUNET.INI", the editor's look and the external browser.
#include "shell/MainWindow.h"

void TForm1::connectSettingsHandlers() {}

void TForm1::ReadIni() {}
void TForm1::SaveIni() {}
