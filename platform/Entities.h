// Accented letters as named HTML character entities. The editor pane and the
// text fields of the tool windows filter their typed keys through
// InsertEntityForKey, so that a page keeps its accented letters as entities.
#pragma once

#include <QString>

namespace lunet {
class TEdit;
class TMemo;
}

// The named entity of an 8-bit character ("&eacute;" for 233): the letters
// 192 to 255 except the multiplication and division signs; empty for every
// other character.
QString CharToEntity(char c);

// The key filter: for a character with an entity, the entity replaces the
// control's selection (or goes in at the caret) and the key is swallowed (0);
// any other key comes back unchanged for the control to insert.
char InsertEntityForKey(lunet::TMemo &edit, char key);
char InsertEntityForKey(lunet::TEdit &edit, char key);
