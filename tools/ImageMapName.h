// The name of the image map being built, shared by the element dialog and
// the image-map editor (which empties it each time it shows).
#pragma once

#include <QString>

extern QString ImageMapName;
