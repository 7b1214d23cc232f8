// The image library bound as the program binds it: dlopen of the real .so in
// the build's program folder, entry points looked up by name.
#pragma once

#include "imglib/imglib30.h"
#include "tests/imglib/PictureGenerator.h"

#include <string>

namespace imgtest {

struct Library {
    ImgReadFn gif = nullptr, bmp = nullptr, pcx = nullptr, png = nullptr;
    ImgReadJpgFn jpg = nullptr;
    ImgFileInfoFn info = nullptr;
    void *handle = nullptr;
};

// Bound once; fails the calling test when the library or an entry is missing.
const Library &library();

// A decode result that frees its blocks as the program would: with free().
struct Decoded {
    int16_t code = 0;
    ImgBitmap *bitmap = nullptr;
    ImgPalette *palette = nullptr;

    Decoded() = default;
    Decoded(Decoded &&other) noexcept;
    Decoded &operator=(Decoded &&) = delete;
    ~Decoded();

    const uint8_t *row(int y) const { return bitmap->rows + size_t(y) * bitmap->stride; }
    // The pixels as colours, through the palette at 8 bits.
    picgen::Image image() const;
};

Decoded decode(picgen::Format format, const std::string &path, int resolution, int dither,
               ImgProgress progress = nullptr);

struct FileInfo {
    int16_t code = 0;
    int32_t width = 0, height = 0, bits = 0, format = 0;
};
FileInfo fileInfo(const std::string &path);

} // namespace imgtest
