// Folders the program keeps its files in.
#pragma once

#include <QString>

namespace lunet {

// The Windows folder, home of the settings file: $LUNET_WINDIR when set and
// not empty (a relative one counts from the current folder), else
// $XDG_CONFIG_HOME/lunet, where an unset, empty or relative $XDG_CONFIG_HOME
// means ~/.config. Reading never creates it; the first write does
// (ProfileFile::UpdateFile).
QString windowsFolder();

} // namespace lunet
