// Every variant the decoders read, at each resolution, against the pixels the
// generator wrote.
#include "tests/imglib/ImageLibrary.h"
#include "tests/imglib/PictureGenerator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace picgen {
// googletest finds this by argument-dependent lookup, so it has to sit in Fixture's own namespace.
// A failing parameter is then shown by its name instead of as a dump of the object.
void PrintTo(const Fixture &f, std::ostream *os) { *os << f.name; }
} // namespace picgen

using namespace picgen;
using imgtest::decode;
using imgtest::Decoded;

namespace {

// googletest builds a new object for each test and parameter, so no two cases share a directory or
// a file.
class Fixtures : public ::testing::TestWithParam<Fixture> {
protected:
    // The check is EXPECT because the ASSERT macros return without a value and so can't be used in
    // a function that returns a string. After a failed save the test goes on with the path.
    std::string write(const Fixture &f)
    {
        const std::string path = dir.filePath(QString::fromStdString(f.name)).toStdString();
        EXPECT_TRUE(save(path, f.bytes));
        return path;
    }
    // The directory and its files are removed when the test object is destroyed, so paths from
    // write() are good only within one test.
    QTemporaryDir dir;
};

// Largest per-channel difference, or -1 when the sizes differ.
int difference(const Image &a, const Image &b)
{
    // The loop below indexes b by the length of a, so unequal sizes have to leave here.
    if (a.width != b.width || a.height != b.height)
        return -1;
    int most = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        // The channels are promoted to int before the subtraction, so 10 - 250 is -240 and counts
        // as 240 instead of wrapping round.
        most = std::max({most, std::abs(a.pixels[i].r - b.pixels[i].r), std::abs(a.pixels[i].g - b.pixels[i].g),
                         std::abs(a.pixels[i].b - b.pixels[i].b)});
    }
    return most;
}

// Shared by the tests at 8 and at 4, where `most` is 256 or 16. A failed ASSERT leaves only this
// helper; the calling test carries on.
void expectIndexesInPalette(const Decoded &d, int most)
{
    // Holds at resolution 4 too: the bitmap still has one byte per pixel, and only the palette is
    // smaller.
    ASSERT_EQ(d.bitmap->bits, 8);
    ASSERT_NE(d.palette, nullptr);
    EXPECT_GE(d.palette->count, 1);
    EXPECT_LE(d.palette->count, most);
    // ASSERT ends the scan at the first bad pixel, so a broken picture gives one message and not
    // one per pixel.
    for (int y = 0; y < d.bitmap->height; ++y)
        for (int x = 0; x < d.bitmap->width; ++x)
            ASSERT_LT(d.row(y)[x], d.palette->count) << "at " << x << "," << y;
}

