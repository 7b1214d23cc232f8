// Files whose headers disagree with their data, the library's exports, and the
// replay of the fuzzers' findings.
#include "tests/imglib/ImageLibrary.h"
#include "tests/imglib/PictureGenerator.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <set>

using namespace picgen;
using imgtest::decode;
using imgtest::Decoded;

namespace {

// Low byte first, as BMP, PCX and GIF store their numbers. PNG stores them the other way round,
// see append32.
void set16(Bytes &b, size_t at, unsigned v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void set32(Bytes &b, size_t at, uint32_t v)
{
    set16(b, at, v & 0xFFFF);
    set16(b, at + 2, v >> 16);
}

// The top byte is widened to unsigned first, because shifting a value of 128 or more by 24 bits
// would not fit into an int.
uint32_t get32(const Bytes &b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; }

// Works on its own copy, so calls can be nested to change several fields of one file.
Bytes patched32(Bytes b, size_t at, uint32_t v)
{
    set32(b, at, v);
    return b;
}

// An 8-bit BMP whose pixel data is replaced by `data` (for hand-made RLE streams).
Bytes bmpWithData(const Indexed &image, BmpCompression compression, const Bytes &data)
{
    // The header and palette come from a regular file. Everything from the data offset on is cut
    // off and replaced, so the size fields still describe the old data.
    Bytes b = writeBmp(image, {40, 8, compression});
    b.resize(get32(b, bmp::kDataOffset));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Every pixel has index 0, so the first palette entry is the background wherever a stream writes
// nothing.
Indexed blank(int width, int height, std::vector<Rgb> palette)
{
    return Indexed{width, height, std::vector<uint8_t>(size_t(width) * height, 0), std::move(palette)};
}

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// One damaged file with the result it must give. The file is a function, so it is built only when
// its turn comes; a null check means that only the code matters.
struct Hostile {
    const char *what;
    Format format;
    std::function<Bytes()> file;
    int16_t code;
    std::function<void(const Image &)> pixels; // checked at 24 when the code is 1
};

std::vector<Hostile> hostileFiles()
{
    // Captured by copy below, because the functions in the table run after this one has returned.
    const Image small = noise(4, 4);
    std::vector<Hostile> table = {
        // BMP
        {"BMP 32767x32767 at 32 bits", Format::Bmp,
         [small] { return patched32(patched32(writeBmp(small, {40, 32}), bmp::kWidth, 32767), bmp::kHeight, 32767); },
         IMG_TOO_BIG, nullptr},
        {"BMP width 40000", Format::Bmp, [small] { return patched32(writeBmp(small, {40, 24}), bmp::kWidth, 40000); },
         IMG_TOO_BIG, nullptr},
        {"BMP height INT32_MIN", Format::Bmp,
         [small] { return patched32(writeBmp(small, {40, 24}), bmp::kHeight, uint32_t(INT32_MIN)); }, IMG_CORRUPT, nullptr},
        {"BMP data offset past the end", Format::Bmp,
         [small] { return patched32(writeBmp(small, {40, 24}), bmp::kDataOffset, 100000); }, IMG_CORRUPT, nullptr},
        {"BMP data shorter than stride x height", Format::Bmp,
         [small] {
             // A row of 4 pixels takes 12 bytes, so the picture needs 48 and one less must be
             // refused.
             Bytes b = writeBmp(small, {40, 24});
             b.pop_back();
             return b;
         },
         IMG_CORRUPT, nullptr},
        {"BMP 2-colour palette, index 200", Format::Bmp,
         [] {
             Indexed i = blank(3, 1, {kRed, kGreen});
             // The palette has two entries. Index 200 lies outside it and must come out black
             // without disturbing its neighbours.
             i.index = {1, 200, 0};
             return writeBmp(i, {40, 8});
         },
         IMG_DONE,
         [](const Image &im) {
             EXPECT_EQ(im.at(0, 0), kGreen);
             EXPECT_EQ(im.at(1, 0), kBlack);
             EXPECT_EQ(im.at(2, 0), kRed);
         }},
        {"BMP RLE8 run of 255 at the last column, delta below the last row", Format::Bmp,
         [] {
             // Bottom row: move to the last column, run 255 pixels of 1; next row:
             // two pixels of 2; then a delta far below the picture and a run there.
             return bmpWithData(blank(8, 2, {kBlack, kRed, kBlue}), BmpCompression::Rle8,
                                {0, 2, 7, 0, 255, 1, 0, 0, 2, 2, 0, 2, 0, 200, 5, 1, 0, 1});
         },
         IMG_DONE,
         [](const Image &im) {
             // BMP rows run from the bottom up, so the stream's first row is y = 1. Of its run of
             // 255 only the pixel at x = 7 fits; the rest must not wrap into the next row. The run
             // after the delta must leave no trace.
             for (int x = 0; x < 8; ++x) {
                 EXPECT_EQ(im.at(x, 1), x == 7 ? kRed : kBlack) << x;
                 EXPECT_EQ(im.at(x, 0), x < 2 ? kBlue : kBlack) << x;
             }
         }},
        {"BMP RLE8 absolute run past the row", Format::Bmp,
         [] { return bmpWithData(blank(2, 1, {kBlack, kRed}), BmpCompression::Rle8, {0, 4, 1, 1, 1, 1, 0, 1}); },
         IMG_DONE, [](const Image &im) { EXPECT_EQ(im.at(1, 0), kRed); }},
        {"BMP RLE without its end", Format::Bmp,
         [] { return bmpWithData(blank(4, 4, {kBlack, kRed}), BmpCompression::Rle8, {4, 1, 0, 0}); }, IMG_CORRUPT,
         nullptr},
        {"BMP top-down RLE", Format::Bmp,
         [] {
             Bytes b = bmpWithData(blank(4, 1, {kBlack, kRed}), BmpCompression::Rle8, {4, 1, 0, 1});
             // A negative height means rows from the top down, which BMP allows only without
             // compression. The stream itself is complete, so the sign alone makes the file
             // corrupt.
             set32(b, bmp::kHeight, uint32_t(-1));
             return b;
         },
         IMG_CORRUPT, nullptr},
        {"BMP RLE8 at 4 bits", Format::Bmp,
         [] {
             Bytes b = bmpWithData(blank(4, 1, {kBlack, kRed}), BmpCompression::Rle8, {4, 1, 0, 1});
             // RLE8 goes with 8 bits per pixel only.
             set16(b, bmp::kBits, 4);
             return b;
         },
         IMG_CORRUPT, nullptr},
        {"BMP header size 64", Format::Bmp, [small] { return patched32(writeBmp(small, {40, 24}), 14, 64); }, IMG_CORRUPT,
         nullptr},
        {"BMP 4 billion colours used", Format::Bmp,
         [] { return patched32(writeBmp(indexedNoise(4, 4, 16), {40, 8}), bmp::kColoursUsed, 0xFFFFFFFF); }, IMG_DONE,
         nullptr},
        // PCX
        {"PCX bytes per line too small", Format::Pcx,
         [] {
             Bytes b = writePcx(indexedNoise(10, 3, 256), {1, 8});
             // Ten pixels of 8 bits need 10 bytes in each line.
             set16(b, pcx::kBytesPerLine, 9);
             return b;
         },
         IMG_CORRUPT, nullptr},
        {"PCX xmax below xmin", Format::Pcx,
         [] {
             Bytes b = writePcx(indexedNoise(10, 3, 256), {1, 8, 3, 0});
             // Both limits are inclusive, so the width is xmax - xmin + 1; with an xmin of 3 this
             // gives 0.
             set16(b, pcx::kXmax, 2);
             return b;
         },
         IMG_CORRUPT, nullptr},
        {"PCX run past the last byte", Format::Pcx,
         [] {
             Image grey{10, 4, std::vector<Rgb>(40, Rgb{9, 9, 9})};
             Bytes b = writePcx(grey, {3, 8});
             b.resize(pcx::kHeaderSize);
             // A byte with its two top bits set is a count in the lower six, so 0xFF means 63. One
             // run spans several lines here, and the last 6 bytes have no place in the picture.
             b.insert(b.end(), {0xFF, 9, 0xFF, 9}); // 126 bytes of 9 for 120
             return b;
         },
         IMG_DONE,
         [](const Image &im) {
             for (const Rgb &p : im.pixels)
                 EXPECT_EQ(p, (Rgb{9, 9, 9}));
         }},
        {"PCX run past the end of the data", Format::Pcx,
         [] {
             Bytes b = writePcx(Image{10, 4, std::vector<Rgb>(40)}, {3, 8});
             b.resize(pcx::kHeaderSize);
             // A count with no value byte after it.
             b.push_back(0xFF);
             return b;
         },
         IMG_CORRUPT, nullptr},
        {"PCX 256 colours without the palette mark", Format::Pcx,
         [] {
             Bytes b = writePcx(indexedNoise(10, 3, 256), {1, 8});
             // The palette is the last 768 bytes of the file, 256 entries of three, and the mark
             // stands right before it.
             b[b.size() - 769] = 0;
             return b;
         },
         IMG_CORRUPT, nullptr},
        {"PCX 2 planes of 8 bits", Format::Pcx,
         [] {
             Bytes b = writePcx(noise(4, 4), {3, 8});
             // Byte 65 of the header holds the number of planes.
             b[65] = 2;
             return b;
         },
         IMG_CORRUPT, nullptr},
        // GIF
        {"GIF 100x100 frame at (60,60) on a 100x100 screen", Format::Gif,
         [] {
             // Only the frame's first 40 columns and rows lie on the screen. Its pixels use
             // indexes 1 to 3 and leave black to the background, so a pixel from outside the frame
             // can be told from one inside.
             Indexed frame = blank(100, 100, {kBlack, kRed, kGreen, kBlue});
             for (int y = 0; y < 100; ++y)
                 for (int x = 0; x < 100; ++x)
                     frame.index[size_t(y) * 100 + x] = uint8_t(1 + (x + y) % 3);
             GifFrame f{frame, 60, 60};
             return writeGif({f}, {100, 100, true});
         },
         IMG_DONE,
         [](const Image &im) {
             ASSERT_EQ(im.width, 100);
             ASSERT_EQ(im.height, 100);
             const Rgb colours[] = {kRed, kGreen, kBlue};
             EXPECT_EQ(im.at(59, 59), kBlack);
             EXPECT_EQ(im.at(60, 60), kRed);
             // Screen position (99, 99) is (39, 39) in the frame. A clipped row that ran on into
             // the next would shift the diagonal stripes and change the colour.
             EXPECT_EQ(im.at(99, 99), colours[(39 + 39) % 3]);
             EXPECT_EQ(im.at(99, 60), colours[39 % 3]);
         }},
        {"GIF with a zero screen", Format::Gif,
         [] { return writeGif({{indexedNoise(5, 3, 4), 2, 2}}, {0, 0}); }, IMG_DONE,
         [](const Image &im) { EXPECT_EQ(im.width * 10 + im.height, 53); }},
        {"GIF 30000x30000 screen", Format::Gif, [] { return writeGif({{indexedNoise(5, 3, 4)}}, {30000, 30000}); },
         IMG_TOO_BIG, nullptr},
        {"GIF code size 12", Format::Gif,
         [] {
             size_t at = 0;
             Bytes b = writeGif({{indexedNoise(5, 3, 4)}}, {}, &at);
             // LZW codes start one bit wider than this size and may have 12 bits at most, so 12
             // would ask for 13.
             b[at] = 12;
             return b;
         },
         IMG_CORRUPT, nullptr},
        {"GIF index 7 with a 4-entry map", Format::Gif,
         [] {
             // The picture is written with eight colours so that index 7 can be encoded, and the
             // map is cut to four afterwards. Indexes 7 and 5 then have no entry and give black,
             // while 3 is still white.
             Indexed i = blank(3, 1, {kRed, kGreen, kBlue, kWhite, kRed, kRed, kRed, kRed});
             i.index = {7, 3, 5};
             return shrinkGifGlobalMap(writeGif({{i}}, {}), 4);
         },
         IMG_DONE,
         [](const Image &im) {
             EXPECT_EQ(im.at(0, 0), kBlack);
             EXPECT_EQ(im.at(1, 0), kWhite);
             EXPECT_EQ(im.at(2, 0), kBlack);
         }},
        {"GIF without an image", Format::Gif,
         [] {
             Bytes b = writeGif({{indexedNoise(5, 3, 4)}}, {});
             // Keeps the 13 bytes of signature and screen descriptor and the map of 4 x 3 bytes;
             // the byte added next is the trailer.
             b.resize(13 + 12);
             b.push_back(0x3B);
             return b;
         },
         IMG_CORRUPT, nullptr},
        // PNG and JPEG
        {"PNG 40000 wide", Format::Png,
         [] {
             Bytes b = writePng(noise(4, 4), {});
             // The width in IHDR, high byte first: 0x9C40 is 40000. The chunk's checksum is not
             // renewed, yet the expected answer is that the picture is too big.
             b[16] = 0, b[17] = 0, b[18] = 0x9C, b[19] = 0x40;
             return b;
         },
         IMG_TOO_BIG, nullptr},
        {"PNG with a broken checksum", Format::Png,
         [] {
             Bytes b = writePng(noise(4, 4), {});
             // The first byte of IHDR's checksum: 8 bytes of signature, 4 of length, 4 of type and
             // 13 of data come before it.
             b[29] ^= 1;
             return b;
         },
         IMG_CORRUPT, nullptr},
        {"JPEG in CMYK", Format::Jpeg, [] { return writeJpeg(noise(16, 16), {90, false, false, false, true}); },
         IMG_CORRUPT, nullptr},
        {"JPEG of more than 500 scans", Format::Jpeg,
         [] { return writeJpeg(gradient(16, 16), {90, false, false, false, false, true}); }, IMG_TOO_BIG, nullptr},
    };
    return table;
}

TEST(Hostile, EachFileGivesItsCodeOrPixels)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("hostile").toStdString();
    for (const Hostile &h : hostileFiles()) {
        SCOPED_TRACE(h.what);
        ASSERT_TRUE(save(path, h.file()));
        // A file must give the same code at each resolution, so the checks cannot depend on the
        // conversion that follows decoding.
        for (int resolution : {24, 8, 4}) {
            const Decoded d = decode(h.format, path, resolution, 2);
            ASSERT_EQ(d.code, h.code) << "at " << resolution;
            // A failed call must hand out neither a bitmap nor a palette.
            if (d.code != IMG_DONE) {
                EXPECT_EQ(d.bitmap, nullptr);
                EXPECT_EQ(d.palette, nullptr);
                continue;
            }
            // Below 24 bits the pixels are indexes, and each must have an entry in the palette
            // returned with it.
            if (resolution != 24) {
                for (int y = 0; y < d.bitmap->height; ++y)
                    for (int x = 0; x < d.bitmap->width; ++x)
                        ASSERT_LT(d.row(y)[x], d.palette->count);
            }
            if (resolution == 24 && h.pixels)
                h.pixels(d.image());
        }
        // The file's information may be readable although its pixels are not, so IMG_DONE is
        // accepted for files that fail above; IMG_TOO_BIG is not.
        const int16_t info = imgtest::fileInfo(path).code;
        EXPECT_TRUE(info == IMG_DONE || info == IMG_CORRUPT) << info;
    }
}

// The highest resident size the process has had so far, in kilobytes on Linux. It does not fall
// when memory is freed, so a difference between two calls shows only growth past the earlier peak.
long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

uint32_t pngCrc(const uint8_t *data, size_t size)
{
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// High byte first, as PNG wants it.
void append32(Bytes &b, uint32_t v) { b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}); }

// A PNG with one more chunk between its header and its image data.
Bytes pngWithChunk(const char *type, const Bytes &data)
{
    Bytes chunk;
    append32(chunk, uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, hence the 4 bytes skipped. It
    // is computed before append32 makes the chunk grow.
    append32(chunk, pngCrc(chunk.data() + 4, chunk.size() - 4));
    Bytes b = writePng(noise(4, 4), {});
    // The signature has 8 bytes and IHDR 25: length, type, 13 bytes of data and checksum.
    b.insert(b.begin() + 33, chunk.begin(), chunk.end()); // behind the signature and IHDR
    return b;
}

// A 44-byte file whose text, compressed text or colour profile chunk declares
// almost 2 GiB: refused before anything of that size is allocated.
TEST(Hostile, PngChunksOfHugeDeclaredLengthAreRefusedCheaply)
{
    const long before = peakMemoryKb();
    for (const char *name : {"text-chunk-of-2gib", "ztxt-chunk-of-2gib", "iccp-chunk-of-2gib"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(LUNET_SOURCE_DIR "/fuzz/regressions/png/") + name;
        for (int resolution : {24, 8, 4}) {
            const Decoded d = decode(Format::Png, path, resolution, 0);
            // Either code will do; what counts is that the file is refused.
            EXPECT_TRUE(d.code == IMG_CORRUPT || d.code == IMG_TOO_BIG) << d.code;
        }
    }
    // The limit is 64 MiB, far below the declared length, so an allocation of that size that was
    // really touched would show.
    EXPECT_LT(peakMemoryKb() - before, 64 * 1024);
}

TEST(Hostile, PngChunksBeforeTheImageData)
{
    struct Case {
        const char *what;
        Bytes file;
        int16_t code;
    };
    const std::vector<Case> cases = {
        {"a short text chunk", pngWithChunk("tEXt", {'k', 0, 'v'}), IMG_DONE},
        {"an unknown private chunk", pngWithChunk("prVt", Bytes(100, 7)), IMG_DONE},
        {"a 9 MB text chunk", pngWithChunk("tEXt", Bytes(9000000, 'a')), IMG_TOO_BIG},
        {"a chunk longer than the file",
         [] {
             Bytes b = pngWithChunk("tEXt", {'k', 0, 'v'});
             // The length starts at byte 33 with its high byte, so byte 34 counts in units of
             // 65536, and 0x40 of them are 4 MiB. The checksum does not cover the length and still
             // matches.
             b[34] = 0x40; // the declared length grows by 4 MiB
             return b;
         }(),
         IMG_CORRUPT},
    };
    QTemporaryDir dir;
    const std::string path = dir.filePath("chunk.png").toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(save(path, c.file));
        EXPECT_EQ(decode(Format::Png, path, 24, 0).code, c.code);
    }
}

TEST(Exports, OnlyTheSixEntryPoints)
{
    FILE *nm = popen("nm -D --defined-only " LUNET_BIN_DIR "/libimglib30.so", "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> defined;
    char line[512];
    while (fgets(line, sizeof line, nm)) {
        char type = 0;
        char name[400] = {};
        // The address is skipped and not counted, so a full line gives 2 conversions.
        if (sscanf(line, "%*s %c %399s", &type, name) == 2 && type != 'A') // 'A': version nodes
            defined.insert(name);
    }
    // A failed run of nm must not pass for a library with few symbols.
    ASSERT_EQ(pclose(nm), 0);
    const std::set<std::string> six = {"READGIFFILE", "READBMPFILE", "READPCXFILE",
                                       "READJPGFILE", "READPNGFILE", "FILEINFO"};
    // Comparing whole sets finds a missing entry point as well as a symbol exported by accident.
    EXPECT_EQ(defined, six);
}

// Every finding the fuzzers ever made goes through every decoder at each
// resolution and through FILEINFO; none may crash, and failures leave nothing.
TEST(FuzzRegressions, ReplayThroughEveryDecoder)
{
    QDirIterator it(LUNET_SOURCE_DIR "/fuzz/regressions", QDir::Files, QDirIterator::Subdirectories);
    int replayed = 0;
    while (it.hasNext()) {
        const std::string path = it.next().toStdString();
        SCOPED_TRACE(path);
        // The format is not chosen by the file: every file goes to all five decoders at three
        // resolutions, 15 calls, so most of them see data of a foreign format.
        for (Format format : {Format::Bmp, Format::Gif, Format::Pcx, Format::Png, Format::Jpeg})
            for (auto [resolution, dither] : {std::pair{24, 0}, {8, 1}, {4, 2}}) {
                const Decoded d = decode(format, path, resolution, dither);
                // Relies on IMG_TOO_BIG being the lowest code and IMG_DONE the highest.
                EXPECT_TRUE(d.code >= IMG_TOO_BIG && d.code <= IMG_DONE) << d.code;
                if (d.code != IMG_DONE) {
                    EXPECT_TRUE(!d.bitmap && !d.palette);
                }
            }
        // The result is not checked; the call only has to return.
        imgtest::fileInfo(path);
        ++replayed;
    }
    RecordProperty("replayed", replayed);
}

} // namespace
