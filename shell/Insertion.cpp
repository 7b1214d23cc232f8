// Insertion at the caret: the caret's place, the insertion routines and the
// commands that put tags and characters into the page.
#include "shell/MainWindow.h"

void TForm1::connectInsertionHandlers() {}
void TForm1::loadUserCodes() {}

void TForm1::GetLocation() {}
void TForm1::InsertText(const QString &) {}
void TForm1::InsertSelected(const QString &) {}
void TForm1::InsertSelected2(const QString &, const QString &) {}
void TForm1::CreateUnevenTags(const QString &) {}
void TForm1::WebPageChange() {}