// googletest accepts only letters, digits and underscores here, so "gif_plain.gif" becomes
// "gif_plain_gif". Names must stay unique after the replacement, so two fixtures may not differ in
// punctuation alone.
std::string nameOf(const ::testing::TestParamInfo<Fixture> &info)
{
    std::string n = info.param.name;
    // isalnum is undefined for negative values other than EOF, and plain char may be signed, hence
    // the cast.
    for (char &c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

TEST_P(Fixtures, At24GivesThePixelsWritten)
{
    const Fixture &f = GetParam();
    const Decoded d = decode(f.format, write(f), 24, 0);
    // The code is asserted before the bitmap is touched, because a failed decode leaves no bitmap
    // to look at.
    ASSERT_EQ(d.code, IMG_DONE);
    EXPECT_EQ(d.palette, nullptr);
    EXPECT_EQ(d.bitmap->bits, 24);
    // Rows are padded to a multiple of four bytes: a picture 3 pixels wide has 9 bytes of colour,
    // so its stride is at least 12.
    EXPECT_EQ(d.bitmap->stride % 4, 0);
    EXPECT_GE(d.bitmap->stride, 3 * d.bitmap->width);
    // A size mismatch comes back as -1, which would pass the tolerance check, so the lower bound
    // is tested on its own.
    const int diff = difference(d.image(), f.expected);
    EXPECT_GE(diff, 0) << "size differs";
    EXPECT_LE(diff, f.tolerance);
}

TEST_P(Fixtures, At8And4EveryIndexIsInItsPalette)
{
    const Fixture &f = GetParam();
    const std::string path = write(f);
    // The file is written once and decoded six times: three dither modes, each at 8 and at 4.
    for (int dither : {0, 1, 2}) {
        SCOPED_TRACE(dither);
        const Decoded at8 = decode(f.format, path, 8, dither);
        ASSERT_EQ(at8.code, IMG_DONE);
        expectIndexesInPalette(at8, 256);
        const Decoded at4 = decode(f.format, path, 4, dither);
        ASSERT_EQ(at4.code, IMG_DONE);
        expectIndexesInPalette(at4, 16);
        EXPECT_EQ(at4.bitmap->width, f.expected.width);
        EXPECT_EQ(at4.bitmap->stride % 4, 0);
    }
}

// A suite of its own, so that it can be instantiated with fewer fixtures. It inherits write() and
// the directory, but not the tests defined on Fixtures.
class PaletteFixtures : public Fixtures {};

TEST_P(PaletteFixtures, KeepTheirPaletteAt8)
{
    const Fixture &f = GetParam();
    const Decoded d = decode(f.format, write(f), 8, 1);
    ASSERT_EQ(d.code, IMG_DONE);
    // The count must match exactly: the decoder may neither pad the file's palette to 256 nor drop
    // entries. This is an ASSERT because the loop below reads that many entries.
    ASSERT_EQ(d.palette->count, int(f.palette.size()));
    // Entry i must still be entry i, so a reordered palette fails even if the picture looks the
    // same. The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    for (size_t i = 0; i < f.palette.size(); ++i)
        EXPECT_EQ((Rgb{d.palette->rgb[i][0], d.palette->rgb[i][1], d.palette->rgb[i][2]}), f.palette[i]) << i;
    EXPECT_EQ(difference(d.image(), f.expected), 0);
    // With 16 entries or fewer nothing has to be approximated, so even dither mode 2 must leave
    // each pixel exact.
    if (f.palette.size() <= 16) {
        const Decoded at4 = decode(f.format, write(f), 4, 2);
        EXPECT_EQ(difference(at4.image(), f.expected), 0) << "a 16-colour palette fits at 4";
    }
}

TEST_P(Fixtures, FileInfoReadsTheHeader)
{
    const Fixture &f = GetParam();
    const imgtest::FileInfo i = imgtest::fileInfo(write(f));
    ASSERT_EQ(i.code, IMG_DONE);
    EXPECT_EQ(i.width, f.expected.width);
    EXPECT_EQ(i.height, f.expected.height);
    // This is the depth stored in the file, not a resolution asked of a decoder.
    EXPECT_EQ(i.bits, f.fileBits);
    // Indexed by the numeric value of Format, so the order here must follow that enum's
    // enumerators.
    const int formats[] = {IMG_FMT_BMP, IMG_FMT_GIF, IMG_FMT_PCX, IMG_FMT_PNG, IMG_FMT_JPG};
    EXPECT_EQ(i.format, formats[int(f.format)]);
}

// Truncation at any offset gives "corrupt" or a whole image, never a read past the data.
TEST_P(Fixtures, EveryPrefixIsRefusedOrWhole)
{
    const Fixture &f = GetParam();
    const std::string path = dir.filePath("prefix").toStdString();
    // Starts with an empty file and ends one byte short of the full one. Each prefix overwrites
    // the last under the same path.
    for (size_t n = 0; n < f.bytes.size(); ++n) {
        ASSERT_TRUE(save(path, Bytes(f.bytes.begin(), f.bytes.begin() + std::ptrdiff_t(n))));
        for (int resolution : {24, 4}) {
            const Decoded d = decode(f.format, path, resolution, 2);
            // Success is allowed because a decoder may already have all it needs before the final
            // bytes. No other code is accepted, so a short file may not be called unreadable or
            // too big.
            ASSERT_TRUE(d.code == IMG_CORRUPT || d.code == IMG_DONE) << n << " bytes: " << d.code;
            if (d.code == IMG_DONE) {
                ASSERT_EQ(d.bitmap->width, f.expected.width) << n;
                ASSERT_EQ(d.bitmap->height, f.expected.height) << n;
            } else {
                // A refusal hands nothing back, so the caller has nothing to free.
                ASSERT_EQ(d.bitmap, nullptr);
                ASSERT_EQ(d.palette, nullptr);
            }
        }
        const int16_t info = imgtest::fileInfo(path).code;
        ASSERT_TRUE(info == IMG_CORRUPT || info == IMG_DONE) << n;
    }
}

// Keeps the fixtures marked ownPalette, as KeepTheirPaletteAt8 compares against Fixture::palette.
std::vector<Fixture> paletteFixtures()
{
    std::vector<Fixture> some;
    for (Fixture &f : fixtures())
        if (f.ownPalette)
            some.push_back(std::move(f));
    return some;
}

INSTANTIATE_TEST_SUITE_P(Generated, Fixtures, ::testing::ValuesIn(fixtures()), nameOf);
INSTANTIATE_TEST_SUITE_P(Generated, PaletteFixtures, ::testing::ValuesIn(paletteFixtures()), nameOf);

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. An unknown name throws, so a misspelt fixture can't go unnoticed.
const Fixture &fixture(const std::string &name)
{
    static const std::vector<Fixture> all = fixtures();
    for (const Fixture &f : all)
        if (f.name == name)
            return f;
    throw std::runtime_error("no fixture " + name);
}

// The counterpart of Fixtures for tests without a parameter. Here write() takes the file name
// apart from the bytes, so a file can carry a misleading extension.
class Decoding : public ::testing::Test {
protected:
    std::string write(const std::string &name, const Bytes &bytes)
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(save(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(Decoding, AnInterlacedFileEqualsItsTwin)
{
    const std::pair<const char *, const char *> twins[] = {{"gif_plain.gif", "gif_interlaced.gif"},
                                                           {"png_rgb.png", "png_rgb_interlaced.png"}};
    for (const auto &[plainName, interlacedName] : twins) {
        const Fixture &plain = fixture(plainName), &interlaced = fixture(interlacedName);
        // Dither mode 2 is used at each depth, so the result may not depend on the order in which
        // an interlaced file delivers its rows.
        for (int resolution : {24, 8, 4}) {
            const Decoded a = decode(plain.format, write(plain.name, plain.bytes), resolution, 2);
            const Decoded b = decode(interlaced.format, write(interlaced.name, interlaced.bytes), resolution, 2);
            ASSERT_EQ(a.code, IMG_DONE);
            ASSERT_EQ(b.code, IMG_DONE);
            const size_t size = size_t(a.bitmap->stride) * a.bitmap->height;
            // The size comes from the first bitmap alone, so the strides have to agree before
            // memcmp reads the second. The comparison covers row padding as well, so the padding
            // bytes must match too.
            ASSERT_EQ(a.bitmap->stride, b.bitmap->stride);
            EXPECT_EQ(memcmp(a.bitmap->rows, b.bitmap->rows, size), 0) << interlacedName << " at " << resolution;
        }
    }
}

TEST_F(Decoding, AnAnimatedGifGivesItsFirstFrame)
{
    const Fixture &f = fixture("gif_animated.gif");
    const Decoded d = decode(f.format, write(f.name, f.bytes), 24, 0);
    ASSERT_EQ(d.code, IMG_DONE);
    EXPECT_EQ(difference(d.image(), f.expected), 0);
}

// FILEINFO goes by the content and ignores the extension, while the GIF decoder refuses the same
// bytes instead of passing them on.
TEST_F(Decoding, APngNamedGifIsReportedAsPng)
{
    const Fixture &f = fixture("png_rgb.png");
    const imgtest::FileInfo i = imgtest::fileInfo(write("picture.gif", f.bytes));
    EXPECT_EQ(i.code, IMG_DONE);
    EXPECT_EQ(i.format, IMG_FMT_PNG);
    EXPECT_EQ(decode(Format::Gif, write("picture.gif", f.bytes), 24, 0).code, IMG_CORRUPT);
}

// Truecolour at 8 goes to the 6x6x6 cube, at 4 to the 16 VGA colours.
TEST_F(Decoding, TruecolourUsesTheFixedPalettes)
{
    const std::string path = write("noise.bmp", writeBmp(noise(9, 9), {}));
    const Decoded at8 = decode(Format::Bmp, path, 8, 0);
    ASSERT_EQ(at8.code, IMG_DONE);
    ASSERT_EQ(at8.palette->count, 216);
    // Entry 36r + 6g + b holds levels 51 apart, so level 5 is 255. The eight corners fix the order
    // of the channels, since swapping two would move red, green or blue.
    for (int r : {0, 5})
        for (int g : {0, 5})
            for (int b : {0, 5}) {
                const uint8_t *c = at8.palette->rgb[36 * r + 6 * g + b];
                EXPECT_EQ((Rgb{c[0], c[1], c[2]}), (Rgb{uint8_t(51 * r), uint8_t(51 * g), uint8_t(51 * b)}));
            }
    // An entry inside the cube checks the spacing: 72 + 18 + 4 = 94 must be (102, 153, 204).
    const uint8_t *inner = at8.palette->rgb[36 * 2 + 6 * 3 + 4];
    EXPECT_EQ((Rgb{inner[0], inner[1], inner[2]}), (Rgb{102, 153, 204}));
    const Decoded at4 = decode(Format::Bmp, path, 4, 0);
    ASSERT_EQ(at4.palette->count, 16);
    // These two entries pin the order of the 16 colours: 7 is the lighter grey and 12 is blue.
    EXPECT_EQ((Rgb{at4.palette->rgb[7][0], at4.palette->rgb[7][1], at4.palette->rgb[7][2]}), (Rgb{192, 192, 192}));
    EXPECT_EQ((Rgb{at4.palette->rgb[12][0], at4.palette->rgb[12][1], at4.palette->rgb[12][2]}), (Rgb{0, 0, 255}));
}

// A flat grey between two cube levels: nearest gives one level, the dithers
// mix levels so that the mean stays near the grey.
TEST_F(Decoding, DitherModesKeepTheMeanColour)
{
    Image flat{32, 32, std::vector<Rgb>(32 * 32, Rgb{90, 90, 90})};
    const std::string path = write("flat.png", writePng(flat, {}));
    struct Case {
        int resolution, dither;
        double low, high;
    };
    // 90 lies 39 above 51 and 12 below 102, so nearest gives 102 at 8. At 4 the nearest grey is
    // 128, 38 away. A mix of 51 and 102 averages 90 when about 783 of the 1024 pixels take the
    // higher level.
    const Case cases[] = {{8, 0, 102, 102}, {8, 1, 86, 94}, {8, 2, 88, 92}, {4, 0, 128, 128}, {4, 2, 85, 95}};
    for (const Case &c : cases) {
        const Decoded d = decode(Format::Png, path, c.resolution, c.dither);
        ASSERT_EQ(d.code, IMG_DONE);
        double sum = 0;
        // The source is grey, so green alone stands for the picture's level.
        for (const Rgb &p : d.image().pixels)
            sum += p.g;
        const double mean = sum / (32 * 32);
        EXPECT_GE(mean, c.low) << c.resolution << "/" << c.dither;
        EXPECT_LE(mean, c.high) << c.resolution << "/" << c.dither;
    }
}

// libjpeg-turbo's quantiser picks the palette; dithered or not, the picture's
// mean colour survives.
TEST_F(Decoding, JpegQuantisesThroughItsOwnPalette)
{
    const std::string path = write("photo.jpg", writeJpeg(gradient(64, 48), {}));
    // The pointer to member lets one lambda average whichever channel it is given.
    auto mean = [](const Image &image, uint8_t Rgb::*channel) {
        double sum = 0;
        for (const Rgb &p : image.pixels)
            sum += p.*channel;
        return sum / double(image.pixels.size());
    };
    // The reference is the same file decoded at 24, not the gradient, so JPEG's own loss doesn't
    // count against the quantiser.
    const Decoded full = decode(Format::Jpeg, path, 24, 0);
    ASSERT_EQ(full.code, IMG_DONE);
    for (int dither : {0, 1, 2}) {
        const Decoded d = decode(Format::Jpeg, path, 4, dither);
        ASSERT_EQ(d.code, IMG_DONE) << dither;
        expectIndexesInPalette(d, 16);
        for (auto channel : {&Rgb::r, &Rgb::g, &Rgb::b})
            EXPECT_NEAR(mean(d.image(), channel), mean(full.image(), channel), 12) << "dither " << dither;
    }
}

// The callback runs before the first row and at least every 64 rows; 0 stops.
int16_t calls = 0;
// The number of the call that returns 0, counted from 1; 0 lets the decode finish. The callback
// takes no arguments, so both counters are globals and must be set before each decode.
int16_t stopAt = 0;
int16_t countingCallback()
{
    ++calls;
    return stopAt && calls >= stopAt ? 0 : 1;
}

TEST_F(Decoding, TheCallbackRunsEvery64RowsAndCanStop)
{
    const Image tall = gradient(8, 300);
    Indexed tallIndexed = indexedNoise(8, 300, 16);
    const std::pair<Format, Bytes> files[] = {
        {Format::Bmp, writeBmp(tall, {})},
        {Format::Bmp, writeBmp(tallIndexed, {40, 4, BmpCompression::Rle4})},
        {Format::Pcx, writePcx(tall, {3, 8})},
        {Format::Gif, writeGif({{tallIndexed}}, {0, 0, true})},
        {Format::Png, writePng(tall, {PngColour::Rgb, 8, true})},
        {Format::Jpeg, writeJpeg(tall, {90, false, true})},
    };
    for (const auto &[format, bytes] : files) {
        const std::string path = write("tall", bytes);
        calls = 0;
        stopAt = 0;
        const Decoded whole = decode(format, path, 24, 0, countingCallback);
        ASSERT_EQ(whole.code, IMG_DONE);
        // 300 rows need at least 1 + 4 = 5 calls, for example before rows 0, 64, 128, 192 and 256.
        // More calls are allowed.
        EXPECT_GE(calls, 1 + 300 / 64) << int(format);
        // 1 stops before any row is decoded, 3 stops in the middle of the work. Both are below the
        // five calls guaranteed above, so the stop is always reached.
        for (int16_t stop : {1, 3}) {
            calls = 0;
            stopAt = stop;
            const Decoded stopped = decode(format, path, 8, 2, countingCallback);
            EXPECT_EQ(stopped.code, IMG_STOPPED) << int(format);
            EXPECT_EQ(stopped.bitmap, nullptr);
            EXPECT_EQ(stopped.palette, nullptr);
            // An exact count: a decoder must return after the 0 without asking again.
            EXPECT_EQ(calls, stop) << "no call after the stop";
        }
    }
}

TEST_F(Decoding, UnreadableFilesAndArguments)
{
    const std::string missing = dir.filePath("missing.bmp").toStdString();
    EXPECT_EQ(decode(Format::Bmp, missing, 24, 0).code, IMG_UNREADABLE);
    // A directory exists but can't be read as a file, so it counts as unreadable. The empty file
    // below can be opened, so it is corrupt instead.
    EXPECT_EQ(decode(Format::Png, dir.path().toStdString(), 24, 0).code, IMG_UNREADABLE);
    EXPECT_EQ(decode(Format::Jpeg, write("empty.jpg", {}), 24, 0).code, IMG_CORRUPT);
    EXPECT_EQ(imgtest::fileInfo(missing).code, IMG_UNREADABLE);
    EXPECT_EQ(imgtest::fileInfo(write("text.bmp", {'h', 'e', 'l', 'l', 'o'})).code, IMG_CORRUPT);
    // A non-null start value shows that the library clears the output pointer itself, even when it
    // fails on a null path.
    ImgBitmap *bitmap = reinterpret_cast<ImgBitmap *>(1);
    EXPECT_EQ(imgtest::library().bmp(nullptr, 24, 0, &bitmap, nullptr, nullptr, 0), IMG_UNREADABLE);
    EXPECT_EQ(bitmap, nullptr);
}

TEST_F(Decoding, JpegScaleDividesTheSize)
{
    const std::string path = write("photo.jpg", writeJpeg(gradient(64, 48), {}));
    for (auto [scale, width] : {std::pair{1, 64}, {2, 32}, {4, 16}, {8, 8}}) {
        ImgBitmap *bitmap = nullptr;
        ImgPalette *palette = nullptr;
        // Calls the library directly, since the scale has no place among the arguments passed to
        // decode() here. The width is 64 divided by the scale.
        ASSERT_EQ(imgtest::library().jpg(path.c_str(), 24, int16_t(scale), 0, &bitmap, &palette, nullptr, 0), IMG_DONE);
        EXPECT_EQ(bitmap->width, width);
        // The bitmap belongs to the caller, who releases it with free().
        free(bitmap);
    }
}

} // namespace
