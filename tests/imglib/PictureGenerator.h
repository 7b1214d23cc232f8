// Writes every picture that the image library's tests, fuzzers and benchmark
// use: BMP and PCX by a small writer of their own, GIF, PNG and JPEG through
// the libraries' encoders. Plain C++, so the fuzz seed writer needs no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

using Bytes = std::vector<uint8_t>;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb &) const = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels; // top row first
    Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

struct Indexed {
    int width = 0, height = 0;
    std::vector<uint8_t> index; // top row first
    std::vector<Rgb> palette;
    uint8_t at(int x, int y) const { return index[size_t(y) * width + x]; }
    Image toRgb() const; // an index past the palette is black
};

// A busy picture whose neighbouring pixels differ: catches a wrong stride or order.
Image noise(int width, int height, unsigned seed = 1);
// A smooth picture, for the lossy JPEG.
Image gradient(int width, int height);
// Indexes 0..colours-1 in a busy order, over a palette of distinct colours.
Indexed indexedNoise(int width, int height, int colours, unsigned seed = 1);
// The picture as a bit-field reader gives it back: each channel cut to its bits
// and scaled back to 0..255.
Image cutToBits(const Image &image, int redBits, int greenBits, int blueBits);

enum class BmpCompression { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };
struct BmpOptions {
    int headerSize = 40; // 12, 40, 52, 56, 108 or 124
    int bits = 24;
    BmpCompression compression = BmpCompression::Rgb;
    bool topDown = false;
    uint32_t masks[3] = {0, 0, 0}; // bit fields
};
Bytes writeBmp(const Image &image, const BmpOptions &options);   // 16, 24, 32 bits
Bytes writeBmp(const Indexed &image, const BmpOptions &options); // 1, 4, 8 bits
// Byte offsets of header fields, for hostile variants.
namespace bmp {
constexpr size_t kDataOffset = 10, kWidth = 18, kHeight = 22, kBits = 28, kColoursUsed = 46;
}

struct PcxOptions {
    int planes = 1;
    int bits = 8;
    int xmin = 0, ymin = 0; // the window's corner; the window is inclusive
    int extraLineBytes = 0; // padding after each plane's bytes
    bool runsCrossLines = false; // encode the whole picture as one stream
};
Bytes writePcx(const Indexed &image, const PcxOptions &options); // 1x1, 1x4, 8x1
Bytes writePcx(const Image &image, const PcxOptions &options);   // 8x3
namespace pcx {
constexpr size_t kXmin = 4, kXmax = 8, kBytesPerLine = 66, kHeaderSize = 128;
}

struct GifFrame {
    Indexed image;
    int left = 0, top = 0;
    bool localMap = false;
};
struct GifOptions {
    int screenWidth = 0, screenHeight = 0; // 0: the first frame's size
    bool interlaced = false;
    int transparentIndex = -1;
    int background = 0;
};
// The first frame's palette is the global map unless it has its own.
Bytes writeGif(const std::vector<GifFrame> &frames, const GifOptions &options,
               size_t *firstCodeSizeAt = nullptr);
// Cuts the global colour map to `entries` (a power of two) without touching the pixels.
Bytes shrinkGifGlobalMap(const Bytes &gif, int entries);

enum class PngColour { Grey, GreyAlpha, Rgb, RgbAlpha, Palette };
struct PngOptions {
    PngColour colour = PngColour::Rgb;
    int depth = 8; // 16 for grey and RGB; 1, 2, 4, 8 for palette
    bool interlaced = false;
};
Bytes writePng(const Image &image, const PngOptions &options); // grey takes the red channel
Bytes writePng(const Indexed &image, const PngOptions &options);

struct JpegOptions {
    int quality = 100;
    bool subsampled = false; // 4:2:0 instead of 4:4:4
    bool progressive = false;
    bool grey = false;
    bool cmyk = false;
    bool scanFlood = false; // a valid progressive script of more than 500 scans
};
Bytes writeJpeg(const Image &image, const JpegOptions &options);

enum class Format { Bmp, Gif, Pcx, Png, Jpeg };

// A small picture of one variant and what a reader at 24 bits gives back.
struct Fixture {
    std::string name; // a file name with the format's extension
    Format format;
    Bytes bytes;
    Image expected;
    int tolerance = 0;    // per channel
    int fileBits = 0;     // as FILEINFO reports it
    bool ownPalette = false; // a palette file of at most 256 colours
    std::vector<Rgb> palette;
};
std::vector<Fixture> fixtures();

bool save(const std::string &path, const Bytes &bytes);

} // namespace picgen
