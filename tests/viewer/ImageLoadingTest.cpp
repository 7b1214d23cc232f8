/*
 * Checks how pictures are loaded, mostly through a recording library whose readers note their
 * arguments and answer with a picture of one pixel. The bound library, the recorder and the
 * current directory belong to the whole process, so the fixture resets the recorder and sets the
 * directory before each test and unbinds the library after it. A test binds a library for a screen
 * depth, loads by name, and then compares the recorded calls or the pixels. Some tests bind the
 * real library instead, or none, to check decoding itself.
 */
#include "viewer/ImageLoading.h"

#include "platform/Application.h"
#include "viewer/HtmlViewer.h"
#include "viewer/TextSection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The path must be absolute, since binding refuses a relative one.
const QString realLibrary = QStringLiteral(LUNET_BIN_DIR "/libimglib30.so");

// A recording stand-in for the image library.
struct ReaderCall {
    QByteArray reader;
    // A copy of the name, so it stays valid after the reader has returned.
    QByteArray file;
    int resolution;
    int scale; // -1 for the readers without one
    int dither;
    int showErrors;
    ImgProgress progress;
};

struct Recorder {
    std::vector<ReaderCall> calls;
    int16_t answer = 1;
    bool handsOutBlocks = true; // also when it answers a failure
};

// The library's entries are plain functions with no argument for a context, so they can reach
// their record only through a shared object like this one.
Recorder &recorder()
{
    static Recorder r;
    return r;
}

// One pixel (1, 2, 3) at 24 bits.
int16_t answer(ImgBitmap **bitmap, ImgPalette **palette)
{
    if (recorder().handsOutBlocks) {
        auto *block = static_cast<ImgBitmap *>(std::malloc(sizeof(ImgBitmap) + 4));
        *block = ImgBitmap{1, 1, 24, 4};
        // The row has three bytes for the pixel and one of padding, which is the 4 added to the
        // block's size above.
        const uint8_t row[4] = {1, 2, 3, 0};
        std::memcpy(block->rows, row, sizeof row);
        *bitmap = block;
    }
    *palette = nullptr;
    return recorder().answer;
}

constexpr const char *readerNames[] = {"GIF", "BMP", "PCX", "PNG"};

// Each number makes a separate function, so the recorded name tells which entry was called
// although the four share one body.
template <int Reader>
int16_t recordRead(const char *file, int16_t resolution, int16_t dither, ImgBitmap **bitmap,
                   ImgPalette **palette, ImgProgress progress, int16_t showErrors)
{
    recorder().calls.push_back(
        {readerNames[Reader], file, resolution, -1, dither, showErrors, progress});
    return answer(bitmap, palette);
}

// This reader takes a scale that the others lack, so it needs its own function.
int16_t recordJpg(const char *file, int16_t resolution, int16_t scale, int16_t dither,
                  ImgBitmap **bitmap, ImgPalette **palette, ImgProgress progress,
                  int16_t showErrors)
{
    recorder().calls.push_back({"JPG", file, resolution, scale, dither, showErrors, progress});
    return answer(bitmap, palette);
}

TImageLibrary recordingLibrary()
{
    TImageLibrary entries;
    entries.ReadGif = recordRead<0>;
    entries.ReadBmp = recordRead<1>;
    entries.ReadPcx = recordRead<2>;
    entries.ReadPng = recordRead<3>;
    entries.ReadJpg = recordJpg;
    return entries;
}

QImage sample()
{
    QImage image(4, 3, QImage::Format_RGB32);
    // Each pixel differs from the others and red never equals blue, so a flipped picture or
    // swapped channels would show. The pixel at (3, 2) is (120, 120, 195).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x, 60 * y, 255 - 20 * x));
    return image;
}

// A 1 x 1 GIF: header, screen with a 2-colour table, one image, trailer.
const QByteArray gifBytes = QByteArray::fromHex(
    "474946383961" "01000100" "800000" "000000ffffff" "2c000000000100010000" "0202440100" "3b");

class ImageLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        recorder() = Recorder();
        // The tests load by bare names, which are looked up from the current directory, so it has
        // to be the temporary one.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { UnbindImageLibrary(); }

    QString path(const QString &name) const { return dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writePicture(const QString &name, const char *format) const
    {
        ASSERT_TRUE(sample().save(path(name), format));
    }
    static bool loadsSample(const QString &name)
    {
        const auto bitmap = LoadImageFile(name);
        // A decoded picture may have another pixel format, and QImage counts different formats as
        // unequal, so the bitmap is converted before the comparison.
        return bitmap && bitmap->image().convertToFormat(QImage::Format_RGB32) == sample();
    }

    QTemporaryDir dir;
};

