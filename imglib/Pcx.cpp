// ZSoft PCX files: manufacturer 10, run-length encoding 1; one plane of 1 or
// 8 bits, four planes of 1 bit, three planes of 8 bits.
#include "imglib/Decoder.h"

#include <algorithm>
#include <cstring>

namespace imglib {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kTrailingPalette = 769; // 0x0C, then 256 RGB triples

// bytesPerLine is the length of one plane's row, padding included.
struct Header {
    unsigned bits, planes, bytesPerLine;
    int64_t width, height;
};

// The window is inclusive: xmin..xmax, ymin..ymax.
Header readHeader(const Bytes &f)
{
    // The size test makes the fixed header offsets below valid.
    if (f.size() < kHeaderSize || f.data[0] != 10 || f.data[2] != 1)
        fail(IMG_CORRUPT);
    Header h{f.data[3], f.data[65], f.u16(66), 0, 0};
    const int64_t xmin = f.u16(4), ymin = f.u16(6), xmax = f.u16(8), ymax = f.u16(10);
    if (xmax < xmin || ymax < ymin)
        fail(IMG_CORRUPT);
    // Both ends count: 0..639 is 640 pixels.
    h.width = xmax - xmin + 1;
    h.height = ymax - ymin + 1;
    // Just the layouts that decodePcx can unpack; its choice of palette and row loop relies on
    // this.
    const bool known = (h.planes == 1 && (h.bits == 1 || h.bits == 8)) || (h.planes == 4 && h.bits == 1) ||
                       (h.planes == 3 && h.bits == 8);
    if (!known)
        fail(IMG_CORRUPT);
    return h;
}

} // namespace

Info pcxInfo(const Bytes &f)
{
    const Header h = readHeader(f);
    // Four planes of 1 bit report 4, three planes of 8 bits report 24.
    return {h.width, h.height, int(h.bits * h.planes)};
}

void decodePcx(const Bytes &f, const Request &request, Output &out, int)
{
    const Header h = readHeader(f);
    const unsigned bits = h.bits, planes = h.planes, bytesPerLine = h.bytesPerLine;
    const int64_t width = h.width, height = h.height;
    const bool mono = planes == 1 && bits == 1, sixteen = planes == 4 && bits == 1;
    const bool palette256 = planes == 1 && bits == 8, truecolour = planes == 3 && bits == 8;
    checkSize(width, height, truecolour ? 3 : 1);
    // Rounded up to whole bytes: 641 pixels of 1 bit need 81. A shorter row would let the
    // unpacking below read outside its plane.
    if (bytesPerLine < (width * bits + 7) / 8)
        fail(IMG_CORRUPT);

    size_t dataEnd = f.size();
    if (palette256) {
        // The size test keeps the subtraction from wrapping.
        if (f.size() < kHeaderSize + kTrailingPalette || f.data[f.size() - kTrailingPalette] != 0x0C)
            fail(IMG_CORRUPT);
        // Ends the run-length data at the marker, so palette bytes are not decoded as pixels.
        dataEnd = f.size() - kTrailingPalette;
    }
    // Two bytes of data give at most a run of 63: a picture larger than that is truncated.
    const uint64_t lineBytes = uint64_t(bytesPerLine) * planes;
    // Refused before the picture is allocated. Adding 1 counts an odd last byte as a pair: 640x480
    // at 8 bits is 307200 bytes, which needs 4877 pairs, so 9753 bytes pass and 9752 do not.
    if (lineBytes * uint64_t(height) > (dataEnd - kHeaderSize + 1) / 2 * 63)
        fail(IMG_CORRUPT);

    Picture picture;
    picture.allocate(int(width), int(height), !truecolour, request.resolution);
    if (palette256) {
        // dataEnd is the marker itself; the colours follow it.
        const uint8_t *p = f.at(dataEnd + 1);
        for (int i = 0; i < 256; ++i)
            picture.palette.push_back({p[3 * i], p[3 * i + 1], p[3 * i + 2]});
    } else if (sixteen) {
        // The 16 colours sit in the header, bytes 16 to 63.
        for (int i = 0; i < 16; ++i)
            picture.palette.push_back({f.data[16 + 3 * i], f.data[17 + 3 * i], f.data[18 + 3 * i]});
    } else if (mono) {
        // A clear bit is black and a set bit white, whatever palette the header holds.
        picture.palette = {{0, 0, 0}, {255, 255, 255}};
    }

    Progress progress(request.progress);
    progress.start();
    // One encoded line holds every plane; runs may cross lines and planes, and
    // a run past the last line is cut.
    std::vector<uint8_t> line(lineBytes);
    size_t at = kHeaderSize;
    // Kept outside the row loop so that the rest of a run carries over to the next line.
    unsigned pending = 0, value = 0;
    const int w = picture.width;
    for (int y = 0; y < picture.height; ++y) {
        for (size_t filled = 0; filled < lineBytes;) {
            if (pending == 0) {
                if (at >= dataEnd)
                    fail(IMG_CORRUPT);
                value = f.data[at++];
                // Values from 0xC0 up mark a run, so a pixel of 0xFF has to be stored as a run of
                // one: 0xC1 0xFF.
                if (value < 0xC0) { // a byte of its own
                    line[filled++] = uint8_t(value);
                    continue;
                }
                // 0xC5 means five copies of the next byte. For 0xC0 the count is zero: its value
                // byte is consumed and nothing is written.
                pending = value & 0x3F;
                if (at >= dataEnd)
                    fail(IMG_CORRUPT);
                value = f.data[at++];
                continue;
            }
            // With 50 pending and 30 bytes left in the line, 30 are written and 20 wait for the
            // next.
            const size_t n = std::min<size_t>(pending, lineBytes - filled);
            memset(line.data() + filled, int(value), n);
            filled += n;
            pending -= unsigned(n);
        }
        uint8_t *dst = picture.row(y);
        const uint8_t *plane = line.data();
        if (palette256) {
            // Copies the width only, which drops the padding at the end of the row.
            memcpy(dst, plane, size_t(w));
        } else if (truecolour) {
            // The line holds all red bytes, then all green, then all blue; they are interleaved
            // into triples.
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    dst[3 * x + c] = plane[size_t(c) * bytesPerLine + x];
        } else {
            for (int x = 0; x < w; ++x) {
                unsigned index = 0;
                // The leftmost pixel is the top bit of its byte, and plane p supplies bit p of the
                // index. Pixel 10 is in byte 1, shifted by 5; set in planes 0 and 2 only, it gives
                // index 5.
                for (unsigned p = 0; p < planes; ++p)
                    index |= ((plane[p * bytesPerLine + x / 8] >> (7 - x % 8)) & 1u) << p;
                dst[x] = uint8_t(index);
            }
        }
        progress.row();
    }
    convert(picture, request, out);
}

} // namespace imglib
