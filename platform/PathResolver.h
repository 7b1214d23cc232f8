// The one way from a file name the program holds to the file on disk. Names
// come in the original platform's spelling (backslashes, drive letters, any
// letter case, three-letter extensions); every existence test, file open and
// file write goes through resolvePath so they find what that platform found.
// The names the program keeps (page folder and name, captions, the last-files
// list) stay as given; only the disk access is resolved.
#pragma once

#include <QString>

namespace lunet {

// The path on disk that name stands for:
// - "\" becomes "/", a leading drive "x:" is dropped, and a relative name
//   counts from the current folder; "." and ".." are folded away.
// - Each component is looked up in its folder by its exact name, then ignoring
//   letter case, then, when it has a three-letter extension, as a name with a
//   longer extension that begins with it ("PAGE.HTM" finds "page.html"). Where
//   one step finds several names, the first in byte order wins.
// - From the first component that finds nothing on, the components keep their
//   own spelling, so a write creates the file as named.
// An empty name stays empty.
QString resolvePath(const QString &name);

// True when name resolves to an existing regular file (never a folder).
bool fileExists(const QString &name);

} // namespace lunet
