// Windows and OS/2 bitmap files: core, info and V2 to V5 headers; 1, 4, 8, 16,
// 24 and 32 bits; RLE8 and RLE4; bit fields at 16 and 32 bits.
#include "imglib/Decoder.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace imglib {
namespace {

enum Compression { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// What readHeader takes from each kind of header, brought to one form. The sides keep 64 bits and
// are not yet held to any limit; decodeBmp passes them to checkSize before they are cast to int or
// multiplied into a stride.
struct Header {
    int64_t width = 0;
    int64_t height = 0; // positive: bottom row first
    bool topDown = false;
    unsigned bits = 0;
    unsigned compression = kRgb;
    uint32_t masks[3] = {};
    uint64_t paletteOffset = 0;
    unsigned paletteEntrySize = 4;
    uint64_t paletteCount = 0;
    uint64_t dataOffset = 0;
};

Header readHeader(const Bytes &f)
{
    if (f.size() < 2 || f.data[0] != 'B' || f.data[1] != 'M')
        fail(IMG_CORRUPT);
    Header h;
    h.dataOffset = f.u32(10);
    const uint32_t size = f.u32(14);
    // The 12-byte header has unsigned 16-bit sides, so its rows are bottom first, and it gives no
    // palette count: the 0 left in paletteCount is widened to the full palette below.
    if (size == 12) {
        h.width = f.u16(18);
        h.height = f.u16(20);
        h.bits = f.u16(24);
        h.paletteEntrySize = 3;
    } else if (size == 40 || size == 52 || size == 56 || size == 108 || size == 124) {
        const int32_t width = f.i32(18);
        const int32_t height = f.i32(22);
        if (height == INT32_MIN)
            fail(IMG_CORRUPT);
        h.width = width;
        h.height = height < 0 ? -int64_t(height) : height;
        h.topDown = height < 0;
        h.bits = f.u16(28);
        h.compression = f.u32(30);
        h.paletteCount = f.u32(46);
        if (h.compression == kBitFields) {
            // The masks sit inside the later headers and after the info header.
            for (int i = 0; i < 3; ++i)
                h.masks[i] = f.u32(54 + 4 * i);
        }
    } else {
        fail(IMG_CORRUPT);
    }
    // Masks after a 40-byte header push the palette 12 bytes on, to 14 + 40 + 12 = 66. The larger
    // headers count the masks in their own size, so nothing is added: 14 + 52 is also 66.
    h.paletteOffset = 14 + uint64_t(size) + (size == 40 && h.compression == kBitFields ? 12 : 0);

    const bool fits = (h.compression == kRgb && (h.bits == 1 || h.bits == 4 || h.bits == 8 ||
                                                 h.bits == 16 || h.bits == 24 || h.bits == 32)) ||
                      (h.compression == kRle8 && h.bits == 8) ||
                      (h.compression == kRle4 && h.bits == 4) ||
                      (h.compression == kBitFields && (h.bits == 16 || h.bits == 32));
    // decodeRle fills from the bottom row up and does not look at topDown, so a top-down RLE
    // picture is refused here.
    if (!fits || (h.topDown && h.compression != kRgb && h.compression != kBitFields))
        fail(IMG_CORRUPT);
    if (h.bits <= 8) {
        const uint64_t most = 1u << h.bits;
        // 0 stands for the full palette and a larger count is cut to it: at 4 bits both 0 and 300
        // become 16.
        if (h.paletteCount == 0 || h.paletteCount > most)
            h.paletteCount = most;
    } else {
        h.paletteCount = 0;
    }
    // Plain 16 and 32 bit pixels get fixed masks, so decodeUncompressed can read them through
    // Channel just like bit fields.
    if (h.compression == kRgb && h.bits == 16)
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    if (h.compression == kRgb && h.bits == 32)
        h.masks[0] = 0xFF0000, h.masks[1] = 0x00FF00, h.masks[2] = 0x0000FF;
    if (h.dataOffset >= f.size())
        fail(IMG_CORRUPT);
    return h;
}

void readPalette(const Bytes &f, const Header &h, Picture &picture)
{
    // The palette must lie between the header and the pixels; what is missing is black.
    uint64_t count = h.paletteCount;
    // Entries stop where the pixels begin: with the palette at 54, 4-byte entries and pixels at
    // 254, a count of 256 is cut to (254 - 54) / 4 = 50. Comparing the offsets first keeps the
    // unsigned difference from wrapping.
    if (h.paletteOffset + count * h.paletteEntrySize > h.dataOffset)
        count = h.dataOffset > h.paletteOffset ? (h.dataOffset - h.paletteOffset) / h.paletteEntrySize : 0;
    picture.palette.resize(count);
    for (uint64_t i = 0; i < count; ++i) {
        const size_t at = size_t(h.paletteOffset + i * h.paletteEntrySize);
        picture.palette[i] = {uint8_t(f.u8(at + 2)), uint8_t(f.u8(at + 1)), uint8_t(f.u8(at))};
    }
}

// A bit-field channel scaled to 8 bits: a 5-bit 31 becomes 255.
struct Channel {
    explicit Channel(uint32_t mask)
    {
        // A zero mask leaves bits at 0, which makes the channel 0 for each pixel. Without this
        // return the shift below would be by 32, which is undefined.
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        const uint32_t field = mask >> shift;
        // The lowest unbroken run of ones is the field: 0x7C00 gives shift 10 and bits 5. In a
        // mask with gaps the higher ones are dropped by the "& top" below.
        bits = std::countr_one(field);
        mask_ = mask;
    }
    uint8_t operator()(uint32_t pixel) const
    {
        if (bits == 0)
            return 0;
        // Computed in 64 bits because a mask of 32 ones would shift a 32-bit 1 by its full width.
        // Adding top / 2 rounds to the nearest value: a 5-bit 16 becomes (16 * 255 + 15) / 31 =
        // 132.
        const uint64_t top = (uint64_t(1) << bits) - 1;
        const uint64_t v = ((pixel & mask_) >> shift) & top;
        return uint8_t((v * 255 + top / 2) / top);
    }
    uint32_t mask_ = 0;
    int shift = 0;
    int bits = 0;
};

void decodeUncompressed(const Bytes &f, const Header &h, Picture &picture, Progress &progress)
{
    // File rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, so a row takes (120 + 31)
    // / 32 * 4 = 16 bytes.
    const uint64_t stride = ((uint64_t(h.width) * h.bits + 31) / 32) * 4;
    if (!f.has(h.dataOffset, stride * uint64_t(h.height)))
        fail(IMG_CORRUPT);
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    const int w = picture.width;
    for (int y = 0; y < picture.height; ++y) {
        const int fileRow = h.topDown ? y : picture.height - 1 - y;
        const uint8_t *src = f.at(size_t(h.dataOffset + stride * fileRow));
        uint8_t *dst = picture.row(y);
        switch (h.bits) {
        case 8:
            memcpy(dst, src, size_t(w));
            break;
        case 1:
        case 4: {
            const unsigned perByte = 8 / h.bits, mask = (1u << h.bits) - 1;
            for (int x = 0; x < w; ++x) {
                // The leftmost pixel sits in the highest bits: at 4 bits x = 0 shifts by 4 and x =
                // 1 by 0; at 1 bit x = 0 shifts by 7.
                const unsigned shift = h.bits * (perByte - 1 - x % perByte);
                dst[x] = uint8_t((src[x / perByte] >> shift) & mask);
            }
            break;
        }
        case 24:
            for (int x = 0; x < w; ++x) {
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
            break;
        default: {
            const unsigned bytes = h.bits / 8;
            for (int x = 0; x < w; ++x) {
                const uint8_t *p = src + bytes * x;
                const uint32_t pixel = bytes == 2 ? uint32_t(p[0] | p[1] << 8)
                                                  : p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                dst[3 * x] = red(pixel);
                dst[3 * x + 1] = green(pixel);
                dst[3 * x + 2] = blue(pixel);
            }
        }
        }
        progress.row();
    }
}

// RLE8 and RLE4: runs and deltas that leave the image are clipped; the data
// must reach its end-of-bitmap mark.
void decodeRle(const Bytes &f, const Header &h, Picture &picture, Progress &progress)
{
    const bool four = h.compression == kRle4;
    const int w = picture.width, height = picture.height;
    size_t at = size_t(h.dataOffset);
    int x = 0, y = 0; // y counts from the bottom row
    // Pixels that no run reaches keep the index 0 that Picture::allocate filled in.
    auto put = [&](unsigned index) {
        if (x < w && y < height)
            picture.row(height - 1 - y)[x] = uint8_t(index);
        ++x;
    };
    for (;;) {
        // Each pass takes at least two bytes and f.u8 fails at the end of the file, so data
        // without an end mark stops with IMG_CORRUPT instead of looping on.
        const unsigned count = f.u8(at), value = f.u8(at + 1);
        at += 2;
        if (count > 0) {
            // An RLE4 run alternates the two halves of value, the high one first: count 3 with
            // 0x5A gives 5, 10, 5. A run past the right edge is cut, not continued in the next
            // row.
            for (unsigned i = 0; i < count && x < w; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            if (y < height)
                progress.row();
            ++y;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta
            x += int(f.u8(at));
            y += int(f.u8(at + 1));
            at += 2;
            if (y > height)
                y = height;
            if (x > w)
                x = w;
        } else { // absolute run of `value` pixels, padded to a 16-bit boundary
            // Five RLE4 pixels take 3 bytes, and the rounding at the end moves on by 4. The pad
            // byte is not part of this test; if the file ends there, the next f.u8 fails.
            const size_t bytes = four ? (value + 1) / 2 : value;
            if (!f.has(at, bytes))
                fail(IMG_CORRUPT);
            for (unsigned i = 0; i < value; ++i) {
                const unsigned b = f.data[at + (four ? i / 2 : i)];
                if (x < w)
                    put(four ? (i % 2 ? b & 15 : b >> 4) : b);
            }
            at += (bytes + 1) & ~size_t(1);
        }
    }
}

// An uncompressed 8-bit picture read at 8 bits keeps its palette, as the
// general conversion would (padded with black to cover every index used),
// but its rows go straight from the file to the caller's block.
void decodeIndexedDirect(const Bytes &f, const Header &h, Progress &progress, Output &out)
{
    Picture colours;
    readPalette(f, h, colours);
    const uint64_t stride = ((uint64_t(h.width) * h.bits + 31) / 32) * 4;
    const int w = int(h.width), height = int(h.height);
    auto fileRow = [&](int y) { return f.at(size_t(h.dataOffset + stride * (h.topDown ? y : height - 1 - y))); };
    size_t count = std::min<size_t>(colours.palette.size(), 256);
    // A short palette makes a scan for the highest index necessary: 10 entries and an index of 20
    // give a count of 21. Entries 10 to 20 stay black because Output::allocate zero-fills the
    // palette.
    if (count < 256) {
        unsigned highest = 0;
        for (int y = 0; y < height; ++y) {
            const uint8_t *src = fileRow(y);
            for (int x = 0; x < w; ++x)
                highest = std::max<unsigned>(highest, src[x]);
        }
        count = std::max<size_t>(count, highest + 1);
    }
    out.allocate(w, height, 8, int(count));
    for (size_t i = 0; i < std::min(count, colours.palette.size()); ++i)
        memcpy(out.palette->rgb[i], &colours.palette[i], 3);
    progress.start();
    for (int y = 0; y < height; ++y) {
        memcpy(out.row(y), fileRow(y), size_t(w));
        progress.row();
    }
}

} // namespace

Info bmpInfo(const Bytes &f)
{
    const Header h = readHeader(f);
    return {h.width, h.height, int(h.bits)};
}

void decodeBmp(const Bytes &f, const Request &request, Output &out, int)
{
    const Header h = readHeader(f);
    // The factor is 1 up to 8 bits, 3 for 16 and 24, and 4 for 32. This must come before the
    // stride, whose multiplications rely on positive, bounded sides.
    checkSize(h.width, h.height, h.bits > 24 ? 4 : h.bits > 8 ? 3 : 1);
    const uint64_t stride = ((uint64_t(h.width) * h.bits + 31) / 32) * 4;
    // Refuses a short file before pixel memory is allocated. The length of RLE data does not
    // follow from the sides, so decodeRle tests it while reading.
    if (h.compression != kRle8 && h.compression != kRle4 && !f.has(h.dataOffset, stride * uint64_t(h.height)))
        fail(IMG_CORRUPT);
    if (h.bits == 8 && h.compression == kRgb && request.resolution == 8) {
        Progress progress(request.progress);
        decodeIndexedDirect(f, h, progress, out);
        return;
    }
    Picture picture;
    picture.allocate(int(h.width), int(h.height), h.bits <= 8, request.resolution);
    if (h.bits <= 8)
        readPalette(f, h, picture);
    Progress progress(request.progress);
    progress.start();
    if (h.compression == kRle8 || h.compression == kRle4)
        decodeRle(f, h, picture, progress);
    else
        decodeUncompressed(f, h, picture, progress);
    convert(picture, request, out);
}

} // namespace imglib