TEST_F(ImageLoading, ScreenDepthFixesReadDepthDitherAndCubePalette)
{
    struct Case {
        int screen, depth, dither;
        bool cube;
    };
    // Depths of 1 and 4 read at 4 bits, 5 and 8 at 8 bits, and 16 or more at 24 bits without
    // dithering. Only the middle group has a cube palette.
    const Case cases[] = {{1, 4, 2, false},  {4, 4, 2, false},  {5, 8, 2, true},
                          {8, 8, 2, true},   {16, 24, 0, false}, {24, 24, 0, false},
                          {32, 24, 0, false}};
    for (const Case &c : cases) {
        BindImageLibrary(recordingLibrary(), c.screen);
        EXPECT_EQ(ReadDepth(), c.depth) << c.screen;
        EXPECT_EQ(ReadDither(), c.dither) << c.screen;
        EXPECT_EQ(CubePalette().size(), c.cube ? 256 : 0) << c.screen;
    }
}

TEST_F(ImageLoading, CubePaletteHoldsTheCubeBetweenTheStaticColours)
{
    const QList<QRgb> palette = MakeCubePalette();
    ASSERT_EQ(palette.size(), 256);
    // The cube has six levels of each colour in steps of 51 and fills the indexes 10 to 225. For r
    // = 5, g = 3 and b = 1 the index is 10 + 180 + 18 + 1 = 209 and the colour is (255, 153, 51).
    for (int r : {0, 5, 2})
        for (int g : {0, 5, 3})
            for (int b : {0, 5, 1})
                EXPECT_EQ(palette[10 + 36 * r + 6 * g + b], qRgb(51 * r, 51 * g, 51 * b));
    EXPECT_EQ(palette[0], qRgb(0, 0, 0));
    EXPECT_EQ(palette[7], qRgb(192, 192, 192));
    EXPECT_EQ(palette[9], qRgb(166, 202, 240));
    EXPECT_EQ(palette[246], qRgb(255, 251, 240));
    EXPECT_EQ(palette[249], qRgb(255, 0, 0));
    EXPECT_EQ(palette[255], qRgb(255, 255, 255));
    // The entries between the end of the cube and the last ten colours stay black.
    for (int i = 226; i <= 245; ++i)
        EXPECT_EQ(palette[i], qRgb(0, 0, 0)) << i;
}

TEST_F(ImageLoading, ReadersGetTheArgumentsOfTheScreenDepth)
{
    struct Case {
        int screen;
        const char *extension;
        int resolution, scale, dither;
    };
    // Only the JPG reader gets the dither of the screen depth; the others get 1 throughout. On a
    // screen of 8 bits, JPG is also asked for 4 bits where the others are asked for 8. A screen of
    // 32 bits reads at 24.
    const Case cases[] = {
        {8, "gif", 8, -1, 1},  {8, "bmp", 8, -1, 1},  {8, "pcx", 8, -1, 1},
        {8, "png", 8, -1, 1},  {8, "jpg", 4, 1, 2},   {4, "gif", 4, -1, 1},
        {4, "png", 4, -1, 1},  {4, "jpg", 4, 1, 2},   {24, "bmp", 24, -1, 1},
        {24, "jpg", 24, 1, 0}, {32, "pcx", 24, -1, 1},
    };
    for (const Case &c : cases) {
        BindImageLibrary(recordingLibrary(), c.screen);
        recorder().calls.clear();
        const QString name = QString("pic.") + c.extension;
        // No such file exists in the directory, yet the recording reader is still called and its
        // answer counts.
        EXPECT_NE(LoadImageFile(name), nullptr);
        ASSERT_EQ(recorder().calls.size(), 1u);
        const ReaderCall &call = recorder().calls[0];
        const std::string what = std::to_string(c.screen) + " " + c.extension;
        EXPECT_EQ(call.reader, QByteArray(c.extension).toUpper()) << what;
        EXPECT_EQ(call.resolution, c.resolution) << what;
        EXPECT_EQ(call.scale, c.scale) << what;
        EXPECT_EQ(call.dither, c.dither) << what;
        EXPECT_EQ(call.showErrors, 0) << what;
        EXPECT_EQ(call.progress, &ImageProgressCallback) << what;
    }
}

