// The open-page dialog's preview: the selected file shown small and
// without pictures.
#include "tests/shell/MainWindowFixture.h"

#include "platform/PageModel.h"
#include "shell/OpenPageDialog.h"
#include "tests/support/QtPrinters.h"
#include "viewer/HtmlViewer.h"

#include <QDir>
#include <QFile>

using lunet::test::user;

namespace {

// Keeps the dialog's own preview hook, so selecting a row runs the real viewer, and records each
// picture the viewer asks for.
class OpenPagePreview : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        PageFileName.clear();
        PageModified = false;
        ASSERT_TRUE(tree.isValid());
        // Unlike a plain folder path this one ends with a slash, so names are appended directly.
        root = QDir(tree.path()).canonicalPath() + "/";
        // The page has both a background and a picture, so a request for either would be recorded.
        write("a.html", "<TITLE>Page A</TITLE><BODY BACKGROUND=\"bg.bmp\"><P>a<IMG SRC=\"pic.gif\">");
        write("b.html", "<TITLE>Page B</TITLE><P>b");
        write("broken.html", "<TITLE>B</TITLE><P>x<!-- y");
        ASSERT_TRUE(QDir::setCurrent(root));

        dialog = new TOpenHTMLForm(Form1);
        dialog->create();
        dialog->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Set before any file is selected, so no request of a preview can be missed.
        dialog->OpenViewer->setOnBitmapRequest(
            [this](THTMLViewer *, const QByteArray &src, std::unique_ptr<lunet::TBitmap> &) {
                requested << src;
            });
    }

    void write(const QString &name, const QByteArray &content)
    {
        QFile file(root + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Selects by a real click on the row. The name must match exactly one row, or the ASSERT ends
    // this helper.
    void select(const QString &name)
    {
        QListWidget *list = dialog->FileListBox1;
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QRect place = list->visualItemRect(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }

    THTMLViewer *preview() { return dialog->OpenViewer; }

    QTemporaryDir tree;
    QString root;
    TOpenHTMLForm *dialog = nullptr;
    QList<QByteArray> requested;
};

TEST_F(OpenPagePreview, ShowsTheSelectedFileSmallAndWithoutPictures)
{
    select("a.html");
    EXPECT_EQ(preview()->DocTitle(), "Page A");
    EXPECT_EQ(preview()->CurrentFile(), root + "a.html");
    EXPECT_EQ(preview()->DefFontSize(), 6);
    // The size must reach the document that was built, not only the viewer's setting.
    EXPECT_EQ(preview()->Document().DefFontSize, 6);
    EXPECT_GT(preview()->Document().Count(), 0);
    EXPECT_EQ(preview()->BorderStyle(), lunet::bsSingle);
    // Neither the picture nor the background is asked for, also when painted.
    preview()->PaintPanel()->repaint();
    EXPECT_TRUE(requested.isEmpty());
    EXPECT_EQ(preview()->HistoryFiles().Count(), 0);
}

TEST_F(OpenPagePreview, AFileGoneSinceTheListingLeavesThePreview)
{
    select("a.html");
    ASSERT_TRUE(QFile::remove(root + "b.html"));
    // The row for b.html outlives its file; selecting it must leave both the title and the file
    // name of the first preview.
    select("b.html");
    EXPECT_EQ(preview()->DocTitle(), "Page A");
    EXPECT_EQ(preview()->CurrentFile(), root + "a.html");
}

TEST_F(OpenPagePreview, ABrokenFileGivesOneErrorAndTheDialogGoesOn)
{
    // The comment in broken.html is never closed, so the error comes only at the end of the file,
    // after the title was read.
    user().expectMessage("Open Comment at End of HTML File");
    select("broken.html");
    EXPECT_EQ(user().pending(), 0);
    EXPECT_EQ(preview()->DocTitle(), "B");
    // The error must not leave the viewer marked as busy; the next selection shows that it still
    // loads.
    EXPECT_FALSE(preview()->Processing());
    EXPECT_TRUE(dialog->isVisible());
    select("b.html");
    EXPECT_EQ(preview()->DocTitle(), "Page B");
}

} // namespace
