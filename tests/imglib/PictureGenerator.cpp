/*
 * Makes small repeatable pictures and encodes them in memory as BMP, PCX, GIF, PNG and JPEG, so
 * that a decoder's output can be checked against known pixels. BMP and PCX are put together byte
 * by byte here, while the other three go through giflib, libpng and libjpeg. The writers take an
 * image and options and return the whole file as bytes. fixtures() pairs such files with the
 * pixels, bit depth and palette expected back, and save() puts bytes on disk. No state is kept
 * between calls.
 */
#include "tests/imglib/PictureGenerator.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace picgen {
namespace {

// Scrambles the bits so that neighbouring inputs give unrelated outputs. Each step can be undone
// modulo 2^32 (both multipliers are odd), so different inputs never give the same result; 0 stays
// 0.
uint32_t mix(uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7feb352d;
    v ^= v >> 15;
    v *= 0x846ca68b;
    return v ^ (v >> 16);
}

// Low byte first, as BMP wants it; bits above the sixteenth are dropped.
void put16(Bytes &b, unsigned v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void put32(Bytes &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The outer remainder turns 4 into 0 when n is already a multiple of 4. A row of 39 bytes needs 1
// more, a row of 40 none.
int padTo4(size_t n) { return int((4 - n % 4) % 4); }

// Counts the set bits, which is the channel's width as long as the mask is one unbroken group:
// 0x07E0 gives 6.
int bitsOf(uint32_t mask)
{
    int n = 0;
    for (; mask; mask >>= 1)
        n += mask & 1;
    return n;
}

int shiftOf(uint32_t mask)
{
    int n = 0;
    // The test for a zero mask keeps the loop from running forever; 0x07E0 gives 5.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++n;
    }
    return n;
}

// Spreads a value of the given width over 0..255, rounding to nearest: 16 at 5 bits gives (16 *
// 255 + 15) / 31 = 132. The width must be at least 1, or top is 0 and the division fails.
uint8_t scaleBack(unsigned v, int bits)
{
    const unsigned top = (1u << bits) - 1;
    return uint8_t((v * 255 + top / 2) / top);
}

// ---- BMP ----

Bytes bmpHeaders(int width, int height, const BmpOptions &o, int paletteEntries, size_t dataSize)
{
    const bool core = o.headerSize == 12;
    // A 40-byte header has no room for the channel masks, so they follow it as 12 extra bytes.
    // From 52 bytes on they lie inside the header.
    const bool fieldsAfter = o.headerSize == 40 && o.compression == BmpCompression::BitFields;
    const size_t paletteBytes = size_t(paletteEntries) * (core ? 3 : 4);
    // Where the pixels start, counted from the start of the file. With a 40-byte header, masks and
    // no palette that is 14 + 40 + 12 = 66. The caller must append exactly paletteEntries colours
    // before the pixels, or this offset is wrong.
    const size_t offset = 14 + o.headerSize + (fieldsAfter ? 12 : 0) + paletteBytes;
    Bytes b = {'B', 'M'};
    put32(b, uint32_t(offset + dataSize));
    put32(b, 0);
    put32(b, uint32_t(offset));
    put32(b, uint32_t(o.headerSize));
    // The 12-byte header holds 16-bit sizes and ends after the bit depth, so compression, row
    // direction and colour count can't be expressed in it.
    if (core) {
        put16(b, unsigned(width));
        put16(b, unsigned(height));
        put16(b, 1);
        put16(b, unsigned(o.bits));
        return b;
    }
    put32(b, uint32_t(width));
    // A negative height marks rows stored from the top down.
    put32(b, uint32_t(o.topDown ? -height : height));
    put16(b, 1);
    put16(b, unsigned(o.bits));
    put32(b, uint32_t(o.compression));
    put32(b, uint32_t(dataSize));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, uint32_t(paletteEntries));
    put32(b, 0);
    const bool fields = o.compression == BmpCompression::BitFields;
    // Longer headers have the three mask fields even when no masks are in use, and then they are
    // zero.
    for (int i = 0; i < 3 && (o.headerSize >= 52 || fieldsAfter); ++i)
        put32(b, fields ? o.masks[i] : 0);
    // Fills up to the declared header size: a 56-byte header has 66 bytes written by now and gets
    // 4 more. After a 40-byte header nothing is added.
    while (b.size() < 14 + size_t(o.headerSize))
        b.push_back(0); // alpha mask, colour space, intent: all zero
    return b;
}

void putPalette(Bytes &b, const std::vector<Rgb> &palette, bool core)
{
    // Colours are stored blue first. Only the 12-byte header uses three bytes a colour; the others
    // have a fourth, zero byte.
    for (const Rgb &c : palette) {
        b.push_back(c.b);
        b.push_back(c.g);
        b.push_back(c.r);
        if (!core)
            b.push_back(0);
    }
}

// Runs of two or more as encoded runs, three or more different pixels in the
// absolute mode, the rest as runs of one.
void rleRow(Bytes &out, const uint8_t *row, int width, bool four)
{
    // Length of the run of equal pixels starting at x. It is at least 1 and stops at 255 because
    // the count has to fit in one byte.
    auto runAt = [&](int x) {
        int n = 1;
        while (x + n < width && n < 255 && row[x + n] == row[x])
            ++n;
        return n;
    };
    for (int x = 0; x < width;) {
        const int run = runAt(x);
        if (run >= 2) {
            out.push_back(uint8_t(run));
            // In the 4-bit mode the byte holds two pixels that are used in turn, so both halves
            // get the same index: 5 becomes 0x55.
            out.push_back(four ? uint8_t(row[x] << 4 | row[x]) : row[x]);
            x += run;
            continue;
        }
        int literal = 1;
        // The stretch ends where the next run of two or more begins, so that run can be encoded as
        // such on the next turn of the outer loop.
        while (x + literal < width && literal < 255 && runAt(x + literal) < 2)
            ++literal;
        // A zero byte followed by 0, 1 or 2 means end of line, end of bitmap or a move, so the
        // absolute mode can't carry fewer than three pixels.
        if (literal < 3) {
            for (int i = 0; i < literal; ++i) {
                out.push_back(1);
                out.push_back(four ? uint8_t(row[x + i] << 4) : row[x + i]);
            }
        } else {
            out.push_back(0);
            out.push_back(uint8_t(literal));
            const size_t start = out.size();
            for (int i = 0; i < literal; ++i) {
                // Two 4-bit pixels share a byte, the left one in the high half: an even position
                // opens a byte and the odd one fills its low half.
                if (!four)
                    out.push_back(row[x + i]);
                else if (i % 2 == 0)
                    out.push_back(uint8_t(row[x + i] << 4));
                else
                    out.back() |= row[x + i];
            }
            // An absolute stretch must take an even number of bytes. Five 4-bit pixels fill 3
            // bytes and get one zero byte after them.
            if ((out.size() - start) % 2)
                out.push_back(0);
        }
        x += literal;
    }
}

// ---- PCX ----

void pcxEncode(Bytes &out, const uint8_t *data, size_t n)
{
    for (size_t i = 0; i < n;) {
        size_t run = 1;
        while (i + run < n && run < 63 && data[i + run] == data[i])
            ++run;
        // A byte with its top two bits set is a count, which leaves six bits and a longest run of
        // 63. A single value from 0xC0 up would be read as a count, so it needs one of its own:
        // 0xC5 is written as C1 C5, while a lone 0x12 is written as it is.
        if (run > 1 || data[i] >= 0xC0)
            out.push_back(uint8_t(0xC0 | run));
        out.push_back(data[i]);
        i += run;
    }
}

Bytes pcxFile(int width, int height, const PcxOptions &o, const std::vector<Rgb> &palette,
              const std::vector<Bytes> &lines)
{
    // Must give the same number that writePcx() used to lay out the lines, since the header tells
    // the reader where each plane of a line ends. At 1 bit and 21 pixels it is 3 bytes.
    const int bytesPerLine = (width * o.bits + 7) / 8 + o.extraLineBytes;
    // The header is 128 bytes long, and fields not set below stay zero.
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = uint8_t(o.bits);
    auto set16 = [&](size_t at, unsigned v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    };
    set16(4, unsigned(o.xmin));
    set16(6, unsigned(o.ymin));
    // The window's right and bottom edges are inclusive: xmin 5 and width 13 give 17.
    set16(8, unsigned(o.xmin + width - 1));
    set16(10, unsigned(o.ymin + height - 1));
    set16(12, 72);
    set16(14, 72);
    // Four-plane pictures keep their 16 colours inside the header. Copying three bytes at once
    // relies on Rgb being laid out as red, green, blue without gaps.
    if (o.planes == 4)
        for (size_t i = 0; i < 16 && i < palette.size(); ++i)
            memcpy(&b[16 + 3 * i], &palette[i], 3);
    b[65] = uint8_t(o.planes);
    set16(66, unsigned(bytesPerLine));
    b[68] = 1;
    // Encoding all lines as one block lets a run go on past the end of a line. Otherwise runs stop
    // there, but they can still cross from one plane to the next, because each element of lines
    // holds all planes of its row.
    if (o.runsCrossLines) {
        Bytes all;
        for (const Bytes &l : lines)
            all.insert(all.end(), l.begin(), l.end());
        pcxEncode(b, all.data(), all.size());
    } else {
        for (const Bytes &l : lines)
            pcxEncode(b, l.data(), l.size());
    }
    // The 256-colour palette comes after the pixel data, marked by 0x0C. It has a fixed size of
    // 768 bytes, so a shorter palette is filled up with default colours.
    if (o.planes == 1 && o.bits == 8) {
        b.push_back(0x0C);
        for (int i = 0; i < 256; ++i) {
            const Rgb c = i < int(palette.size()) ? palette[i] : Rgb{};
            b.insert(b.end(), {c.r, c.g, c.b});
        }
    }
    return b;
}

// ---- GIF ----

int gifWrite(GifFileType *gif, const GifByteType *data, int n)
{
    // UserData is the address of the byte vector that writeGif() gave to EGifOpen. Returning n
    // tells giflib that all bytes were taken.
    auto *out = static_cast<Bytes *>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

ColorMapObject *gifMap(const std::vector<Rgb> &palette)
{
    // GIF colour maps come in powers of two, so 200 colours become a map of 256 with black at the
    // end. giflib copies the colours, and the caller must free the returned map.
    int size = 2;
    while (size < int(palette.size()))
        size *= 2;
    std::vector<GifColorType> colours(size_t(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    return GifMakeMapObject(size, colours.data());
}

// The order in which an interlaced GIF stores its rows, in four passes. A height of 11 gives 0, 8,
// then 4, then 2, 6, 10, then 1, 3, 5, 7, 9.
std::vector<int> interlacedOrder(int height)
{
    std::vector<int> rows;
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int p = 0; p < 4; ++p)
        for (int y = starts[p]; y < height; y += steps[p])
            rows.push_back(y);
    return rows;
}

// ---- PNG ----

void pngWrite(png_structp png, png_bytep data, size_t n)
{
    auto *out = static_cast<Bytes *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Nothing is buffered, but a function is still needed: given null, libpng would use its own flush,
// which treats the io pointer as a FILE.
void pngFlush(png_structp) {}

Bytes pngFile(int width, int height, int colourType, int depth, bool interlaced,
              const std::vector<Rgb> *palette, std::vector<Bytes> &rows)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // These point into the caller's rows, so rows must not be resized until the image is written.
    std::vector<png_bytep> pointers;
    for (Bytes &r : rows)
        pointers.push_back(r.data());
    // libpng reports an error by jumping back to this point. It has to be set before the encoding
    // calls; the failure then leaves as a C++ exception once the structs are freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png encoder failed");
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    if (palette) {
        for (const Rgb &c : *palette)
            colours.push_back({c.r, c.g, c.b});
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
    }
    png_write_info(png, info);
    // Palette rows arrive with one byte per index, and packing makes libpng squeeze them to 1, 2
    // or 4 bits. It must be set before the rows are written.
    if (palette && depth < 8)
        png_set_packing(png);
    // libpng goes over the rows once for each Adam7 pass by itself, so they are given in plain
    // order from the top even for an interlaced file.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Alpha varies from pixel to pixel and wraps at 256: x = 7, y = 0 gives 259, stored as 3.
uint8_t alphaAt(int x, int y) { return uint8_t(x * 37 + y * 11); }

} // namespace

Image Indexed::toRgb() const
{
    Image out{width, height, {}};
    // An index beyond the palette becomes the default colour instead of reading past the end.
    for (uint8_t i : index)
        out.pixels.push_back(i < palette.size() ? palette[i] : Rgb{});
    return out;
}

Image noise(int width, int height, unsigned seed)
{
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Position and seed together form the key, so pixels of one image have different keys
            // up to a width of 65536. The same arguments give the same picture on each run.
            const uint32_t v = mix(uint32_t(y * 65536 + x) ^ (seed * 0x9e3779b9u));
            image.pixels.push_back({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
        }
    return image;
}

// Red rises from 40 to 210 across, green falls from 200 to 50 downwards and blue rises from 60 to
// 180 along the diagonal. Such slow changes survive JPEG with small errors. The max() calls avoid
// a division by zero for pictures one pixel wide or high.
Image gradient(int width, int height)
{
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back({uint8_t(40 + x * 170 / std::max(1, width - 1)),
                                    uint8_t(200 - y * 150 / std::max(1, height - 1)),
                                    uint8_t(60 + (x + y) * 120 / std::max(1, width + height - 2))});
    return image;
}

// colours must lie between 1 and 256: zero would divide by zero below, and an index has to fit in
// a byte.
Indexed indexedNoise(int width, int height, int colours, unsigned seed)
{
    Indexed image{width, height, {}, {}};
    for (int i = 0; i < colours; ++i) {
        const uint32_t v = mix(uint32_t(i) * 7919u + seed);
        // Blue holds the entry's own number, so no two entries are equal and a wrong index shows
        // up as a wrong colour.
        image.palette.push_back({uint8_t(v), uint8_t(v >> 8), uint8_t(i)});
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.index.push_back(uint8_t(mix(uint32_t(y * 4096 + x) + seed) % unsigned(colours)));
    return image;
}

// Gives the colours expected back from a file with fewer bits a channel: it drops the low bits as
// writeBmp() does and scales up again. At 5 bits, 200 becomes 25 and then 206. A width of 0 gives
// 0 and keeps scaleBack() from dividing by zero.
Image cutToBits(const Image &image, int redBits, int greenBits, int blueBits)
{
    Image out = image;
    for (Rgb &c : out.pixels) {
        c.r = redBits ? scaleBack(c.r >> (8 - redBits), redBits) : 0;
        c.g = greenBits ? scaleBack(c.g >> (8 - greenBits), greenBits) : 0;
        c.b = blueBits ? scaleBack(c.b >> (8 - blueBits), blueBits) : 0;
    }
    return out;
}

Bytes writeBmp(const Image &image, const BmpOptions &o)
{
    uint32_t masks[3] = {o.masks[0], o.masks[1], o.masks[2]};
    // Files without bit fields have fixed layouts, 5-5-5 at 16 bits and 8-8-8 at 32, so these
    // replace the masks from the options.
    if (o.compression == BmpCompression::Rgb && o.bits == 16)
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (o.compression == BmpCompression::Rgb && o.bits == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    Bytes data;
    for (int row = 0; row < image.height; ++row) {
        // BMP rows run from the bottom up unless the top-down option is set.
        const int y = o.topDown ? row : image.height - 1 - row;
        const size_t start = data.size();
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.at(x, y);
            if (o.bits == 24) {
                data.insert(data.end(), {c.b, c.g, c.r});
                continue;
            }
            uint32_t pixel = 0;
            const uint8_t channel[3] = {c.r, c.g, c.b};
            // Keeps the top bits of each channel and moves them under the mask: green 200 with
            // mask 0x07E0 becomes 50, shifted by 5 to 0x0640. A mask may be at most 8 bits wide,
            // or the first shift count turns negative.
            for (int i = 0; i < 3; ++i)
                if (masks[i])
                    pixel |= uint32_t(channel[i] >> (8 - bitsOf(masks[i]))) << shiftOf(masks[i]);
            if (o.bits == 16)
                put16(data, pixel);
            else
                put32(data, pixel);
        }
        // Rows are padded to a multiple of 4 bytes, measured from the row's own start: 13 pixels
        // at 16 bits take 26 bytes and are stored as 28.
        data.resize(data.size() + padTo4(data.size() - start), 0);
    }
    // The headers come last because they record the size of the pixel data.
    Bytes file = bmpHeaders(image.width, image.height, o, 0, data.size());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

Bytes writeBmp(const Indexed &image, const BmpOptions &o)
{
    Bytes data;
    const bool rle = o.compression == BmpCompression::Rle8 || o.compression == BmpCompression::Rle4;
    for (int row = 0; row < image.height; ++row) {
        const int y = o.topDown ? row : image.height - 1 - row;
        const uint8_t *pixels = &image.index[size_t(y) * image.width];
        if (rle) {
            rleRow(data, pixels, image.width, o.compression == BmpCompression::Rle4);
            // The pair 0, 0 ends a row, and 0, 1 after the last row ends the bitmap.
            data.insert(data.end(), {0, uint8_t(row + 1 == image.height ? 1 : 0)});
            continue;
        }
        Bytes packed((size_t(image.width) * o.bits + 7) / 8, 0);
        const int perByte = 8 / o.bits;
        // The leftmost pixel goes into the highest bits: at 4 bits x = 0 is shifted by 4 and x = 1
        // by 0. Indices must be below 1 << bits, or they spill into a neighbour.
        for (int x = 0; x < image.width; ++x)
            packed[x / perByte] |= uint8_t(pixels[x] << (o.bits * (perByte - 1 - x % perByte)));
        packed.resize(packed.size() + padTo4(packed.size()), 0);
        data.insert(data.end(), packed.begin(), packed.end());
    }
    const int entries = int(image.palette.size());
    // The 12-byte header has no colour count, so a reader assumes a full palette of 1 << bits
    // entries. The palette is resized below to the same number, which keeps the pixel offset
    // right.
    Bytes file = bmpHeaders(image.width, image.height, o, o.headerSize == 12 ? 1 << o.bits : entries, data.size());
    std::vector<Rgb> palette = image.palette;
    if (o.headerSize == 12)
        palette.resize(size_t(1) << o.bits);
    putPalette(file, palette, o.headerSize == 12);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

Bytes writePcx(const Indexed &image, const PcxOptions &o)
{
    const int bytesPerLine = (image.width * o.bits + 7) / 8 + o.extraLineBytes;
    std::vector<Bytes> lines;
    for (int y = 0; y < image.height; ++y) {
        // One line holds its planes one after the other, each bytesPerLine long.
        Bytes line(size_t(bytesPerLine) * o.planes, 0);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t v = image.at(x, y);
            if (o.bits == 8) {
                line[x] = v;
                continue;
            }
            // Bit p of the index goes into plane p, with the leftmost pixel in the top bit. Index
            // 5 at x = 3 sets 0x10 in planes 0 and 2.
            for (int p = 0; p < o.planes; ++p)
                if (v >> p & 1)
                    line[size_t(p) * bytesPerLine + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
        lines.push_back(line);
    }
    return pcxFile(image.width, image.height, o, image.palette, lines);
}

// Lays out each row as all its reds, then greens, then blues, one byte a sample. The options must
// say 3 planes of 8 bits, because the header is filled from them and not from this layout.
Bytes writePcx(const Image &image, const PcxOptions &o)
{
    const int bytesPerLine = image.width + o.extraLineBytes;
    std::vector<Bytes> lines;
    for (int y = 0; y < image.height; ++y) {
        Bytes line(size_t(bytesPerLine) * 3, 0);
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.at(x, y);
            line[x] = c.r;
            line[size_t(bytesPerLine) + x] = c.g;
            line[2 * size_t(bytesPerLine) + x] = c.b;
        }
        lines.push_back(line);
    }
    return pcxFile(image.width, image.height, o, {}, lines);
}

Bytes writeGif(const std::vector<GifFrame> &frames, const GifOptions &o, size_t *firstCodeSizeAt)
{
    Bytes out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, gifWrite, &error);
    // The true selects GIF89a, which the graphics control extension needs.
    EGifSetGifVersion(gif, true);
    // At least one frame is required.
    const GifFrame &first = frames.front();
    ColorMapObject *global = first.localMap ? nullptr : gifMap(first.image.palette);
    const int sw = o.screenWidth ? o.screenWidth : first.image.width;
    const int sh = o.screenHeight ? o.screenHeight : first.image.height;
    // From here a failure is only remembered in ok, so that the encoder is closed and the maps are
    // freed before the exception is thrown.
    bool ok = EGifPutScreenDesc(gif, sw, sh, 8, o.background, global) == GIF_OK;
    for (size_t f = 0; ok && f < frames.size(); ++f) {
        const GifFrame &frame = frames[f];
        // The extension applies to the image that follows it, so it is written again before each
        // frame's descriptor.
        if (o.transparentIndex >= 0) {
            GraphicsControlBlock gcb{};
            gcb.TransparentColor = o.transparentIndex;
            gcb.DelayTime = 10;
            GifByteType extension[4];
            EGifGCBToExtension(&gcb, extension);
            ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
        }
        // The global map holds the first frame's colours, so each later frame brings its own map
        // whether or not localMap is set.
        ColorMapObject *local = frame.localMap || f > 0 ? gifMap(frame.image.palette) : nullptr;
        ok = ok && EGifPutImageDesc(gif, frame.left, frame.top, frame.image.width, frame.image.height,
                                    o.interlaced, local) == GIF_OK;
        // Writing the descriptor also starts the compressor, which puts out the LZW code size.
        // That byte is therefore the last one in the buffer at this moment.
        if (f == 0 && firstCodeSizeAt)
            *firstCodeSizeAt = out.size() - 1;
        // giflib made its own copy when it wrote the descriptor. A null map is accepted.
        GifFreeMapObject(local);
        std::vector<int> order;
        for (int y = 0; y < frame.image.height; ++y)
            order.push_back(y);
        // giflib only sets the interlace flag; the rows have to be handed over in the interlaced
        // order.
        if (o.interlaced)
            order = interlacedOrder(frame.image.height);
        for (int y : order) {
            // The row is copied because EGifPutLine takes a writable buffer and may mask its
            // pixels in place.
            std::vector<GifPixelType> line(frame.image.index.begin() + size_t(y) * frame.image.width,
                                           frame.image.index.begin() + size_t(y + 1) * frame.image.width);
            ok = ok && EGifPutLine(gif, line.data(), frame.image.width) == GIF_OK;
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    if (!ok)
        throw std::runtime_error("gif encoder failed");
    return out;
}

Bytes shrinkGifGlobalMap(const Bytes &gif, int entries)
{
    Bytes out = gif;
    // The low three bits of byte 10 hold the map size as 2 << n, so 2 stands for 8 entries. The
    // file must have a global map, and entries should be a power of two from 2 up to the old size,
    // so that the new field matches what is left.
    const int oldEntries = 2 << (out[10] & 7);
    int field = 0;
    while ((2 << field) < entries)
        ++field;
    out[10] = uint8_t((out[10] & ~7) | field);
    // The map starts at 13, after the 6-byte signature and the 7-byte screen descriptor. Going
    // from 8 to 4 entries removes bytes 25 to 36. The image data stays as it was, so its indices
    // may now lie beyond the map.
    out.erase(out.begin() + 13 + 3 * entries, out.begin() + 13 + 3 * oldEntries);
    return out;
}

Bytes writePng(const Image &image, const PngOptions &o)
{
    const bool grey = o.colour == PngColour::Grey || o.colour == PngColour::GreyAlpha;
    const bool alpha = o.colour == PngColour::GreyAlpha || o.colour == PngColour::RgbAlpha;
    const int channels = (grey ? 1 : 3) + (alpha ? 1 : 0);
    const int bytes = o.depth / 8;
    std::vector<Bytes> rows;
    for (int y = 0; y < image.height; ++y) {
        Bytes row;
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.at(x, y);
            uint8_t samples[4] = {c.r, c.g, c.b, alphaAt(x, y)};
            // Grey takes the red channel, and alpha moves next to it so that the first channels
            // samples are the ones to write.
            if (grey)
                samples[1] = samples[3];
            for (int i = 0; i < channels; ++i)
                for (int k = 0; k < bytes; ++k)
                    row.push_back(samples[i]);
        }
        rows.push_back(row);
    }
    const int type = o.colour == PngColour::Grey        ? PNG_COLOR_TYPE_GRAY
                     : o.colour == PngColour::GreyAlpha ? PNG_COLOR_TYPE_GRAY_ALPHA
                     : o.colour == PngColour::RgbAlpha  ? PNG_COLOR_TYPE_RGB_ALPHA
                                                        : PNG_COLOR_TYPE_RGB;
    return pngFile(image.width, image.height, type, o.depth, o.interlaced, nullptr, rows);
}

Bytes writePng(const Indexed &image, const PngOptions &o)
{
    std::vector<Bytes> rows;
    for (int y = 0; y < image.height; ++y)
        rows.emplace_back(image.index.begin() + size_t(y) * image.width,
                          image.index.begin() + size_t(y + 1) * image.width);
    return pngFile(image.width, image.height, PNG_COLOR_TYPE_PALETTE, o.depth, o.interlaced,
                   &image.palette, rows);
}

Bytes writeJpeg(const Image &image, const JpegOptions &o)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // Set before the compressor is created, since creating it can already report an error. With
    // this standard handler a libjpeg error ends the process.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output and enlarges it as needed; it is freed with
    // free() below.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = o.grey ? 1 : o.cmyk ? 4 : 3;
    cinfo.in_color_space = o.grey ? JCS_GRAYSCALE : o.cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on the input colour space, so that is set before, and all other settings
    // come after or they would be overwritten.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, o.quality, TRUE);
    // Equal sampling factors keep the colour channels at full resolution.
    if (!o.subsampled)
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    if (o.progressive)
        jpeg_simple_progression(&cinfo);
    std::vector<jpeg_scan_info> scans;
    // Replaces the scan script with a very long one: one scan for the DC values, then three for
    // each of the 63 AC coefficients of each component. Three components make 1 + 3 * 63 * 3 = 568
    // scans.
    if (o.scanFlood) {
        jpeg_scan_info dc{};
        dc.comps_in_scan = cinfo.num_components;
        for (int c = 0; c < cinfo.num_components; ++c)
            dc.component_index[c] = c;
        scans.push_back(dc);
        for (int c = 0; c < cinfo.num_components; ++c)
            for (int k = 1; k < 64; ++k)
                for (int al = 2; al >= 0; --al) {
                    jpeg_scan_info s{};
                    s.comps_in_scan = 1;
                    s.component_index[0] = c;
                    s.Ss = s.Se = k;
                    // The first scan of a coefficient leaves out its two lowest bits, and each
                    // later one adds a bit. Ah names the Al of the scan before, so the pairs run
                    // 0/2, 2/1, 1/0.
                    s.Ah = al == 2 ? 0 : al + 1;
                    s.Al = al;
                    scans.push_back(s);
                }
        // Taken after the last push_back, which could have moved the array. libjpeg keeps the
        // pointer, so scans is declared outside this block to live until compression ends.
        cinfo.scan_info = scans.data();
        cinfo.num_scans = int(scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row;
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        row.clear();
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.at(x, int(cinfo.next_scanline));
            if (o.grey)
                row.push_back(c.r);
            else if (o.cmyk)
                row.insert(row.end(), {uint8_t(255 - c.r), uint8_t(255 - c.g), uint8_t(255 - c.b), 0});
            else
                row.insert(row.end(), {c.r, c.g, c.b});
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    // Only after finishing do buffer and size describe the complete file. Destroying the
    // compressor doesn't free the buffer.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

std::vector<Fixture> fixtures()
{
    std::vector<Fixture> all;
    // The odd width makes BMP rows need padding: 13 pixels at 24 bits take 39 bytes.
    const Image rgb = noise(13, 7);
    // Copies red into the other channels, the same choice of grey that writePng() and writeJpeg()
    // make.
    auto greyOf = [](Image image) {
        for (Rgb &c : image.pixels)
            c.g = c.b = c.r;
        return image;
    };
    // The palette is copied into the fixture, so the pointer may refer to an image that ends with
    // its loop. Null marks a picture without a palette.
    auto add = [&](std::string name, Format format, Bytes bytes, Image expected, int fileBits,
                   const std::vector<Rgb> *palette = nullptr, int tolerance = 0) {
        Fixture f{std::move(name), format, std::move(bytes), std::move(expected), tolerance, fileBits,
                  palette != nullptr, palette ? *palette : std::vector<Rgb>{}};
        all.push_back(std::move(f));
    };

    // BMP: every header, depth and compression.
    for (int header : {12, 40}) {
        for (int bits : {1, 4, 8}) {
            const Indexed image = indexedNoise(13, 7, 1 << bits, unsigned(bits));
            add("bmp" + std::to_string(header) + "_" + std::to_string(bits) + ".bmp", Format::Bmp,
                writeBmp(image, {header, bits}), image.toRgb(), bits, &image.palette);
        }
        add("bmp" + std::to_string(header) + "_24.bmp", Format::Bmp, writeBmp(rgb, {header, 24}), rgb, 24);
    }
    add("bmp40_16.bmp", Format::Bmp, writeBmp(rgb, {40, 16}), cutToBits(rgb, 5, 5, 5), 16);
    add("bmp40_32.bmp", Format::Bmp, writeBmp(rgb, {40, 32}), rgb, 32);
    add("bmp40_24_topdown.bmp", Format::Bmp, writeBmp(rgb, {40, 24, BmpCompression::Rgb, true}), rgb, 24);
    // With 200 colours the stored palette is shorter than the 256 entries that 8 bits allow.
    const Indexed few = indexedNoise(13, 7, 200, 5);
    add("bmp40_8_topdown.bmp", Format::Bmp, writeBmp(few, {40, 8, BmpCompression::Rgb, true}), few.toRgb(), 8,
        &few.palette);
    // Long runs and stretches of different pixels, for both RLE modes.
    Indexed runs = indexedNoise(29, 9, 16, 3);
    // Row 2 begins with twelve pixels of index 5, and row 5 ends with twelve of index 9, at x = 17
    // to 28.
    for (int x = 0; x < 12; ++x)
        runs.index[size_t(2) * 29 + x] = 5, runs.index[size_t(5) * 29 + 28 - x] = 9;
    add("bmp40_rle8.bmp", Format::Bmp, writeBmp(runs, {40, 8, BmpCompression::Rle8}), runs.toRgb(), 8,
        &runs.palette);
    add("bmp40_rle4.bmp", Format::Bmp, writeBmp(runs, {40, 4, BmpCompression::Rle4}), runs.toRgb(), 4,
        &runs.palette);
    add("bmp40_565.bmp", Format::Bmp, writeBmp(rgb, {40, 16, BmpCompression::BitFields, false, {0xF800, 0x07E0, 0x001F}}),
        cutToBits(rgb, 5, 6, 5), 16);
    add("bmp40_fields32.bmp", Format::Bmp,
        writeBmp(rgb, {40, 32, BmpCompression::BitFields, false, {0xFF00, 0xFF0000, 0xFF000000}}), rgb, 32);
    add("bmp52_444.bmp", Format::Bmp, writeBmp(rgb, {52, 16, BmpCompression::BitFields, false, {0x0F00, 0x00F0, 0x000F}}),
        cutToBits(rgb, 4, 4, 4), 16);
    add("bmp56_fields32.bmp", Format::Bmp,
        writeBmp(rgb, {56, 32, BmpCompression::BitFields, false, {0xFF, 0xFF00, 0xFF0000}}), rgb, 32);
    add("bmp108_24.bmp", Format::Bmp, writeBmp(rgb, {108, 24}), rgb, 24);
    add("bmp124_565.bmp", Format::Bmp, writeBmp(rgb, {124, 16, BmpCompression::BitFields, false, {0xF800, 0x07E0, 0x001F}}),
        cutToBits(rgb, 5, 6, 5), 16);
    const Indexed v5 = indexedNoise(13, 7, 256, 9);
    add("bmp124_8.bmp", Format::Bmp, writeBmp(v5, {124, 8}), v5.toRgb(), 8, &v5.palette);

    // PCX: every plane layout, a window away from the origin, padded lines and
    // runs across lines and planes.
    const Indexed mono = indexedNoise(21, 6, 2, 11);
    // A 1-bit file with one plane carries no palette, so black and white are expected back instead
    // of the generated colours.
    Indexed monoBw = mono;
    monoBw.palette = {{0, 0, 0}, {255, 255, 255}};
    add("pcx_1x1.pcx", Format::Pcx, writePcx(monoBw, {1, 1}), monoBw.toRgb(), 1, &monoBw.palette);
    const Indexed sixteen = indexedNoise(19, 6, 16, 12);
    add("pcx_4x1.pcx", Format::Pcx, writePcx(sixteen, {4, 1, 3, 2}), sixteen.toRgb(), 4, &sixteen.palette);
    const Indexed full = indexedNoise(13, 7, 256, 13);
    add("pcx_8x1.pcx", Format::Pcx, writePcx(full, {1, 8, 0, 0, 3}), full.toRgb(), 8, &full.palette);
    add("pcx_8x3.pcx", Format::Pcx, writePcx(rgb, {3, 8, 5, 1, 1}), rgb, 24);
    Image flat = rgb;
    // Forty pixels are three full rows and one more. With three planes that is over 117 equal
    // bytes in a row, so the runs reach the limit of 63 and cross both planes and lines.
    for (int i = 0; i < 40; ++i)
        flat.pixels[size_t(i)] = {9, 9, 9};
    add("pcx_8x3_crossing.pcx", Format::Pcx, writePcx(flat, {3, 8, 0, 0, 0, true}), flat, 24);

    // GIF: plain and its interlaced twin, a full map, a local map, animation,
    // a transparent index.
    const Indexed eight = indexedNoise(17, 11, 8, 21);
    add("gif_plain.gif", Format::Gif, writeGif({{eight}}, {}), eight.toRgb(), 3, &eight.palette);
    add("gif_interlaced.gif", Format::Gif, writeGif({{eight}}, {0, 0, true}), eight.toRgb(), 3, &eight.palette);
    const Indexed wide = indexedNoise(13, 7, 256, 22);
    add("gif_256.gif", Format::Gif, writeGif({{wide}}, {}), wide.toRgb(), 8, &wide.palette);
    add("gif_local.gif", Format::Gif, writeGif({{eight, 0, 0, true}}, {}), eight.toRgb(), 8, &eight.palette);
    const Indexed second = indexedNoise(17, 11, 8, 23);
    // Only the first frame is expected back.
    add("gif_animated.gif", Format::Gif, writeGif({{eight}, {second}}, {}), eight.toRgb(), 3, &eight.palette);
    add("gif_transparent.gif", Format::Gif, writeGif({{eight}}, {0, 0, false, 3}), eight.toRgb(), 3,
        &eight.palette);

    // PNG: every colour type, 16 bits, palette depths, interlaced twins.
    add("png_rgb.png", Format::Png, writePng(rgb, {PngColour::Rgb}), rgb, 24);
    add("png_rgb_interlaced.png", Format::Png, writePng(rgb, {PngColour::Rgb, 8, true}), rgb, 24);
    // The expected file depth counts all channels, alpha included: 3 * 16 = 48 here and 4 * 8 = 32
    // for the next file.
    add("png_rgb16.png", Format::Png, writePng(rgb, {PngColour::Rgb, 16}), rgb, 48);
    add("png_rgba.png", Format::Png, writePng(rgb, {PngColour::RgbAlpha}), rgb, 32);
    add("png_grey.png", Format::Png, writePng(rgb, {PngColour::Grey}), greyOf(rgb), 8);
    add("png_grey16.png", Format::Png, writePng(rgb, {PngColour::Grey, 16}), greyOf(rgb), 16);
    add("png_greyalpha.png", Format::Png, writePng(rgb, {PngColour::GreyAlpha}), greyOf(rgb), 16);
    for (int depth : {1, 2, 4, 8}) {
        const Indexed image = indexedNoise(13, 7, depth == 8 ? 200 : 1 << depth, unsigned(30 + depth));
        add("png_palette" + std::to_string(depth) + ".png", Format::Png, writePng(image, {PngColour::Palette, depth}),
            image.toRgb(), depth, &image.palette);
    }
    add("png_palette_interlaced.png", Format::Png, writePng(wide, {PngColour::Palette, 8, true}), wide.toRgb(), 8,
        &wide.palette);

    // JPEG: without subsampling it comes back within 3; subsampled and
    // progressive files only have to decode.
    const Image smooth = gradient(24, 16);
    add("jpeg_444.jpg", Format::Jpeg, writeJpeg(smooth, {}), smooth, 24, nullptr, 3);
    add("jpeg_grey.jpg", Format::Jpeg, writeJpeg(smooth, {100, false, false, true}), greyOf(smooth), 8, nullptr, 3);
    add("jpeg_progressive.jpg", Format::Jpeg, writeJpeg(smooth, {100, false, true}), smooth, 24, nullptr, 3);
    // Lower quality and shared colour samples cost accuracy, so this file is allowed 48 a channel,
    // where the others, the progressive one included, are held to 3.
    add("jpeg_420.jpg", Format::Jpeg, writeJpeg(smooth, {75, true}), smooth, 24, nullptr, 48);
    return all;
}

bool save(const std::string &path, const Bytes &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a failed write. It also reports
    // errors that only appear when buffered data is flushed.
    return fclose(f) == 0 && ok;
}

} // namespace picgen
