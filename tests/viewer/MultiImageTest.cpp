// The picture control over the image library: the format from the file's
// signature, an unreadable picture at its header's size, and loading without
// the library.
#include "tests/support/ScriptedUser.h"
#include "viewer/ImageLoading.h"
#include "viewer/MultiImage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lunet;
using lunet::test::user;

namespace {

class MultiImageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BindImageLibrary(QStringLiteral(LUNET_BIN_DIR "/libimglib30.so"), 24)); }
    void TearDown() override { UnbindImageLibrary(); }

    QString pngNamed(const QString &name)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(qRgb(200, 10, 10));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    QTemporaryDir dir;
    TPMultiImage control;
};

TEST_F(MultiImageTest, TheSignatureChoosesTheReader)
{
    ASSERT_TRUE(control.LoadPicture(pngNamed("pic.gif")));
    EXPECT_EQ(control.size(), QSize(40, 30));
    EXPECT_EQ(control.Shown().format(), QImage::Format_RGB32);
    EXPECT_EQ(control.Shown().pixel(5, 5), control.Picture().pixel(5, 5));
}

TEST_F(MultiImageTest, AnUnreadablePictureIsEmptyAtItsHeadersSize)
{
    const QString path = pngNamed("cut.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(40); // the header stays, the pixels go
    file.close();
    user().expectMessage("Cannot read picture " + path);
    EXPECT_FALSE(control.LoadPicture(path));
    EXPECT_EQ(control.size(), QSize(40, 30));
    EXPECT_TRUE(control.Picture().isNull());

    user().expectMessage("Cannot read picture " + dir.filePath("none.png"));
    EXPECT_FALSE(control.LoadPicture(dir.filePath("none.png")));
    EXPECT_EQ(control.size(), QSize(0, 0));
}

TEST_F(MultiImageTest, WithoutTheLibraryOnlyBitmapsLoad)
{
    UnbindImageLibrary();
    const QString png = pngNamed("pic.png");
    user().expectMessage("Cannot read picture " + png);
    EXPECT_FALSE(control.LoadPicture(png));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(dir.filePath("pic.bmp")));
    EXPECT_TRUE(control.LoadPicture(dir.filePath("PIC.BMP")));
    EXPECT_EQ(control.size(), QSize(20, 10));
}

} // namespace
