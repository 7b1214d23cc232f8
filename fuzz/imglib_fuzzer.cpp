// One decoder of the image library under libFuzzer: the input is decoded at
// 24 bits, at 8 with ordered dither and at 4 with error diffusion, after
// FILEINFO has read its header. Any result must be a valid code; a success must be a sane bitmap.
#include "imglib/imglib30.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int16_t read(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap, ImgPalette **palette)
{
    const char *format = FUZZ_FORMAT;
    if (strcmp(format, "jpg") == 0)
        return READJPGFILE(file, resolution, 1, dither, bitmap, palette, nullptr, 0);
    const ImgReadFn reader = strcmp(format, "bmp") == 0   ? READBMPFILE
                             : strcmp(format, "gif") == 0 ? READGIFFILE
                             : strcmp(format, "pcx") == 0 ? READPCXFILE
                                                          : READPNGFILE;
    return reader(file, resolution, dither, bitmap, palette, nullptr, 0);
}

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void checkResult(int16_t code, const ImgBitmap *bitmap, const ImgPalette *palette, int resolution)
{
    check(code >= IMG_TOO_BIG && code <= IMG_DONE);
    if (code != IMG_DONE) {
        check(!bitmap && !palette);
        return;
    }
    check(bitmap && bitmap->width > 0 && bitmap->height > 0 && bitmap->stride % 4 == 0);
    if (resolution == 24) {
        check(bitmap->bits == 24 && !palette && bitmap->stride >= 3 * bitmap->width);
        return;
    }
    check(bitmap->bits == 8 && palette && palette->count >= 1 && palette->count <= (resolution == 8 ? 256 : 16));
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x)
            check(bitmap->rows[size_t(y) * bitmap->stride + x] < palette->count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The library takes a file name: the input goes into a memory file.
    static const int fd = memfd_create("imglib-fuzz", 0);
    static char path[64];
    if (fd < 0)
        abort();
    snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    check(ftruncate(fd, 0) == 0);
    check(pwrite(fd, data, size, 0) == ssize_t(size));

    // Pictures up to the library's limit are legitimate, and a few hundred bytes
    // of RLE or a bare GIF screen can ask for 128 MiB: decoding those under the
    // sanitizers costs seconds, so inputs larger than 1M pixels are read by FILEINFO only.
    int32_t width = 0, height = 0, bits = 0, format = 0;
    const int16_t info = FILEINFO(path, &width, &height, &bits, &format);
    check(info == IMG_DONE || info == IMG_CORRUPT);
    if (info == IMG_DONE && int64_t(width) * height > (int64_t(1) << 20))
        return 0;

    const int16_t modes[][2] = {{24, 0}, {8, 1}, {4, 2}};
    for (const auto &mode : modes) {
        ImgBitmap *bitmap = nullptr;
        ImgPalette *palette = nullptr;
        const int16_t code = read(path, mode[0], mode[1], &bitmap, &palette);
        checkResult(code, bitmap, palette, mode[0]);
        free(bitmap);
        free(palette);
    }
    return 0;
}
