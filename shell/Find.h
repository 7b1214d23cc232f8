// The search of the find dialog in an edit control's text.
//
// The text is searched as one 8-bit buffer with the memo's positions (every
// line break two characters). Down starts just behind the selection; up
// takes a hit that ends at or before the selection's start. Without match
// case both sides go through the set's own upper case. A whole word is
// delimited by anything but A-Z, a-z and 0-9 (accented letters delimit).
#pragma once

#include "platform/FindDialog.h"

#include <QByteArray>
#include <QString>

namespace lunet {
class TMemo;
}

// The position of the hit, or -1 for none.
int SearchTextBuffer(const char *Text, int Len, int SelStart, int SelLength, const QByteArray &S,
                     lunet::TFindOptions Options);

// Searches S in Edit from its selection; a hit is selected and scrolled into
// view. False when nothing was found, and the selection stays.
bool FindTextInEdit(lunet::TMemo &Edit, const QString &S, lunet::TFindOptions Options);