TEST_F(ImageLoading, TheExtensionOfTheNamePicksTheReader)
{
    // Case does not matter, but the last extension has to match as a whole: "x.gifs", a trailing
    // space and "photo.jpeg" reach no reader.
    const std::pair<const char *, const char *> cases[] = {
        {"PHOTO.GIF", "GIF"}, {"x.JPG", "JPG"},       {"a.Png", "PNG"},
        {"b.pCx", "PCX"},     {"c.BMP", "BMP"},       {"photo.jpeg", nullptr},
        {"photo", nullptr},   {"a.gif.txt", nullptr}, {"x.gifs", nullptr},
        {"x.gif ", nullptr},
    };
    BindImageLibrary(recordingLibrary(), 24);
    for (const auto &[name, reader] : cases) {
        recorder().calls.clear();
        const auto bitmap = LoadImageFile(name);
        if (!reader) {
            EXPECT_EQ(bitmap, nullptr) << name;
            EXPECT_TRUE(recorder().calls.empty()) << name;
            continue;
        }
        ASSERT_NE(bitmap, nullptr) << name;
        // The row's bytes 1, 2, 3 must come out as red, green and blue in that order.
        EXPECT_EQ(bitmap->image().pixel(0, 0), qRgb(1, 2, 3)) << name;
        ASSERT_EQ(recorder().calls.size(), 1u) << name;
        EXPECT_EQ(recorder().calls[0].reader, reader) << name;
    }
}

TEST_F(ImageLoading, TheReaderOpensTheFileTheNameResolvesTo)
{
    // The file is written in lower case and asked for in upper case, so the reader must be given
    // the name that is really on disk.
    writeFile("photo.gif", gifBytes);
    BindImageLibrary(recordingLibrary(), 24);
    ASSERT_NE(LoadImageFile("PHOTO.GIF"), nullptr);
    ASSERT_EQ(recorder().calls.size(), 1u);
    const QString opened = QFile::decodeName(recorder().calls[0].file);
    EXPECT_TRUE(QFileInfo(opened).isAbsolute()) << opened.toStdString();
    // Both sides are made canonical because the temporary directory may be reached through a
    // symbolic link.
    EXPECT_EQ(QFileInfo(opened).canonicalFilePath(), QFileInfo(path("photo.gif")).canonicalFilePath());
}

TEST_F(ImageLoading, AMissingEntryPointIsAFailedRead)
{
    TImageLibrary entries = recordingLibrary();
    // Only the reader without an entry may fail; the other four must go on working.
    entries.ReadPcx = nullptr;
    BindImageLibrary(entries, 8);
    EXPECT_EQ(LoadImageFile("a.pcx"), nullptr);
    for (const char *name : {"a.gif", "a.bmp", "a.png", "a.jpg"})
        EXPECT_NE(LoadImageFile(name), nullptr) << name;
}

TEST_F(ImageLoading, OnlyAnAnswerOfOneOrMoreWithAPictureLoads)
{
    struct Case {
        int16_t answer;
        bool handsOutBlocks, loads;
    };
    // Both conditions must hold. An answer of 0 or -5 fails even with a picture handed out, and an
    // answer of 1 fails without one.
    const Case cases[] = {{1, true, true},   {2, true, true},    {0, true, false},
                          {-5, true, false}, {0, false, false},  {1, false, false}};
    BindImageLibrary(recordingLibrary(), 24);
    for (const Case &c : cases) {
        recorder().answer = c.answer;
        recorder().handsOutBlocks = c.handsOutBlocks;
        EXPECT_EQ(LoadImageFile("a.gif") != nullptr, c.loads) << c.answer;
    }
}

// A name is read at most once per page, also when it fails: a hundred
// references to a missing picture (or to one that decodes to nothing but
// trouble) cost one read, not a hundred.
TEST_F(ImageLoading, APictureThatFailsIsReadOncePerPage)
{
    // The shared pictures may exist already, so the test makes them only if they are missing and
    // later frees only what it made itself.
    const bool ownPictures = !ErrorImageBitmap;
    if (ownPictures)
        InitHtmlsubs();
    // The guard also runs when an ASSERT leaves the test early. It is declared before the viewer
    // and so runs after the viewer is destroyed, while the pictures are still there for the viewer
    // to use.
    const auto freePictures = qScopeGuard([ownPictures] {
        if (ownPictures)
            DoneHtmlsubs();
    });
    BindImageLibrary(recordingLibrary(), 24);
    recorder().answer = 0;
    recorder().handsOutBlocks = false;
    QStringList page;
    for (int i = 0; i < 100; ++i)
        page << "<IMG SRC=missing.gif> x";
    THTMLViewer viewer;
    viewer.setViewImages(true);
    viewer.resize(400, 300);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    viewer.DisplayLines(page);
    // Painting again gives the viewer another chance to read the file, which it must not take.
    viewer.repaint();
    ASSERT_EQ(recorder().calls.size(), 1u);
    EXPECT_TRUE(recorder().calls[0].file.endsWith("/missing.gif"));
    // Each reference still shows the error picture.
    int shown = 0;
    for (int i = 0; i < viewer.Document().Count(); ++i)
        if (const auto *section = dynamic_cast<const TSection *>(viewer.Document()[i]))
            for (int k = 0; k < section->Images.Count(); ++k)
                shown += section->Images[k]->HoldsErrorBitmap();
    EXPECT_EQ(shown, 100);
}

