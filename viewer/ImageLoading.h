// Image file loading: the binding of the image library, the decoding choices
// that follow from the screen, and the loading of a picture file into a bitmap.
// The library is bound once at start by its absolute path in the program
// folder and never linked; without it only BMP files load (Qt's reader).
#pragma once

#include "imglib/imglib30.h"
#include "platform/Bitmap.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <memory>

// The library's entry points; one the library lacks is null.
struct TImageLibrary {
    ImgReadFn ReadGif = nullptr;
    ImgReadFn ReadBmp = nullptr;
    ImgReadFn ReadPcx = nullptr;
    ImgReadFn ReadPng = nullptr;
    ImgReadJpgFn ReadJpg = nullptr;
    ImgFileInfoFn FileInfo = nullptr;
};

// "<program folder>/libimglib30.so".
QString ImageLibraryPath();
// Bits per pixel of the primary screen (24 when there is none).
int ScreenDepth();

// Binds the library at libraryPath, which must be absolute (a relative path
// is refused, so neither the search path nor the current folder is used), and
// fixes ReadDepth, ReadDither and CubePalette for a screen of screenDepth bits
// per pixel. Answers whether the library is loaded. Replaces an earlier binding;
// UnbindImageLibrary runs at program end.
bool BindImageLibrary(const QString &libraryPath = ImageLibraryPath(),
                      int screenDepth = ScreenDepth());
// The same with entry points given instead of a loaded library (test doubles).
void BindImageLibrary(const TImageLibrary &entries, int screenDepth);
// Frees the library and the cube palette. Bitmaps already loaded stay valid.
void UnbindImageLibrary();

bool ImageLibLoaded();

// Colour resolution asked of the readers: 4, 8 or 24.
int ReadDepth();
// Dither mode given to the JPEG reader: 2 on screens up to 8 bits, else 0.
int ReadDither();
// The 256 colours of the system palette with the 6x6x6 cube in entries 10 to
// 225; empty unless ReadDepth is 8.
const QList<QRgb> &CubePalette();
// Builds that table: the 20 static colours of the fixed system palette in
// entries 0-9 and 246-255, black in 226-245, the cube between.
QList<QRgb> MakeCubePalette();

// A new bitmap of the picture file, or null. The reader is chosen by the
// extension of the name; the name is resolved to the file on disk first.
// Every failure is silent.
std::unique_ptr<lunet::TBitmap> LoadImageFile(const QString &fileName);

// The reader steps: decode the file (a path on disk) into the bitmap; false
// when the reader is missing or fails.
bool ReadGifImage(const QString &file, lunet::TBitmap &bitmap, ImgProgress progress);
bool ReadPngImage(const QString &file, lunet::TBitmap &bitmap, ImgProgress progress);
bool ReadBmpImage(const QString &file, lunet::TBitmap &bitmap, ImgProgress progress);
bool ReadPcxImage(const QString &file, lunet::TBitmap &bitmap, ImgProgress progress);
bool ReadJpgImage(const QString &file, int depth, int dither, lunet::TBitmap &bitmap,
                  ImgProgress progress);

// Decodes the file (a path on disk) with the library's reader of format
// (IMG_FMT_*) at the resolution and dither given; false when that reader is
// missing or fails.
bool ReadImageOfFormat(int format, const QString &file, int resolution, int dither,
                       lunet::TBitmap &bitmap, ImgProgress progress);

// The readers' progress callback: 0 (stop) once the program is quitting,
// else 1. It never runs the event loop, so nothing is re-entered or freed
// while a picture decodes.
int16_t ImageProgressCallback();

// The size, bits per pixel and format (IMG_FMT_*) of a picture file, read
// from its header by the library; false when the library or the file fails.
bool ImageFileInfo(const QString &fileName, int &width, int &height, int &bitsPerPixel,
                   int &format);
