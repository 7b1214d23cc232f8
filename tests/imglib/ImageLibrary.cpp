/*
 * Lets tests call the image library's decoders and its file query with C++ types. Both decode()
 * and fileInfo() reach their entry point through library(), which loads the shared object on first
 * use. decode() picks the entry by format and returns a Decoded, which owns the bitmap and palette
 * blocks; image() turns those blocks into plain colours that a test can compare.
 */
#include "tests/imglib/ImageLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace imgtest {

const Library &library()
{
    // The lambda runs once, on the first call, and a failed load is kept as well. The check below
    // it runs on each call, so each test that uses the library reports the failure.
    static const Library lib = [] {
        Library l;
        l.handle = dlopen(LUNET_BIN_DIR "/libimglib30.so", RTLD_NOW | RTLD_LOCAL);
        if (!l.handle)
            return l;
        l.gif = reinterpret_cast<ImgReadFn>(dlsym(l.handle, "READGIFFILE"));
        l.bmp = reinterpret_cast<ImgReadFn>(dlsym(l.handle, "READBMPFILE"));
        l.pcx = reinterpret_cast<ImgReadFn>(dlsym(l.handle, "READPCXFILE"));
        l.png = reinterpret_cast<ImgReadFn>(dlsym(l.handle, "READPNGFILE"));
        l.jpg = reinterpret_cast<ImgReadJpgFn>(dlsym(l.handle, "READJPGFILE"));
        l.info = reinterpret_cast<ImgFileInfoFn>(dlsym(l.handle, "FILEINFO"));
        return l;
    }();
    EXPECT_TRUE(lib.gif && lib.bmp && lib.pcx && lib.png && lib.jpg && lib.info)
        << "cannot bind " LUNET_BIN_DIR "/libimglib30.so";
    return lib;
}

Decoded::Decoded(Decoded &&other) noexcept
    : code(other.code), bitmap(other.bitmap), palette(other.palette)
{
    // Both pointers are cleared so that only the new owner frees the blocks.
    other.bitmap = nullptr;
    other.palette = nullptr;
}

Decoded::~Decoded()
{
    free(bitmap);
    free(palette);
}

picgen::Image Decoded::image() const
{
    picgen::Image out{bitmap->width, bitmap->height, {}};
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x) {
            const uint8_t *p = row(y);
            // At 24 bits a pixel is three bytes in red, green, blue order; otherwise it is one
            // byte that indexes the palette, which must then be present.
            if (bitmap->bits == 24) {
                out.pixels.push_back({p[3 * x], p[3 * x + 1], p[3 * x + 2]});
            } else {
                const uint8_t *c = palette->rgb[p[x]];
                out.pixels.push_back({c[0], c[1], c[2]});
            }
        }
    return out;
}

Decoded decode(picgen::Format format, const std::string &path, int resolution, int dither,
               ImgProgress progress)
{
    const Library &lib = library();
    Decoded d;
    const char *file = path.c_str();
    const auto r = int16_t(resolution), di = int16_t(dither);
    switch (format) {
    case picgen::Format::Bmp: d.code = lib.bmp(file, r, di, &d.bitmap, &d.palette, progress, 0); break;
    case picgen::Format::Gif: d.code = lib.gif(file, r, di, &d.bitmap, &d.palette, progress, 0); break;
    case picgen::Format::Pcx: d.code = lib.pcx(file, r, di, &d.bitmap, &d.palette, progress, 0); break;
    case picgen::Format::Png: d.code = lib.png(file, r, di, &d.bitmap, &d.palette, progress, 0); break;
    case picgen::Format::Jpeg: d.code = lib.jpg(file, r, 1, di, &d.bitmap, &d.palette, progress, 0); break;
    }
    return d;
}

FileInfo fileInfo(const std::string &path)
{
    FileInfo i;
    i.code = library().info(path.c_str(), &i.width, &i.height, &i.bits, &i.format);
    return i;
}

} // namespace imgtest
