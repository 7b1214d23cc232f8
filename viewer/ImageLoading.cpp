/*
 * Reads picture files into bitmaps through entry points looked up at run time in a shared library,
 * with the bitmap's own loader as the way in when no library is bound. One process-wide state
 * holds the handle, the entry points, and the depth and dither picked from the screen depth.
 * Binding comes first: it fills that state, and the readers then take their entry point from it
 * and return false when it is null. LoadImageFile picks a reader by the file's extension, while
 * ReadImageOfFormat picks one by a format number. Nothing here locks the state, so binding and
 * unbinding must not overlap a read.
 */
#include "viewer/ImageLoading.h"

#include "platform/Application.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <cstdlib>
#include <dlfcn.h>

namespace {

struct LoaderState {
    void *handle = nullptr; // the loaded library, null for a stand-in or none
    bool loaded = false;
    TImageLibrary entries;
    int readDepth = 24;
    int readDither = 0;
    QList<QRgb> cubePalette;
};

LoaderState &state()
{
    // Built on first use, so it is ready even for a call made during another file's static
    // initialisation.
    static LoaderState s;
    return s;
}

template <class Fn> Fn entryPoint(void *handle, const char *name)
{
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

// Sorts the screen into three read depths: a 4-bit screen reads at 4, an 8-bit one at 8, and a
// 16-bit one falls through to 24 without dithering. Only depth 8 gets a cube palette; otherwise
// the list is empty.
void chooseDepth(int screenDepth)
{
    LoaderState &s = state();
    if (screenDepth <= 4) {
        s.readDepth = 4;
        s.readDither = 2;
    } else if (screenDepth <= 8) {
        s.readDepth = 8;
        s.readDither = 2;
    } else {
        s.readDepth = 24;
        s.readDither = 0;
    }
    s.cubePalette = s.readDepth == 8 ? MakeCubePalette() : QList<QRgb>();
}

// Registers once however often a library is bound. The caller has already touched state(), so that
// static is constructed before the registration and destroyed after the handler has run;
// registering first would let the handler use a destroyed state.
void registerUnbindAtExit()
{
    static bool registered = false;
    if (!registered)
        registered = std::atexit(UnbindImageLibrary) == 0;
}

// A reader's result: on success the bitmap takes both blocks; otherwise any
// block the reader handed out anyway is released.
bool takeResult(int16_t result, ImgBitmap *pixels, ImgPalette *palette, lunet::TBitmap &bitmap)
{
    if (result >= 1)
        return bitmap.TakeLibraryBlocks(pixels, palette);
    // A block that was never handed out is still null here, which free ignores.
    std::free(pixels);
    std::free(palette);
    return false;
}

// The shared call for the readers with the common signature. Without explicit arguments it asks
// for the current ReadDepth(), evaluated at each call, and a dither of 1 rather than ReadDither().
bool readWith(ImgReadFn reader, const QString &file, lunet::TBitmap &bitmap, ImgProgress progress,
              int resolution = ReadDepth(), int dither = 1)
{
    if (!reader)
        return false;
    // Kept in a local because the reader gets a bare pointer into it, which must stay valid for
    // the whole call.
    const QByteArray name = QFile::encodeName(file);
    ImgBitmap *pixels = nullptr;
    ImgPalette *palette = nullptr;
    const int16_t result = reader(name.constData(), int16_t(resolution), int16_t(dither), &pixels,
                                  &palette, progress, 0);
    return takeResult(result, pixels, palette, bitmap);
}

// The extension from the last dot, ASCII letters lower-cased, at most 5 characters.
QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    // Five characters, dot included, is one more than the extensions compared against, so a longer
    // one is not cut down to a match: "a.JPG2" gives ".jpg2", not ".jpg".
    QString ext = fileName.mid(dot, 5);
    for (QChar &c : ext)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    return ext;
}

// Compares exactly with lower-case names, so the extension must come from extensionOf. An unlisted
// one, ".jpeg" included, returns false without opening the file.
bool readByExtension(const QString &extension, const QString &file, lunet::TBitmap &bitmap)
{
    if (extension == QLatin1String(".bmp"))
        return ReadBmpImage(file, bitmap, ImageProgressCallback);
    if (extension == QLatin1String(".gif"))
        return ReadGifImage(file, bitmap, ImageProgressCallback);
    if (extension == QLatin1String(".png"))
        return ReadPngImage(file, bitmap, ImageProgressCallback);
    if (extension == QLatin1String(".pcx"))
        return ReadPcxImage(file, bitmap, ImageProgressCallback);
    if (extension == QLatin1String(".jpg"))
        return ReadJpgImage(file, ReadDepth(), ReadDither(), bitmap, ImageProgressCallback);
    return false;
}

} // namespace

