/*
 * Fills the bitmap's QImage from the image library's memory blocks or from a BMP file. Both
 * loaders build a complete new image first and replace the held one only on success. Library
 * blocks pass through a plausibility check, then a row-by-row copy, then, for 8-bit pictures, the
 * building of a colour table.
 */
#include "platform/Bitmap.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace lunet {

namespace {

// The blocks come from malloc, so they must go back through free() and not delete.
struct FreeDeleter {
    void operator()(void *block) const { std::free(block); }
};

// The copying code relies on these checks. Width 10 at 24 bits needs 30 bytes, so a stride of 32
// passes and 28 fails; the 64-bit product cannot overflow.
bool plausible(const ImgBitmap &b)
{
    if (b.width < 1 || b.height < 1 || (b.bits != 24 && b.bits != 8))
        return false;
    const qint64 rowBytes = qint64(b.width) * (b.bits / 8);
    return b.stride >= rowBytes;
}

// The colour table of an 8-bit picture: the palette's entries, padded with
// black up to the highest index the pixels use, so every pixel has a colour.
QList<QRgb> colourTable(const ImgBitmap &b, const ImgPalette &palette)
{
    // With 16 entries and a highest index of 20 the table gets 21 colours, 16 to 20 being black.
    // The width of at least 1 ensured by plausible() gives max_element a pixel to return.
    const int count = std::clamp(palette.count, 0, 256);
    int highest = -1;
    for (int y = 0; y < b.height; ++y) {
        const uint8_t *row = b.rows + qint64(y) * b.stride;
        highest = std::max<int>(highest, *std::max_element(row, row + b.width));
    }
    QList<QRgb> table;
    table.reserve(std::max(count, highest + 1));
    for (int i = 0; i < count; ++i)
        table.append(qRgb(palette.rgb[i][0], palette.rgb[i][1], palette.rgb[i][2]));
    while (table.size() <= highest)
        table.append(qRgb(0, 0, 0));
    return table;
}

QImage convert(const ImgBitmap &b, const ImgPalette *palette)
{
    const bool indexed = b.bits == 8;
    if (indexed && !palette)
        return {};
    QImage image(b.width, b.height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull())
        return {};
    const size_t rowBytes = size_t(b.width) * (b.bits / 8);
    // Rows are copied one at a time because the two strides may differ; only pixel bytes are
    // taken, not the padding.
    for (int y = 0; y < b.height; ++y)
        std::memcpy(image.scanLine(y), b.rows + qint64(y) * b.stride, rowBytes);
    if (indexed)
        image.setColorTable(colourTable(b, *palette));
    return image;
}

} // namespace

TBitmap::TBitmap(QImage image) : image_(std::move(image)) {}

bool TBitmap::TakeLibraryBlocks(ImgBitmap *bitmap, ImgPalette *palette)
{
    // Ownership is taken before any check, so every return below releases both blocks.
    const std::unique_ptr<ImgBitmap, FreeDeleter> pixels(bitmap);
    const std::unique_ptr<ImgPalette, FreeDeleter> colours(palette);
    if (!pixels || !plausible(*pixels))
        return false;
    QImage image = convert(*pixels, colours.get());
    if (image.isNull())
        return false;
    image_ = std::move(image);
    return true;
}

bool TBitmap::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&file, "BMP");
    // Without this, Qt could recognise another format from the content and load it in spite of the
    // "BMP" hint.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    image_ = std::move(image);
    return true;
}

} // namespace lunet
