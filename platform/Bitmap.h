// The program's bitmap: a QImage that may be empty. A bitmap object that holds
// no picture is "empty"; a missing bitmap (a null pointer) is something else.
// Copies share the picture (Qt's implicit sharing; a write detaches).
#pragma once

#include <QImage>
#include <QString>

#include "imglib/imglib30.h"

namespace lunet {

class TBitmap {
public:
    TBitmap() = default;
    explicit TBitmap(QImage image);

    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    const QImage &image() const { return image_; }
    void setImage(QImage image) { image_ = std::move(image); }

    // Takes the pixel and palette blocks that the image library handed out:
    // converts them into this bitmap's picture and releases both with free(),
    // also when they cannot be used (false then, and the bitmap is unchanged).
    // Either may be null; an 8-bit picture needs its palette.
    bool TakeLibraryBlocks(ImgBitmap *bitmap, ImgPalette *palette);

    // Reads a Windows bitmap file, whatever its name says; false when the
    // file is missing or not a readable BMP (the bitmap is then unchanged).
    bool LoadFromFile(const QString &path);

private:
    QImage image_;
};

} // namespace lunet
