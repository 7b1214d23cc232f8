// The library's six entry points.
#include "imglib/Decoder.h"

#include <cstring>
#include <new>

using namespace imglib;

namespace {

// Fails instead of reading past the end. The callers in this file use it only for PNG fields,
// which store the high byte first.
uint32_t bigEndian32(const Bytes &f, size_t at)
{
    if (!f.has(at, 4))
        fail(IMG_CORRUPT);
    // The casts come before the shifts because a uint8_t promotes to int, where a top byte of 0x80
    // or more shifted by 24 would leave the range of int.
    return uint32_t(f.data[at]) << 24 | uint32_t(f.data[at + 1]) << 16 | uint32_t(f.data[at + 2]) << 8 | f.data[at + 3];
}

unsigned bigEndian16(const Bytes &f, size_t at) { return f.u8(at) << 8 | f.u8(at + 1); }

bool startsWith(const Bytes &f, const char *signature, size_t length)
{
    // The length test comes first, so a file shorter than the signature is no match and memcmp
    // stays inside the data.
    return f.has(0, length) && memcmp(f.at(0), signature, length) == 0;
}

int32_t formatOf(const Bytes &f)
{
    if (startsWith(f, "BM", 2))
        return IMG_FMT_BMP;
    if (startsWith(f, "GIF87a", 6) || startsWith(f, "GIF89a", 6))
        return IMG_FMT_GIF;
    if (startsWith(f, "\x89PNG\r\n\x1a\n", 8))
        return IMG_FMT_PNG;
    if (startsWith(f, "\xFF\xD8\xFF", 3))
        return IMG_FMT_JPG;
    // PCX has no long signature, so it is tried last, on a full header plus the two bytes that its
    // own decoder also insists on. The size test guards both indexes.
    if (f.size() >= 128 && f.data[0] == 10 && f.data[2] == 1)
        return IMG_FMT_PCX;
    return IMG_FMT_UNKNOWN;
}

// The bits of the global colour map; 8 when the file has none.
Info gifInfo(const Bytes &f)
{
    const unsigned packed = f.u8(10);
    // The low three bits hold the depth minus one: a packed byte of 0x91 has the top bit set and 1
    // in the low bits, which gives 2 bits.
    return {f.u16(6), f.u16(8), packed & 0x80 ? int(packed & 7) + 1 : 8};
}

Info pngInfo(const Bytes &f)
{
    // IHDR must be the first chunk, right after the 8 signature bytes, and 13 bytes long; the
    // fixed offsets used below depend on it.
    if (bigEndian32(f, 8) != 13 || !f.has(12, 4) || memcmp(f.at(12), "IHDR", 4) != 0)
        fail(IMG_CORRUPT);
    // Channels by colour type, with 0 for the types PNG does not define. A palette picture (type
    // 3) counts its index as one channel; type 6 at depth 8 gives 32 bits.
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    const unsigned colourType = f.u8(25);
    if (colourType > 6 || channels[colourType] == 0)
        fail(IMG_CORRUPT);
    // The sides stay unsigned on their way into 64 bits, so a value above INT32_MAX reaches
    // FILEINFO as a large positive number and is refused there.
    return {bigEndian32(f, 16), bigEndian32(f, 20), int(f.u8(24)) * channels[colourType]};
}

// Walks the markers up to the first start of frame, skipping stray bytes
// between markers as libjpeg does.
Info jpegInfo(const Bytes &f)
{
    // Starts behind the two-byte start marker. Each pass that does not leave the loop moves
    // forward.
    size_t at = 2;
    for (;;) {
        if (f.u8(at) != 0xFF) {
            ++at;
            continue;
        }
        const unsigned marker = f.u8(at + 1);
        if (marker == 0xFF) { // fill byte
            // Moves one byte only, since the second 0xFF may itself be the start of the marker.
            ++at;
            continue;
        }
        // These markers stand alone, with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // The picture ends or its scan data begins before a frame header has given the size.
        if (marker == 0xD9 || marker == 0xDA)
            fail(IMG_CORRUPT);
        const unsigned length = bigEndian16(f, at + 2);
        // C4, C8 and CC lie inside the frame range but do not start a frame: they are Huffman
        // tables, a reserved code and arithmetic conditioning.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Height is stored before width. The bits are precision times components: 8 times 3 gives
        // 24.
        if (frame)
            return {bigEndian16(f, at + 7), bigEndian16(f, at + 5), int(f.u8(at + 4) * f.u8(at + 9))};
        if (length < 2)
            fail(IMG_CORRUPT);
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
}

} // namespace

IMGLIB_EXPORT int16_t READGIFFILE(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap,
                                  ImgPalette **palette, ImgProgress progress, int16_t)
{
    return run(file, makeRequest(resolution, dither, progress), 1, decodeGif, bitmap, palette);
}

IMGLIB_EXPORT int16_t READBMPFILE(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap,
                                  ImgPalette **palette, ImgProgress progress, int16_t)
{
    return run(file, makeRequest(resolution, dither, progress), 1, decodeBmp, bitmap, palette);
}

IMGLIB_EXPORT int16_t READPCXFILE(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap,
                                  ImgPalette **palette, ImgProgress progress, int16_t)
{
    return run(file, makeRequest(resolution, dither, progress), 1, decodePcx, bitmap, palette);
}

IMGLIB_EXPORT int16_t READPNGFILE(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap,
                                  ImgPalette **palette, ImgProgress progress, int16_t)
{
    return run(file, makeRequest(resolution, dither, progress), 1, decodePng, bitmap, palette);
}

// Here scale stands before dither. The decoder reduces by 2, 4 or 8 and takes any other value as
// full size.
IMGLIB_EXPORT int16_t READJPGFILE(const char *file, int16_t resolution, int16_t scale, int16_t dither,
                                  ImgBitmap **bitmap, ImgPalette **palette, ImgProgress progress, int16_t)
{
    return run(file, makeRequest(resolution, dither, progress), scale, decodeJpeg, bitmap, palette);
}

IMGLIB_EXPORT int16_t FILEINFO(const char *file, int32_t *width, int32_t *height, int32_t *bitsPerPixel,
                               int32_t *format)
{
    int32_t *outs[] = {width, height, bitsPerPixel, format};
    // Zeroed before anything can fail, and written again only after the last check, so a failed
    // call leaves zeros. Each pointer may be null.
    for (int32_t *o : outs)
        if (o)
            *o = 0;
    if (!file)
        return IMG_UNREADABLE;
    return resultOf([&]() -> int16_t {
        const Bytes f = readFile(file);
        const int32_t kind = formatOf(f);
        Info info;
        switch (kind) {
        case IMG_FMT_BMP: info = bmpInfo(f); break;
        case IMG_FMT_GIF: info = gifInfo(f); break;
        case IMG_FMT_PCX: info = pcxInfo(f); break;
        case IMG_FMT_PNG: info = pngInfo(f); break;
        case IMG_FMT_JPG: info = jpegInfo(f); break;
        default: return IMG_CORRUPT;
        }
        // Must precede the casts below: a width of 2147483648 would not fit int32_t.
        if (info.width < 1 || info.height < 1 || info.width > INT32_MAX || info.height > INT32_MAX)
            return IMG_CORRUPT;
        // In the same order as outs, which the loop pairs by index.
        const int32_t values[] = {int32_t(info.width), int32_t(info.height), info.bits, kind};
        for (int i = 0; i < 4; ++i)
            if (outs[i])
                *outs[i] = values[i];
        return IMG_DONE;
    });
}
