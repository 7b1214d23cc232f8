// PNG files through libpng. libpng reports errors by longjmp, so the functions
// that call it hold nothing with a destructor; the buffers are made outside them.
#include "imglib/Decoder.h"

#include <png.h>

#include <cstring>

namespace imglib {
namespace {

// Given to libpng as the most memory one chunk may claim, so a huge length inside a small file
// ends in an error, not a huge allocation.
constexpr png_alloc_size_t kChunkLimit = 8000000;

// Holds what the header step, the row step and the read callback share. It lives in decodePng's
// frame, outside the functions that call setjmp, so what was stored before an error jump is still
// there after it.
struct PngJob {
    const Bytes *file = nullptr;
    size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Filled from the header.
    png_uint_32 width = 0, height = 0;
    bool indexed = false;
    int passes = 1;
    int paletteCount = 0;
    png_color palette[256] = {};
    size_t rowBytes = 0;
};

// Serves libpng from the file already in memory; the io pointer is the job given to
// png_set_read_fn. The callback has no return value, so a short read must leave through png_error,
// before anything is copied.
void readMemory(png_structp png, png_bytep out, size_t count)
{
    auto *job = static_cast<PngJob *>(png_get_io_ptr(png));
    if (!job->file->has(job->position, count))
        png_error(png, "truncated");
    memcpy(out, job->file->at(job->position), count);
    job->position += count;
}

// libpng requires that an error handler never returns. The jump lands in the setjmp of whichever
// of readHeader and readRows is running, which answers IMG_CORRUPT; the message is dropped.
void silentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void silentWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transformations: palette files keep their
// indexes, everything else becomes 8-bit RGB without alpha.
int16_t readHeader(PngJob &job)
{
    if (setjmp(png_jmpbuf(job.png)))
        return IMG_CORRUPT;
    png_set_read_fn(job.png, &job, readMemory);
    png_set_user_limits(job.png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(job.png, kChunkLimit);
    // Only the header, the palette and the image data are used: every other
    // chunk is skipped unread instead of being kept in memory.
    png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(job.png, job.info);
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(job.png, job.info, &job.width, &job.height, &depth, &colourType, &interlace, nullptr, nullptr);
    job.indexed = colourType == PNG_COLOR_TYPE_PALETTE;
    if (job.indexed) {
        png_colorp colours = nullptr;
        int count = 0;
        if (png_get_PLTE(job.png, job.info, &colours, &count) && colours) {
            job.paletteCount = count > 256 ? 256 : count;
            memcpy(job.palette, colours, sizeof(png_color) * size_t(job.paletteCount));
        }
        png_set_packing(job.png);
    } else {
        png_set_strip_16(job.png);
        png_set_strip_alpha(job.png);
        png_set_expand_gray_1_2_4_to_8(job.png);
        png_set_gray_to_rgb(job.png);
    }
    job.passes = png_set_interlace_handling(job.png);
    png_read_update_info(job.png, job.info);
    job.rowBytes = png_get_rowbytes(job.png, job.info);
    return IMG_DONE;
}

// Needs a buffer for the whole picture: each pass of an interlaced file visits the same rows again
// and adds pixels to what earlier passes left there.
int16_t readRows(PngJob &job, uint8_t *pixels, size_t rowBytes, ImgProgress callback)
{
    // Armed anew because readHeader has returned, and jumping into its finished frame would be
    // undefined.
    if (setjmp(png_jmpbuf(job.png)))
        return IMG_CORRUPT;
    unsigned rows = 0;
    for (int pass = 0; pass < job.passes; ++pass) {
        for (png_uint_32 y = 0; y < job.height; ++y) {
            png_read_row(job.png, pixels + y * rowBytes, nullptr);
            // The count runs on across passes: 100 rows in 7 passes make 700 reads and 10
            // callbacks.
            if (++rows % 64 == 0 && callback && callback() == 0)
                return IMG_STOPPED;
        }
    }
    return IMG_DONE;
}

uint32_t bigEndian(const Bytes &f, size_t at)
{
    return uint32_t(f.data[at]) << 24 | f.data[at + 1] << 16 | f.data[at + 2] << 8 | f.data[at + 3];
}

// libpng takes a chunk's declared length on trust and only warns about one
// over the limit, so the chunks before the image data are checked first: one
// that runs past the end of the file is corrupt, one over the limit too big.
int16_t checkChunkLengths(const Bytes &f)
{
    size_t at = 8;
    while (f.has(at, 8) && memcmp(f.at(at + 4), "IDAT", 4) != 0) {
        const uint32_t length = bigEndian(f, at);
        if (!f.has(at + 8, size_t(length) + 4))
            return IMG_CORRUPT;
        if (length > kChunkLimit)
            return IMG_TOO_BIG;
        at += 12 + size_t(length);
    }
    return IMG_DONE;
}

// Frees the libpng structures on every way out of decodePng once the read structure exists. A null
// info is accepted, so it can be set up before info is created.
struct JobCloser {
    PngJob &job;
    ~JobCloser() { png_destroy_read_struct(&job.png, &job.info, nullptr); }
};

} // namespace

void decodePng(const Bytes &f, const Request &request, Output &out, int)
{
    PngJob job;
    job.file = &f;
    if (f.size() < 8 || png_sig_cmp(f.data.data(), 0, 8) != 0)
        fail(IMG_CORRUPT);
    // Refuse an oversized header before libpng allocates anything for it.
    if (f.has(16, 8)) {
        auto big = [&](size_t at) { return int64_t(bigEndian(f, at)); };
        if (big(16) > kMaxSide || big(20) > kMaxSide || big(16) * big(20) > kMaxPixelBytes)
            fail(IMG_TOO_BIG);
    }
    if (const int16_t code = checkChunkLengths(f); code != IMG_DONE)
        fail(code);
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, silentError, silentWarning);
    if (!job.png)
        fail(IMG_TOO_BIG);
    JobCloser closer{job};
    job.info = png_create_info_struct(job.png);
    if (!job.info)
        fail(IMG_TOO_BIG);
    if (const int16_t code = readHeader(job); code != IMG_DONE)
        fail(code);

    Picture picture;
    picture.allocate(int(job.width), int(job.height), job.indexed, request.resolution);
    if (job.rowBytes != picture.rowBytes())
        fail(IMG_CORRUPT);
    for (int i = 0; i < job.paletteCount; ++i)
        picture.palette.push_back({job.palette[i].red, job.palette[i].green, job.palette[i].blue});
    Progress progress(request.progress);
    progress.start();
    if (const int16_t code = readRows(job, picture.pixels.data(), picture.rowBytes(), request.progress);
        code != IMG_DONE)
        fail(code);
    convert(picture, request, out);
}

} // namespace imglib