QString ImageLibraryPath() { return lunet::Application::programFolder() + "libimglib30.so"; }

int ScreenDepth()
{
    // The cast gives null when there is no application object or only a non-GUI one, where asking
    // for a screen makes no sense; the depth is then 24.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? screen->depth() : 24;
}

// Replaces whatever was bound before. Returns false when the library can't be opened, but the
// depth is chosen even then, so ReadDepth() and ReadDither() follow the screen either way.
bool BindImageLibrary(const QString &libraryPath, int screenDepth)
{
    UnbindImageLibrary();
    LoaderState &s = state();
    // A bare name would make dlopen search the system's library folders, so only an absolute path
    // is tried. RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later
    // read.
    if (QFileInfo(libraryPath).isAbsolute())
        s.handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    s.loaded = s.handle != nullptr;
    if (s.loaded) {
        // A name the library lacks leaves a null entry: the library still counts as loaded, and
        // only the reader for that format fails.
        s.entries.ReadGif = entryPoint<ImgReadFn>(s.handle, "READGIFFILE");
        s.entries.ReadBmp = entryPoint<ImgReadFn>(s.handle, "READBMPFILE");
        s.entries.ReadPcx = entryPoint<ImgReadFn>(s.handle, "READPCXFILE");
        s.entries.ReadJpg = entryPoint<ImgReadJpgFn>(s.handle, "READJPGFILE");
        s.entries.ReadPng = entryPoint<ImgReadFn>(s.handle, "READPNGFILE");
        s.entries.FileInfo = entryPoint<ImgFileInfoFn>(s.handle, "FILEINFO");
    }
    chooseDepth(screenDepth);
    registerUnbindAtExit();
    return s.loaded;
}

// Binds ready-made entry points. The handle stays null, so unbinding has nothing to close and no
// exit handler is needed.
void BindImageLibrary(const TImageLibrary &entries, int screenDepth)
{
    UnbindImageLibrary();
    state().loaded = true;
    state().entries = entries;
    chooseDepth(screenDepth);
}

// Can be called repeatedly, or with nothing bound. The depth and dither keep their last values.
void UnbindImageLibrary()
{
    LoaderState &s = state();
    if (s.handle)
        dlclose(s.handle);
    s.handle = nullptr;
    s.loaded = false;
    // These pointers lead into the library just closed, so they must not outlive it.
    s.entries = {};
    s.cubePalette.clear();
}

bool ImageLibLoaded() { return state().loaded; }
int ReadDepth() { return state().readDepth; }
int ReadDither() { return state().readDither; }
// The reference is to the shared list, whose contents change with the next bind or unbind.
const QList<QRgb> &CubePalette() { return state().cubePalette; }

