// JPEG files through libjpeg-turbo, whose quantiser gives the 8- and 4-bit
// results. Errors come back by longjmp, so the functions that call the
// library hold nothing with a destructor.
#include "imglib/Decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

namespace imglib {
namespace {

// Scan 501 is refused. Each progressive scan can cost a pass over the whole picture, however few
// bytes it takes in the file.
constexpr int kMaxScans = 500;
// 192 MiB, handed to libjpeg's memory manager as its limit.
constexpr long kWorkingMemory = 192l << 20;

// The state of one decode. Once readHeader has run, cinfo points at errors, at monitor and at the
// job itself, so a job must not be copied or moved.
struct JpegJob {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr monitor{};
    jmp_buf jump{};
    int16_t code = IMG_CORRUPT;
    ImgProgress callback = nullptr;
    bool created = false;
};

JpegJob &jobOf(j_common_ptr cinfo) { return *reinterpret_cast<JpegJob *>(cinfo->client_data); }

// Stores the code before jumping, because the setjmp branch returns it. The jump lands in
// whichever of readHeader and readRows armed the buffer last, and that function must still be
// running.
[[noreturn]] void leave(j_common_ptr cinfo, int16_t code)
{
    JpegJob &job = jobOf(cinfo);
    job.code = code;
    longjmp(job.jump, 1);
}

// libjpeg requires that this handler does not return. Errors about memory or size become too big,
// all others corrupt.
void errorExit(j_common_ptr cinfo)
{
    const int message = cinfo->err->msg_code;
    leave(cinfo, message == JERR_OUT_OF_MEMORY || message == JERR_NO_BACKING_STORE ||
                         message == JERR_IMAGE_TOO_BIG || message == JERR_WIDTH_OVERFLOW
                     ? IMG_TOO_BIG
                     : IMG_CORRUPT);
}

// Replaces the standard handler, which prints to stderr.
void silentMessage(j_common_ptr) {}

// Runs between rows and between scans: refuses a flood of progressive scans and
// asks the caller whether to go on.
void monitorProgress(j_common_ptr cinfo)
{
    JpegJob &job = jobOf(cinfo);
    if (job.cinfo.input_scan_number > kMaxScans)
        leave(cinfo, IMG_TOO_BIG);
    if (job.callback && job.callback() == 0)
        leave(cinfo, IMG_STOPPED);
}

int16_t readHeader(JpegJob &job, const Bytes &f, const Request &request, int scale)
{
    job.cinfo.err = jpeg_std_error(&job.errors);
    job.errors.error_exit = errorExit;
    job.errors.output_message = silentMessage;
    // Set before the decompressor is created, as an error during creation already needs the
    // handler and the job.
    job.cinfo.client_data = &job;
    if (setjmp(job.jump))
        return job.code;
    jpeg_create_decompress(&job.cinfo);
    job.created = true;
    job.cinfo.mem->max_memory_to_use = kWorkingMemory;
    // Set after creation, which clears the other fields of cinfo.
    job.monitor.progress_monitor = monitorProgress;
    job.cinfo.progress = &job.monitor;
    // libjpeg reads straight from the file's buffer, so f must outlive the decode.
    jpeg_mem_src(&job.cinfo, f.data.data(), static_cast<unsigned long>(f.size()));
    if (jpeg_read_header(&job.cinfo, TRUE) != JPEG_HEADER_OK)
        return IMG_CORRUPT;
    // libjpeg has no conversion from these two colour spaces to RGB.
    if (job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK)
        return IMG_CORRUPT;
    // The output settings belong between jpeg_read_header, which fills in defaults, and the start
    // of decompression.
    job.cinfo.out_color_space = JCS_RGB;
    job.cinfo.scale_num = 1;
    // Sides round up: 1001 pixels at scale 4 give 251.
    job.cinfo.scale_denom = scale == 2 || scale == 4 || scale == 8 ? unsigned(scale) : 1;
    if (request.resolution != 24) {
        job.cinfo.quantize_colors = TRUE;
        job.cinfo.desired_number_of_colors = request.resolution == 8 ? 256 : 16;
        job.cinfo.dither_mode = request.dither == 1 ? JDITHER_ORDERED
                                : request.dither == 2 ? JDITHER_FS
                                                      : JDITHER_NONE;
        // The ordered dither works on the fixed colour map only.
        job.cinfo.two_pass_quantize = request.dither == 1 ? FALSE : TRUE;
    }
    // Computes the output size without starting, so that decodeJpeg can check it and allocate the
    // rows first.
    jpeg_calc_output_dimensions(&job.cinfo);
    return IMG_DONE;
}

int16_t readRows(JpegJob &job, Output &out)
{
    // Armed anew, because the buffer set in readHeader became invalid when that function returned.
    if (setjmp(job.jump))
        return job.code;
    jpeg_start_decompress(&job.cinfo);
    if (job.cinfo.output_components != (job.cinfo.quantize_colors ? 1 : 3))
        return IMG_CORRUPT;
    if (job.cinfo.quantize_colors) {
        const int count = job.cinfo.actual_number_of_colors;
        // The palette block was allocated for the number of colours asked; libjpeg may deliver
        // fewer, and the count is then lowered to match.
        if (count < 1 || count > out.palette->count || job.cinfo.out_color_components != 3)
            return IMG_CORRUPT;
        out.palette->count = count;
        // libjpeg's map is indexed by component first, the palette by colour first.
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 3; ++c)
                out.palette->rgb[i][c] = job.cinfo.colormap[c][i];
    }
    // jpeg_read_scanlines advances output_scanline itself.
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        JSAMPROW row = out.row(int(job.cinfo.output_scanline));
        if (jpeg_read_scanlines(&job.cinfo, &row, 1) != 1)
            return IMG_CORRUPT;
    }
    return IMG_DONE;
}

// Frees libjpeg's memory on normal return and when fail throws; created keeps it off a
// decompressor that was not fully set up.
struct JobCloser {
    JpegJob &job;
    ~JobCloser()
    {
        if (job.created)
            jpeg_destroy_decompress(&job.cinfo);
    }
};

} // namespace

void decodeJpeg(const Bytes &f, const Request &request, Output &out, int scale)
{
    if (f.size() < 3 || f.data[0] != 0xFF || f.data[1] != 0xD8)
        fail(IMG_CORRUPT);
    JpegJob job;
    JobCloser closer{job};
    if (const int16_t code = readHeader(job, f, request, scale); code != IMG_DONE)
        fail(code);
    // The whole-image buffers that libjpeg may need grow with the stored size.
    checkSize(job.cinfo.image_width, job.cinfo.image_height, 3);
    checkSize(job.cinfo.output_width, job.cinfo.output_height, 3);
    // A 4-bit request also gets 8-bit rows, since libjpeg writes one index per byte; only the
    // palette is smaller.
    out.allocate(int(job.cinfo.output_width), int(job.cinfo.output_height),
                 request.resolution == 24 ? 24 : 8, request.resolution == 8 ? 256 : 16);
    Progress progress(request.progress);
    progress.start();
    // Installed after the first question, so the monitor does not ask while the header is read.
    job.callback = request.progress;
    if (const int16_t code = readRows(job, out); code != IMG_DONE)
        fail(code);
}

} // namespace imglib
