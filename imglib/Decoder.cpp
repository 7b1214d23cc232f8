/*
 * Turns an image file into the bitmap and palette blocks a caller receives, whichever decoder
 * reads the format. The file is loaded whole into a Bytes, and the decode function given to run
 * either fills an Output directly or fills a Picture and passes it to convert, which copies,
 * expands or quantises it to the requested depth. The Output owns the blocks until deliver hands
 * them over as the last step, so a failure on the way leaves the caller with null pointers. File
 * buffers share one spare block per thread.
 */
#include "imglib/Decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace imglib {

// Here as in u16 and u32, a read past the end fails with IMG_CORRUPT, so decoders can follow
// offsets found in the file without testing them first.
unsigned Bytes::u8(size_t offset) const
{
    if (!has(offset, 1))
        fail(IMG_CORRUPT);
    return data[offset];
}

unsigned Bytes::u16(size_t offset) const
{
    if (!has(offset, 2))
        fail(IMG_CORRUPT);
    return data[offset] | unsigned(data[offset + 1]) << 8;
}

uint32_t Bytes::u32(size_t offset) const
{
    if (!has(offset, 4))
        fail(IMG_CORRUPT);
    return data[offset] | uint32_t(data[offset + 1]) << 8 | uint32_t(data[offset + 2]) << 16 |
           uint32_t(data[offset + 3]) << 24;
}

// The source is left empty so that its destructor does not release the same block again.
FileBuffer::FileBuffer(FileBuffer &&other) noexcept
    : data_(other.data_), size_(other.size_), capacity_(other.capacity_)
{
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
}