// Builds 256 entries: 0-9 and 246-255 hold the static colours, 10-225 a 6x6x6 colour cube, and
// 226-245 stay black.
QList<QRgb> MakeCubePalette()
{
    // The static colours of the system palette: the first ten and the last ten.
    static constexpr std::array<QRgb, 10> low = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
        0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
    static constexpr std::array<QRgb, 10> high = {
        0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
        0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    QList<QRgb> table(256, qRgb(0, 0, 0));
    for (int i = 0; i < 10; ++i) {
        // The constants carry no alpha; rebuilding them with qRgb makes each entry opaque.
        table[i] = qRgb(qRed(low[i]), qGreen(low[i]), qBlue(low[i]));
        table[246 + i] = qRgb(qRed(high[i]), qGreen(high[i]), qBlue(high[i]));
    }
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table[10 + 36 * r + 6 * g + b] = qRgb(51 * r, 51 * g, 51 * b);
    return table;
}

// Returns a new bitmap owned by the caller, or null on failure.
std::unique_ptr<lunet::TBitmap> LoadImageFile(const QString &fileName)
{
    try {
        auto bitmap = std::make_unique<lunet::TBitmap>();
        const QString file = lunet::resolvePath(fileName);
        // With a library bound, a file its readers can't handle gives null; the bitmap's own
        // loader is not tried as a second chance.
        const bool read = ImageLibLoaded() ? readByExtension(extensionOf(fileName), file, *bitmap)
                                           : bitmap->LoadFromFile(file);
        if (read)
            return bitmap;
    } catch (...) {
        // Any error while loading gives null, without a message.
    }
    return nullptr;
}

bool ReadGifImage(const QString &file, lunet::TBitmap &bitmap, ImgProgress progress)
{
    return readWith(state().entries.ReadGif, file, bitmap, progress);
}

bool ReadPngImage(const QString &file, lunet::TBitmap &bitmap, ImgProgress progress)
{
    return readWith(state().entries.ReadPng, file, bitmap, progress);
}

bool ReadBmpImage(const QString &file, lunet::TBitmap &bitmap, ImgProgress progress)
{
    return readWith(state().entries.ReadBmp, file, bitmap, progress);
}

bool ReadPcxImage(const QString &file, lunet::TBitmap &bitmap, ImgProgress progress)
{
    return readWith(state().entries.ReadPcx, file, bitmap, progress);
}

// The JPG entry takes one argument more than the others, so it can't go through readWith. A depth
// of 8 is passed on as 4; other depths go unchanged.
bool ReadJpgImage(const QString &file, int depth, int dither, lunet::TBitmap &bitmap,
                  ImgProgress progress)
{
    const ImgReadJpgFn reader = state().entries.ReadJpg;
    if (!reader)
        return false;
    const QByteArray name = QFile::encodeName(file);
    ImgBitmap *pixels = nullptr;
    ImgPalette *palette = nullptr;
    const int16_t resolution = int16_t(depth == 8 ? 4 : depth);
    const int16_t result = reader(name.constData(), resolution, 1, int16_t(dither), &pixels,
                                  &palette, progress, 0);
    return takeResult(result, pixels, palette, bitmap);
}

// Takes resolution and dither from the caller instead of the bound state, and passes them on as
// given, so the JPG case does not turn 8 into 4 as ReadJpgImage does. An unknown format returns
// false.
bool ReadImageOfFormat(int format, const QString &file, int resolution, int dither,
                       lunet::TBitmap &bitmap, ImgProgress progress)
{
    const TImageLibrary &e = state().entries;
    switch (format) {
    case IMG_FMT_BMP: return readWith(e.ReadBmp, file, bitmap, progress, resolution, dither);
    case IMG_FMT_GIF: return readWith(e.ReadGif, file, bitmap, progress, resolution, dither);
    case IMG_FMT_PCX: return readWith(e.ReadPcx, file, bitmap, progress, resolution, dither);
    case IMG_FMT_PNG: return readWith(e.ReadPng, file, bitmap, progress, resolution, dither);
    case IMG_FMT_JPG: {
        if (!e.ReadJpg)
            return false;
        const QByteArray name = QFile::encodeName(file);
        ImgBitmap *pixels = nullptr;
        ImgPalette *palette = nullptr;
        const int16_t result = e.ReadJpg(name.constData(), int16_t(resolution), 1, int16_t(dither),
                                         &pixels, &palette, progress, 0);
        return takeResult(result, pixels, palette, bitmap);
    }
    default: return false;
    }
}

// Handed to the readers as their progress callback by LoadImageFile; the answer turns from 1 to 0
// once the application is terminating.
int16_t ImageProgressCallback() { return lunet::Application::terminated() ? 0 : 1; }

// Resolves the path itself, unlike the Read functions above, which open the name they are given.
// The four outputs are written only on success, so after false they keep the caller's values.
bool ImageFileInfo(const QString &fileName, int &width, int &height, int &bitsPerPixel,
                   int &format)
{
    const ImgFileInfoFn info = state().entries.FileInfo;
    if (!info)
        return false;
    const QByteArray name = QFile::encodeName(lunet::resolvePath(fileName));
    int32_t w = 0, h = 0, bits = 0, fmt = 0;
    if (info(name.constData(), &w, &h, &bits, &fmt) < 1)
        return false;
    width = w;
    height = h;
    bitsPerPixel = bits;
    format = fmt;
    return true;
}
