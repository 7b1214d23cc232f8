// Shared pieces of the decoders: the whole-file buffer, the decoded picture,
// the size limits, the progress callback and the conversion to the caller's
// resolution.
#pragma once

#include "imglib/imglib30.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace imglib {

constexpr int64_t kMaxFileBytes = 128ll << 20;
constexpr int64_t kMaxPixelBytes = 128ll << 20;
constexpr int kMaxSide = 32767;

// Thrown inside the library only; the entry points turn it into their result.
struct Failure {
    int16_t code;
};

[[noreturn]] inline void fail(int16_t code) { throw Failure{code}; }

// An entry point's result: what call returns, or the code of the failure it
// threw; running out of memory reads as too big, anything else as corrupt.
template <class Call>
int16_t resultOf(Call call)
{
    try {
        return call();
    } catch (const Failure &failure) {
        return failure.code;
    } catch (const std::bad_alloc &) {
        return IMG_TOO_BIG;
    } catch (...) {
        return IMG_CORRUPT;
    }
}

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// The bytes of a file, read straight into a block that is not cleared first
// (the thread's last block when it is large enough).
class FileBuffer {
public:
    FileBuffer() = default;
    FileBuffer(const FileBuffer &) = delete;
    FileBuffer &operator=(const FileBuffer &) = delete;
    FileBuffer(FileBuffer &&other) noexcept;
    FileBuffer &operator=(FileBuffer &&other) noexcept;
    ~FileBuffer();
    // Reads length bytes of the open file descriptor; false when it cannot.
    bool read(int descriptor, size_t length);
    const uint8_t *data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const uint8_t &operator[](size_t i) const { return data_[i]; }

private:
    void release();
    const uint8_t *data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// A file read whole; every read is checked against its end.
struct Bytes {
    FileBuffer data;

    size_t size() const { return data.size(); }
    const uint8_t *at(size_t offset) const { return data.data() + offset; }
    bool has(uint64_t offset, uint64_t count) const {
        return offset <= data.size() && count <= data.size() - offset;
    }
    unsigned u8(size_t offset) const;
    unsigned u16(size_t offset) const; // little-endian
    uint32_t u32(size_t offset) const;
    int32_t i32(size_t offset) const { return static_cast<int32_t>(u32(offset)); }
};

// Reads the file whole: -1 when it cannot be read, -3 above the size limit.
Bytes readFile(const char *file);

// Refuses sides outside 1..32767 and pictures whose pixels would pass the limit.
void checkSize(int64_t width, int64_t height, int bytesPerPixel);

// The decoded picture before conversion: RGB triples, or indexes into a palette.
struct Picture {
    int width = 0;
    int height = 0;
    bool indexed = false;
    std::vector<uint8_t> pixels; // width*3 or width bytes per row, top row first
    std::vector<Rgb> palette;

    // Checks the size against the limit for the result at `resolution`.
    void allocate(int w, int h, bool withPalette, int resolution);
    uint8_t *row(int y) { return pixels.data() + size_t(y) * rowBytes(); }
    size_t rowBytes() const { return size_t(width) * (indexed ? 1 : 3); }
};

// Runs the caller's callback before the first row and then every 64 rows;
// an answer of 0 stops the decode.
class Progress {
public:
    explicit Progress(ImgProgress callback) : callback_(callback) {}
    void start() { ask(); }
    void row() {
        if (++rows_ % 64 == 0)
            ask();
    }
    // For callers that cannot unwind: true when the decode may go on.
    bool askQuietly() { return !callback_ || callback_() != 0; }

private:
    void ask() {
        if (!askQuietly())
            fail(IMG_STOPPED);
    }
    ImgProgress callback_;
    int rows_ = 0;
};

struct Request {
    int resolution; // 4, 8 or 24
    int dither;     // 0 nearest, 1 ordered, 2 error diffusion
    ImgProgress progress;
};

Request makeRequest(int16_t resolution, int16_t dither, ImgProgress progress);

// The caller's blocks, freed together unless released.
struct Output {
    ImgBitmap *bitmap = nullptr;
    ImgPalette *palette = nullptr;
    ~Output();
    void allocate(int width, int height, int bits, int paletteCount);
    uint8_t *row(int y) { return bitmap->rows + size_t(y) * bitmap->stride; }
};

// Converts the picture to the resolution asked: RGB at 24; at 8 the file's own
// palette, else the 6x6x6 cube; at 4 a palette of up to 16, else the 16 VGA colours.
void convert(Picture &picture, const Request &request, Output &out);

// Hands an 8-bit result from a decoder that quantised it itself.
void deliver(Output &out, ImgBitmap **bitmap, ImgPalette **palette);

// The frame of every entry point: clears the out pointers, reads the file,
// maps every failure (and bad_alloc) to its result code.
using DecodeFn = void (*)(const Bytes &file, const Request &request, Output &out, int scale);
int16_t run(const char *file, const Request &request, int scale, DecodeFn decode,
            ImgBitmap **bitmap, ImgPalette **palette);

// What FILEINFO reports; each reads the header only.
struct Info {
    int64_t width = 0, height = 0;
    int bits = 0;
};
Info bmpInfo(const Bytes &file);
Info pcxInfo(const Bytes &file);

void decodeBmp(const Bytes &file, const Request &request, Output &out, int scale);
void decodePcx(const Bytes &file, const Request &request, Output &out, int scale);
void decodeGif(const Bytes &file, const Request &request, Output &out, int scale);
void decodePng(const Bytes &file, const Request &request, Output &out, int scale);
void decodeJpeg(const Bytes &file, const Request &request, Output &out, int scale);

} // namespace imglib

#define IMGLIB_EXPORT extern "C" __attribute__((visibility("default")))