TEST_F(ImageLoading, WithoutTheLibraryOnlyBmpContentLoads)
{
    writeFile("real.gif", gifBytes);
    writePicture("pic.bmp", "BMP");
    writePicture("bmp.gif", "BMP");
    writePicture("png.bmp", "PNG");
    // Binding fails, but the screen depth still takes effect, which is why the cube palette is
    // there.
    EXPECT_FALSE(BindImageLibrary(path("missing/libimglib30.so"), 8));
    EXPECT_FALSE(ImageLibLoaded());
    EXPECT_EQ(CubePalette().size(), 256);

    EXPECT_EQ(LoadImageFile("real.gif"), nullptr);
    EXPECT_TRUE(loadsSample("pic.bmp"));
    // The content decides here, not the extension: BMP data loads under a .gif name, while PNG
    // data under a .bmp name does not.
    EXPECT_TRUE(loadsSample("BMP.GIF"));
    EXPECT_EQ(LoadImageFile("png.bmp"), nullptr);
    EXPECT_EQ(LoadImageFile("absent.bmp"), nullptr);
}

TEST_F(ImageLoading, TheLibraryIsNeverFoundThroughARelativePath)
{
    ASSERT_TRUE(QFileInfo::exists(realLibrary));
    // The current directory is the library's own, so both relative names point to a file that
    // exists and the refusal cannot come from a missing file.
    ASSERT_TRUE(QDir::setCurrent(LUNET_BIN_DIR));
    EXPECT_FALSE(BindImageLibrary("libimglib30.so", 24));
    EXPECT_FALSE(BindImageLibrary("./libimglib30.so", 24));
    EXPECT_FALSE(ImageLibLoaded());
}

TEST_F(ImageLoading, TheRealLibraryDecodesByExtension)
{
    ASSERT_TRUE(BindImageLibrary(realLibrary, 24));
    writePicture("pic.bmp", "BMP");
    writePicture("png.gif", "PNG");
    writePicture("pic.png", "PNG");

    EXPECT_TRUE(loadsSample("pic.bmp"));
    EXPECT_TRUE(loadsSample("pic.png"));
    // The extension sends the file to the GIF reader, which refuses PNG data. ImageFileInfo below
    // goes by the content and reports PNG.
    EXPECT_EQ(LoadImageFile("png.gif"), nullptr);

    int width = 0, height = 0, bits = 0, format = 0;
    ASSERT_TRUE(ImageFileInfo("png.gif", width, height, bits, format));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(format, IMG_FMT_PNG);
}

TEST_F(ImageLoading, ADecodeStopsOnceTheProgramIsQuitting)
{
    ASSERT_TRUE(BindImageLibrary(realLibrary, 24));
    writePicture("pic.bmp", "BMP");
    EXPECT_EQ(ImageProgressCallback(), 1);

    // The flag is global, so it has to be put back for the tests that follow. The checks in
    // between are EXPECTs, which do not leave the test when they fail.
    lunet::Application::setTerminated(true);
    EXPECT_EQ(ImageProgressCallback(), 0);
    EXPECT_EQ(LoadImageFile("pic.bmp"), nullptr);

    lunet::Application::setTerminated(false);
    EXPECT_TRUE(loadsSample("pic.bmp"));
}

TEST_F(ImageLoading, UnbindingKeepsLoadedBitmaps)
{
    ASSERT_TRUE(BindImageLibrary(realLibrary, 8));
    writePicture("pic.bmp", "BMP");
    const auto bitmap = LoadImageFile("pic.bmp");
    ASSERT_NE(bitmap, nullptr);
    // The deep copy shares no pixels with the bitmap, so a change to the bitmap's own pixels
    // during unbinding would show in the comparison.
    const QImage before = bitmap->image().copy();
    UnbindImageLibrary();
    EXPECT_FALSE(ImageLibLoaded());
    EXPECT_TRUE(CubePalette().isEmpty());
    EXPECT_EQ(bitmap->image(), before);
}

} // namespace