FileBuffer &FileBuffer::operator=(FileBuffer &&other) noexcept
{
    if (this != &other) {
        release();
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    return *this;
}

FileBuffer::~FileBuffer() { release(); }

namespace {

// The block of the last file read on this thread, kept for the next one up to
// this size: a page of pictures read one after another reuses it instead of
// having fresh memory mapped in for every file.
constexpr size_t kKeptBlockBytes = 8u << 20;
struct KeptBlock {
    uint8_t *block = nullptr;
    size_t capacity = 0;
    ~KeptBlock() { free(block); }
};
thread_local KeptBlock kept;

} // namespace

// Fills the buffer with exactly length bytes. On false the block is still owned but only partly
// filled, so the caller must not use its contents.
bool FileBuffer::read(int descriptor, size_t length)
{
    release();
    if (length == 0)
        return true;
    uint8_t *block = nullptr;
    // The buffer takes over the kept block, and clearing kept frees nothing but prevents two
    // owners. capacity_ stays the real size of the block, which may exceed length, because release
    // decides by it.
    if (kept.block && kept.capacity >= length) {
        block = kept.block;
        capacity_ = kept.capacity;
        kept = {};
    } else {
        block = static_cast<uint8_t *>(malloc(length));
        if (!block)
            throw std::bad_alloc();
        capacity_ = length;
    }
    data_ = block;
    size_ = length;
    for (size_t done = 0; done < length;) {
        const ssize_t got = ::read(descriptor, block + done, length - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false; // an error, or the file became shorter
        done += size_t(got);
    }
    return true;
}

void FileBuffer::release()
{
    auto *block = const_cast<uint8_t *>(data_);
    // Of two blocks the larger is kept, and one above 8 MiB is freed at once. kept.block may be
    // null here, which free accepts.
    if (block && capacity_ <= kKeptBlockBytes && capacity_ >= kept.capacity) {
        free(kept.block);
        kept.block = block;
        kept.capacity = capacity_;
    } else {
        free(block);
    }
    data_ = nullptr;
    size_ = capacity_ = 0;
}

Bytes readFile(const char *file)
{
    struct Closer {
        void operator()(const int *fd) const { close(*fd); }
    };
    const int fd = open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(IMG_UNREADABLE);
    // The pointer to fd serves only as a guard that closes the file however the function is left.
    const std::unique_ptr<const int, Closer> closing(&fd);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        fail(IMG_UNREADABLE);
    if (st.st_size > kMaxFileBytes)
        fail(IMG_TOO_BIG);
    Bytes bytes;
    if (!bytes.data.read(fd, size_t(st.st_size)))
        fail(IMG_UNREADABLE);
    // FileBuffer::read succeeds for length 0, so an empty file gets this far and counts as
    // corrupt, not unreadable.
    if (bytes.data.empty())
        fail(IMG_CORRUPT);
    return bytes;
}

void checkSize(int64_t width, int64_t height, int bytesPerPixel)
{
    if (width < 1 || height < 1)
        fail(IMG_CORRUPT);
    // The sides are tested first, so the product is formed only from bounded values.
    if (width > kMaxSide || height > kMaxSide || width * height * bytesPerPixel > kMaxPixelBytes)
        fail(IMG_TOO_BIG);
}

void Picture::allocate(int w, int h, bool withPalette, int resolution)
{
    // An indexed picture holds one byte per pixel, but a 24-bit result needs three, so the limit
    // is applied to that larger size before decoding starts.
    checkSize(w, h, withPalette && resolution != 24 ? 1 : 3);
    width = w;
    height = h;
    indexed = withPalette;
    pixels.assign(size_t(h) * rowBytes(), 0);
}

Request makeRequest(int16_t resolution, int16_t dither, ImgProgress progress)
{
    Request r{};
    // Any number is accepted: 0 becomes 4, 5 becomes 8 and 16 becomes 24. A dither outside 0..2
    // becomes 0.
    r.resolution = resolution <= 4 ? 4 : resolution <= 8 ? 8 : 24;
    r.dither = dither >= 0 && dither <= 2 ? dither : 0;
    r.progress = progress;
    return r;
}

Output::~Output()
{
    free(bitmap);
    free(palette);
}

// To be called once per Output, as it overwrites both pointers. calloc leaves row padding zero and
// unfilled palette entries black. Strides are rounded up to 4 bytes: 5 pixels at 24 bits take 15
// bytes and get 16.
void Output::allocate(int width, int height, int bits, int paletteCount)
{
    checkSize(width, height, bits / 8);
    const int64_t stride = (int64_t(width) * (bits / 8) + 3) & ~int64_t(3);
    bitmap = static_cast<ImgBitmap *>(calloc(1, sizeof(ImgBitmap) + size_t(stride * height)));
    if (!bitmap)
        throw std::bad_alloc();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bits = bits;
    bitmap->stride = int32_t(stride);
    if (bits == 8) {
        palette = static_cast<ImgPalette *>(calloc(1, sizeof(ImgPalette) + 3 * size_t(paletteCount)));
        if (!palette)
            throw std::bad_alloc();
        palette->count = paletteCount;
    }
}

namespace {

using Palette = std::vector<Rgb>;

// The 16 colours of the VGA in the order of the Windows palette.
const Palette &vgaColours()
{
    static const Palette vga = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    return vga;
}

const Palette &cubeColours()
{
    static const Palette cube = [] {
        Palette p;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.push_back({uint8_t(51 * r), uint8_t(51 * g), uint8_t(51 * b)});
        return p;
    }();
    return cube;
}

// Nearest entry of a fixed palette.
class FixedPalette {
public:
    virtual ~FixedPalette() = default;
    virtual const Palette &colours() const = 0;
    virtual int nearest(int r, int g, int b) const = 0;
    virtual int ditherSpread() const = 0; // the step between neighbouring levels
};

class Cube final : public FixedPalette {
public:
    const Palette &colours() const override { return cubeColours(); }
    int nearest(int r, int g, int b) const override
    {
        // Adding 25 rounds to the nearest multiple of 51: 76 gives level 1, 77 gives level 2. The
        // weights 36, 6 and 1 must match the loop order in cubeColours, and components must lie in
        // 0..255 or the index leaves the palette.
        return 36 * ((r + 25) / 51) + 6 * ((g + 25) / 51) + (b + 25) / 51;
    }
    int ditherSpread() const override { return 51; }
};

class Vga final : public FixedPalette {
public:
    Vga()
    {
        // A 32x32x32 table of the nearest colour, each cell taken at its centre.
        for (int r = 0; r < 32; ++r)
            for (int g = 0; g < 32; ++g)
                for (int b = 0; b < 32; ++b)
                    table_[(r << 10) | (g << 5) | b] = uint8_t(search(r * 8 + 4, g * 8 + 4, b * 8 + 4));
    }
    const Palette &colours() const override { return vgaColours(); }
    // The top five bits of each component pick the cell, so no distances are computed per pixel;
    // colours that share those bits get the same answer.
    int nearest(int r, int g, int b) const override { return table_[(r >> 3) << 10 | (g >> 3) << 5 | b >> 3]; }
    int ditherSpread() const override { return 64; }

private:
    static int search(int r, int g, int b)
    {
        int best = 0, bestDistance = INT32_MAX;
        const Palette &p = vgaColours();
        for (int i = 0; i < int(p.size()); ++i) {
            const int dr = r - p[i].r, dg = g - p[i].g, db = b - p[i].b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }
    std::array<uint8_t, 32 * 32 * 32> table_{};
};

int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

constexpr uint8_t kBayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// Feeds the quantiser one RGB row at a time, expanding palette pictures row by row.
class RgbRows {
public:
    explicit RgbRows(const Picture &picture) : picture_(picture)
    {
        if (picture.indexed) {
            palette_ = picture.palette;
            palette_.resize(256); // an index past the palette is black
            row_.resize(size_t(picture.width) * 3);
        }
    }
    // For an indexed picture the result points to one buffer that the next call overwrites;
    // otherwise it points into the picture itself.
    const uint8_t *row(int y)
    {
        const uint8_t *src = picture_.pixels.data() + size_t(y) * picture_.rowBytes();
        if (!picture_.indexed)
            return src;
        uint8_t *dst = row_.data();
        for (int x = 0; x < picture_.width; ++x, dst += 3) {
            const Rgb &c = palette_[src[x]];
            dst[0] = c.r;
            dst[1] = c.g;
            dst[2] = c.b;
        }
        return row_.data();
    }

private:
    const Picture &picture_;
    Palette palette_;
    std::vector<uint8_t> row_;
};

void quantise(const Picture &picture, const FixedPalette &fixed, int dither, Output &out)
{
    const int w = picture.width;
    RgbRows rows(picture);
    const Palette &colours = fixed.colours();
    out.allocate(w, picture.height, 8, int(colours.size()));
    for (size_t i = 0; i < colours.size(); ++i)
        memcpy(out.palette->rgb[i], &colours[i], 3);

    // Error diffusion (Floyd-Steinberg) keeps the errors of this row and the next.
    std::vector<int> errors(size_t(w + 2) * 6, 0);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t *src = rows.row(y);
        uint8_t *dst = out.row(y);
        // The two rows of sums swap roles with the parity of y. Pixel x has slot x + 1, so shares
        // that fall left of the first pixel or right of the last land in spare slots and need no
        // edge test.
        int *current = errors.data() + (y % 2) * size_t(w + 2) * 3;
        int *next = errors.data() + ((y + 1) % 2) * size_t(w + 2) * 3;
        // next still holds the sums that the previous row has used up; left in place they would be
        // added a second time.
        if (dither == 2)
            std::fill(next, next + size_t(w + 2) * 3, 0);
        for (int x = 0; x < w; ++x) {
            int c[3] = {src[3 * x], src[3 * x + 1], src[3 * x + 2]};
            if (dither == 1) {
                // Table values 0 to 63 give factors from -63 to 63, so the offset stays within 25
                // either way for the cube and 31 for the VGA colours, about half of ditherSpread.
                const int offset = ((2 * kBayer8[y & 7][x & 7] + 1) - 64) * fixed.ditherSpread() / 128;
                for (int &v : c)
                    v = clamp255(v + offset);
            } else if (dither == 2) {
                // Sums are kept in sixteenths and divided only here: an error of 16 passes 7 to
                // the right and 3, 5 and 1 to the row below.
                for (int k = 0; k < 3; ++k)
                    c[k] = clamp255(c[k] + current[3 * (x + 1) + k] / 16);
            }
            const int index = fixed.nearest(c[0], c[1], c[2]);
            dst[x] = uint8_t(index);
            if (dither == 2) {
                const uint8_t *chosen = &colours[index].r;
                for (int k = 0; k < 3; ++k) {
                    const int e = c[k] - chosen[k];
                    current[3 * (x + 2) + k] += 7 * e;
                    next[3 * x + k] += 3 * e;
                    next[3 * (x + 1) + k] += 5 * e;
                    next[3 * (x + 2) + k] += e;
                }
            }
        }
    }
}

// The palette that covers every index used: a short palette is padded with black.
Palette coveringPalette(const Picture &picture)
{
    // Meant for indexed pictures. Ten entries with a highest index of 20 become 21, and an empty
    // palette gets at least one entry.
    Palette p = picture.palette;
    if (p.size() >= 256) { // covers every byte: no need to look at the pixels
        p.resize(256);
        return p;
    }
    uint8_t highest = 0;
    for (uint8_t v : picture.pixels)
        highest = std::max(highest, v);
    if (p.size() < size_t(highest) + 1)
        p.resize(size_t(highest) + 1);
    return p;
}

} // namespace

void convert(Picture &picture, const Request &request, Output &out)
{
    if (request.resolution != 24 && picture.indexed) {
        const Palette p = coveringPalette(picture);
        // Indexes that fit the depth are copied unchanged, without dither. The size counts
        // entries, not colours in use: with 256 entries a picture asked for at 4 bits is quantised
        // even if its pixels use three of them.
        if (request.resolution == 8 || p.size() <= 16) {
            out.allocate(picture.width, picture.height, 8, int(p.size()));
            for (size_t i = 0; i < p.size(); ++i)
                memcpy(out.palette->rgb[i], &p[i], 3);
            for (int y = 0; y < picture.height; ++y)
                memcpy(out.row(y), picture.row(y), picture.rowBytes());
            return;
        }
    }
    if (request.resolution == 24) {
        out.allocate(picture.width, picture.height, 24, 0);
        RgbRows rows(picture);
        for (int y = 0; y < picture.height; ++y)
            memcpy(out.row(y), rows.row(y), size_t(picture.width) * 3);
    } else if (request.resolution == 8) {
        quantise(picture, Cube(), request.dither, out);
    } else {
        // Filling the table takes 32768 searches, so it is built once, at first use, and shared by
        // later calls.
        static const Vga vga;
        quantise(picture, vga, request.dither, out);
    }
}

void deliver(Output &out, ImgBitmap **bitmap, ImgPalette **palette)
{
    *bitmap = out.bitmap;
    *palette = out.palette;
    // The caller owns both blocks from here on; clearing the pointers keeps ~Output from freeing
    // them.
    out.bitmap = nullptr;
    out.palette = nullptr;
}

int16_t run(const char *file, const Request &request, int scale, DecodeFn decode,
            ImgBitmap **bitmap, ImgPalette **palette)
{
    // Both results are cleared before anything can fail. Each pointer needs its own test because
    // null ones are refused only afterwards.
    if (bitmap)
        *bitmap = nullptr;
    if (palette)
        *palette = nullptr;
    if (!file || !bitmap || !palette)
        return IMG_UNREADABLE;
    return resultOf([&]() -> int16_t {
        const Bytes bytes = readFile(file);
        Output out;
        decode(bytes, request, out, scale);
        deliver(out, bitmap, palette);
        return IMG_DONE;
    });
}

} // namespace imglib
