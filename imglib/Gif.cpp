// GIF files through giflib, record by record: the first image only, drawn on
// its logical screen.
#include "imglib/Decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace imglib {
namespace {

struct Reader {
    const Bytes *file;
    size_t position = 0;
};

int readMemory(GifFileType *gif, GifByteType *buffer, int count)
{
    auto *r = static_cast<Reader *>(gif->UserData);
    const size_t n = std::min(size_t(std::max(count, 0)), r->file->size() - r->position);
    memcpy(buffer, r->file->at(r->position), n);
    r->position += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};

void skipExtension(GifFileType *gif)
{
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        fail(IMG_CORRUPT);
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            fail(IMG_CORRUPT);
}

void copyPalette(const ColorMapObject *map, Picture &picture)
{
    if (!map)
        return;
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
        picture.palette.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
}

// Rows of an interlaced frame in the order they are stored.
int storedRow(int n, int height, bool interlaced)
{
    if (!interlaced)
        return n;
    static const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = height > starts[pass] ? (height - starts[pass] + steps[pass] - 1) / steps[pass] : 0;
        if (n < rows)
            return starts[pass] + n * steps[pass];
        n -= rows;
    }
    return height; // not reached
}

} // namespace

void decodeGif(const Bytes &f, const Request &request, Output &out, int)
{
    // giflib looks at "GIF" only; the version must be one of the two as well.
    if (!f.has(0, 6) || (memcmp(f.at(0), "GIF87a", 6) != 0 && memcmp(f.at(0), "GIF89a", 6) != 0))
        fail(IMG_CORRUPT);
    Reader reader{&f};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readMemory, &error));
    if (!gif)
        fail(IMG_CORRUPT);
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE)
            fail(IMG_CORRUPT);
        if (type == EXTENSION_RECORD_TYPE)
            skipExtension(gif.get());
        else if (type == IMAGE_DESC_RECORD_TYPE)
            break;
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
        fail(IMG_CORRUPT);
    // giflib has just read the frame's LZW code size.
    const unsigned codeSize = f.data[reader.position - 1];
    if (codeSize > 8)
        fail(IMG_CORRUPT);

    const GifImageDesc &frame = gif->Image;
    checkSize(frame.Width, frame.Height, 1);
    // An LZW code of 2 bits or more gives at most 4096 pixels: a frame larger
    // than its data can hold is truncated.
    if (int64_t(frame.Width) * frame.Height > int64_t(f.size() - reader.position) * 8 * 4096 / 2)
        fail(IMG_CORRUPT);
    int screenWidth = gif->SWidth, screenHeight = gif->SHeight, left = frame.Left, top = frame.Top;
    if (screenWidth == 0 || screenHeight == 0) {
        screenWidth = frame.Width;
        screenHeight = frame.Height;
        left = top = 0;
    }
    Picture picture;
    picture.allocate(screenWidth, screenHeight, true, request.resolution);
    copyPalette(frame.ColorMap ? frame.ColorMap : gif->SColorMap, picture);
    if (gif->SColorMap)
        std::fill(picture.pixels.begin(), picture.pixels.end(), uint8_t(gif->SBackGroundColor));

    Progress progress(request.progress);
    progress.start();
    std::vector<GifPixelType> line(size_t(frame.Width));
    const int visibleWidth = std::max(0, std::min(frame.Width, screenWidth - left));
    for (int n = 0; n < frame.Height; ++n) {
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR)
            fail(IMG_CORRUPT);
        const int y = top + storedRow(n, frame.Height, frame.Interlace);
        if (y < screenHeight && visibleWidth > 0)
            memcpy(picture.row(y) + left, line.data(), size_t(visibleWidth));
        progress.row();
    }
    convert(picture, request, out);
}

} // namespace imglib
