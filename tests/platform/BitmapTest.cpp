/*
 * Checks how TBitmap gets its picture: from a QImage, from the image library's pixel and palette
 * blocks, or from a BMP file. The helpers build such blocks by hand, so that stride, depth and
 * palette size can be chosen freely. A source that is refused must leave the picture already held
 * as it was.
 */
#include "platform/Bitmap.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using lunet::TBitmap;

namespace {

// A pixel block as the image library hands it out (malloc, rows top first).
ImgBitmap *pixelBlock(int width, int height, int bits, int stride, const std::vector<uint8_t> &rows)
{
    // Header and rows share one allocation, with the rows placed directly behind the four header
    // fields.
    auto *block = static_cast<ImgBitmap *>(std::malloc(sizeof(ImgBitmap) + rows.size()));
    *block = ImgBitmap{width, height, bits, stride};
    std::memcpy(block->rows, rows.data(), rows.size());
    return block;
}

ImgPalette *paletteBlock(const std::vector<QRgb> &colours)
{
    // Each colour takes three bytes, in the order red, green, blue, so two colours need 6 bytes
    // beyond the header.
    auto *block = static_cast<ImgPalette *>(std::malloc(sizeof(ImgPalette) + 3 * colours.size()));
    block->count = int32_t(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        block->rgb[i][0] = uint8_t(qRed(colours[i]));
        block->rgb[i][1] = uint8_t(qGreen(colours[i]));
        block->rgb[i][2] = uint8_t(qBlue(colours[i]));
    }
    return block;
}

QImage sample()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    // One odd pixel in the bottom right corner makes a flipped copy differ from the original.
    image.setPixel(2, 1, qRgb(200, 100, 50));
    return image;
}

} // namespace

TEST(Bitmap, EmptyUntilItHoldsAPictureAndCopiesShareIt)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    bitmap.setImage(sample());
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 3);

    const TBitmap copy = bitmap;
    // The same address means that both bitmaps use one pixel buffer. constBits is needed here
    // because bits would detach the image and give it a buffer of its own.
    EXPECT_EQ(copy.image().constBits(), bitmap.image().constBits());
}

TEST(Bitmap, TakesTrueColourRowsSkippingTheirPadding)
{
    // 2 x 2 at 24 bits: 6 bytes of pixels and 2 of padding per row.
    TBitmap bitmap;
    // The stride is 8, so the second row starts at byte 8, with the value 7. Rows read as if
    // tightly packed would give 0xEE, 0xEE, 7 for pixel (0, 1).
    ASSERT_TRUE(bitmap.TakeLibraryBlocks(
        pixelBlock(2, 2, 24, 8, {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE}),
        nullptr));
    EXPECT_EQ(bitmap.image().pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(bitmap.image().pixel(1, 0), qRgb(4, 5, 6));
    EXPECT_EQ(bitmap.image().pixel(0, 1), qRgb(7, 8, 9));
    EXPECT_EQ(bitmap.image().pixel(1, 1), qRgb(10, 11, 12));
}

TEST(Bitmap, TakesAnIndexedPictureWithItsPaletteAndBlackPastIt)
{
    TBitmap bitmap;
    // The row holds the indexes 1, 0 and 200, then one byte of padding. With two palette entries,
    // 200 lies past the end and must read as black.
    ASSERT_TRUE(bitmap.TakeLibraryBlocks(pixelBlock(3, 1, 8, 4, {1, 0, 200, 0}),
                                         paletteBlock({qRgb(9, 8, 7), qRgb(255, 0, 0)})));
    EXPECT_EQ(bitmap.image().format(), QImage::Format_Indexed8);
    EXPECT_EQ(bitmap.image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.image().pixel(1, 0), qRgb(9, 8, 7));
    EXPECT_EQ(bitmap.image().pixel(2, 0), qRgb(0, 0, 0));
}

TEST(Bitmap, RefusesBlocksItCannotUseAndKeepsItsPicture)
{
    struct Case {
        const char *what;
        ImgBitmap *pixels;
        ImgPalette *palette;
    };
    // Each row breaks one rule. In the last, two pixels at 24 bits need 6 bytes but the stride
    // gives 4. The blocks are made with the table, so each can be handed over just once.
    const Case cases[] = {
        {"no pixels", nullptr, paletteBlock({qRgb(1, 1, 1)})},
        {"8 bits without palette", pixelBlock(1, 1, 8, 4, {0, 0, 0, 0}), nullptr},
        {"16 bits", pixelBlock(1, 1, 16, 4, {0, 0, 0, 0}), nullptr},
        {"zero width", pixelBlock(0, 1, 24, 4, {0, 0, 0, 0}), nullptr},
        {"stride shorter than a row", pixelBlock(2, 1, 24, 4, {0, 0, 0, 0}), nullptr},
    };
    for (const Case &c : cases) {
        // Starts with a picture, so that a refusal which cleared or replaced it would be noticed.
        TBitmap bitmap(sample());
        EXPECT_FALSE(bitmap.TakeLibraryBlocks(c.pixels, c.palette)) << c.what;
        EXPECT_EQ(bitmap.image(), sample()) << c.what;
    }
}

TEST(Bitmap, LoadsABmpFileWhateverItsNameAndNothingElse)
{
    QTemporaryDir dir;
    // Names and contents are crossed, BMP data under .gif and PNG data under .bmp, so the result
    // can depend only on the contents.
    const QString bmpAsGif = dir.filePath("picture.gif");
    const QString pngAsBmp = dir.filePath("picture.bmp");
    ASSERT_TRUE(sample().save(bmpAsGif, "BMP"));
    ASSERT_TRUE(sample().save(pngAsBmp, "PNG"));

    TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(bmpAsGif));
    // QImage's comparison also looks at the pixel format, so the loaded picture is first brought
    // to the format of the sample.
    EXPECT_EQ(bitmap.image().convertToFormat(QImage::Format_RGB32), sample());

    // The PNG holds the unmirrored sample, so a load that wrongly went through would change this
    // picture.
    TBitmap other(sample().mirrored());
    EXPECT_FALSE(other.LoadFromFile(pngAsBmp));
    EXPECT_FALSE(other.LoadFromFile(dir.filePath("missing.bmp")));
    EXPECT_EQ(other.image(), sample().mirrored());
}
