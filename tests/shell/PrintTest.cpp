// The Print dialog: the rendered page, the page's text, or both.
#include "tests/shell/MainWindowFixture.h"

#include "platform/Memo.h"
#include "platform/Printer.h"
#include "shell/PrintForm.h"
#include "tests/support/RecordingPrinter.h"
#include "viewer/HtmlViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>

using namespace lunet;
using namespace lunet::test;

namespace {

// The values are the item indexes that print() sets in the dialog's PrintGroup.
enum { GraphicView, TextView, BothViews };

// Runs the Print dialog through scripted prompts. A test first notes the boxes it expects with
// expectPrintDialog() and expectBox(), then calls print(), which queues them behind the Print
// dialog and presses the button.
class PrintTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // Only builds the path; nothing is created.
    QString file(const QString &name) const { return dir.filePath(name); }
    void showPage(const QString &html)
    {
        if (!Form1->Viewinlineimages1->isChecked())
            Form1->Viewinlineimages1->trigger();
        Form1->WebPage->setText(html);
        Form1->UpdateWebView();
    }
    // Presses Print on a new Print dialog with item chosen; during runs
    // while the dialog is still up. Answers whether the dialog was freed.
    bool print(int item, const std::function<void(TPrintForm *)> &during = {})
    {
        // A QPointer turns null when its object is destroyed, which is how print() can tell
        // afterwards whether the dialog was freed.
        QPointer<TPrintForm> shown;
        user().expect("modal", "PrintForm", [&](const Prompt &prompt) {
            shown = qobject_cast<TPrintForm *>(prompt.window);
            EXPECT_TRUE(shown);
            shown->PrintGroup->setItemIndex(item);
            // The whole print runs inside this click, so further boxes appear and are answered
            // before it returns.
            shown->BitBtn1->click();
            if (during)
                during(shown);
            return QVariant();
        });
        // Prompts are expected in the order they come. The Print dialog is first, so what it leads
        // to may be queued only now.
        for (const auto &expect : later)
            expect();
        later.clear();
        Form1->Print1Click();
        // An object given to deleteLater() lives until its delete event is handled. Sending those
        // events here makes the answer below reliable.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown.isNull();
    }
    // The print dialog is answered with a PDF file, or cancelled.
    void expectPrintDialog(const QString &pdf, const std::function<void()> &check = {})
    {
        // The captures are copies, because the function runs inside a later print(), when the
        // arguments are long gone.
        later.push_back([pdf, check] {
            user().expect("print", "Print", [pdf, check](const Prompt &) {
                if (check)
                    check();
                // An empty path answers with an empty variant, which stands for Cancel.
                return pdf.isEmpty() ? QVariant() : QVariant(pdf);
            });
        });
    }
    // A box the next print shows.
    void expectBox(const QString &text)
    {
        later.push_back([text] { user().expectMessage(text); });
    }
    // Holds the expectations for the next print() only, which empties it.
    std::vector<std::function<void()>> later;

    QTemporaryDir dir;
    // The answers of the print dialog change the program's printer; this
    // gives it back without an output file.
    TPdfPrinter noFile{QString()};
};

QString numberedLines(const char *word, int count, const char *tag)
{
    QString html;
    for (int i = 1; i <= count; ++i)
        html += QStringLiteral("%1%2 %3\n").arg(QLatin1String(tag), QLatin1String(word)).arg(i, 3, 10, QLatin1Char('0'));
    return html;
}

// The numbered lines of a PDF page, "Line 001" and the like.
QStringList numbered(const QString &pageText, const QString &word)
{
    QStringList found;
    const QRegularExpression line(word + QStringLiteral(" \\d{3}"));
    // Matches are kept in page order with repeats, so comparing two lists reveals a line that is
    // missing, doubled or out of place.
    for (auto it = line.globalMatch(pageText); it.hasNext();)
        found << it.next().captured();
    return found;
}

TEST_F(PrintTest, TheRenderedPageGoesToPaperWholeLinesInOrder)
{
    const QString pdf = file("page.pdf");
    // The printer is not handed to print(). While it is in scope, the program's printing goes to
    // its file.
    TPdfPrinter printer(pdf);
    // The last paragraph has characters outside ASCII, to see that they reach the PDF as text.
    showPage(numberedLines("Line", 120, "<P>") + QStringLiteral("<P>caf\u00E9 \u20AC \u201Cq\u201D"));
    EXPECT_TRUE(print(GraphicView));

    const QStringList pages = pdfPageTexts(pdf);
    // With a single page, no line could have been cut or repeated at a page break.
    EXPECT_GT(pages.size(), 1);
    EXPECT_EQ(pdfPageCount(pdf), pages.size());
    QStringList all;
    for (const QString &page : pages)
        all += numbered(page, QStringLiteral("Line"));
    // The expected list is taken from the source lines by the same search, so it runs from 001 to
    // 120.
    EXPECT_EQ(all, numbered(numberedLines("Line", 120, ""), QStringLiteral("Line")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("caf\u00E9 \u20AC \u201Cq\u201D")));
}

TEST_F(PrintTest, PagesPastTheEndStartNoJob)
{
    const QString pdf = file("none.pdf");
    TPdfPrinter printer(pdf);
    showPage(QStringLiteral("<P>one line"));
    // The document has one page, so asking for page 2 must not even create the file. Page 1 then
    // prints to the same path, which shows that the range alone made the difference.
    Form1->HTMLSplit->PrintDocument(2, 2);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    Form1->HTMLSplit->PrintDocument(1, 1);
    EXPECT_EQ(pdfPageCount(pdf), 1);
}

TEST_F(PrintTest, TheLayoutFollowsThePaperNotTheViewer)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("<P>Words %1 of a paragraph long enough to wrap on a narrow viewer.").arg(i);
    std::vector<QStringList> printed;
    for (const int width : {300, 800}) {
        THTMLViewer viewer;
        viewer.resize(width, 200);
        viewer.show();
        viewer.DisplayLines(lines);
        const QString pdf = file(QStringLiteral("w%1.pdf").arg(width));
        TPdfPrinter printer(pdf);
        // The upper limit lies far past the end, so all pages print.
        viewer.PrintDocument(1, 9999);
        printed.push_back(pdfPageTexts(pdf));
    }
    // The texts are compared page by page, so a page break in another place counts as a difference
    // too.
    EXPECT_EQ(printed[0], printed[1]);
    // Two empty results would also be equal.
    EXPECT_FALSE(printed[0].isEmpty());
}

TEST_F(PrintTest, PicturesPrintAsShownWithoutReadingTheirFiles)
{
    const QString picture = file("pic.bmp");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "BMP"));
    showPage(QStringLiteral("<IMG SRC=\"%1\">").arg(picture));
    // With the file gone after the page was shown, the print can only use the picture the viewer
    // already holds.
    ASSERT_TRUE(QFile::remove(picture));
    const QString pdf = file("pic.pdf");
    TPdfPrinter printer(pdf);
    print(GraphicView);
    // The list also shows that the picture is stored once and at its own size, not scaled to the
    // paper.
    EXPECT_EQ(pdfImageSizes(pdf), QStringList({"40 x 30"}));
}

TEST_F(PrintTest, TheCopyIsBlackOnWhite)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::green);
    ASSERT_TRUE(tile.save(file("bg.bmp"), "BMP"));
    showPage(QStringLiteral("<BODY bgcolor=\"#000000\" text=\"#FFFFFF\" background=\"%1\">"
                            "<P>white on black <A HREF=\"x.htm\">link</A>")
                 .arg(file("bg.bmp")));
    TRecordingPrinter printer(4800, 6300, 600);
    // Installs the recording printer for the rest of the test, so that drawing calls can be
    // examined instead of a PDF.
    TScopedPrinter installed(printer);
    print(GraphicView);
    ASSERT_EQ(printer.Sheets.size(), 1u);
    const TRecordingCanvas &canvas = *printer.Sheets[0].Canvas;
    // The background colour would show up as a FillRect and the tile as a Draw, so neither may
    // occur.
    EXPECT_TRUE(canvas.CallsOf(TCanvasCall::FillRect).empty());
    EXPECT_TRUE(canvas.CallsOf(TCanvasCall::Draw).empty());
    EXPECT_EQ(printer.Texts(0), QStringList({"white on black", "link"}));
    // Holds for the white text and for the link, which would have its own colour on screen.
    for (const TCanvasCall &call : canvas.Calls)
        EXPECT_EQ(call.FontColor, clBlack) << call.describe().toStdString();
}

TEST_F(PrintTest, APictureTallerThanAPageLeavesTheMarginBlank)
{
    QImage image(100, 1200, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(file("tall.bmp"), "BMP"));
    showPage(QStringLiteral("<IMG SRC=\"%1\">").arg(file("tall.bmp")));
    const QString pdf = file("tall.pdf");
    TPdfPrinter printer(pdf);
    print(GraphicView);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    // Letter at 50 dpi is 425 x 550; the margin is 12.5 pixels.
    const QImage page = pdfPageImage(pdf, 1, 50);
    ASSERT_EQ(page.height(), 550);
    // Looks for a dark pixel from fromRow up to, but not including, toRow. Grey of 128 or lighter
    // does not count, so faint smoothing at an edge is no ink.
    auto inked = [&page](int fromRow, int toRow) {
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(20, 520));
    // The margin begins at 550 - 12.5 = 537.5, so 538 is the first row wholly inside it.
    EXPECT_FALSE(inked(538, 550));
}

TEST_F(PrintTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStays)
{
    // The folder "missing" is never created, so the file cannot be opened.
    const QString pdf = file("missing/out.pdf");
    TPdfPrinter printer(pdf);
    showPage(QStringLiteral("<P>text"));
    expectBox(QStringLiteral("Unable to print on ") + pdf);
    const bool freed = print(GraphicView, [](TPrintForm *form) {
        // Nothing is pending any more, so the error box came during the click on Print. The dialog
        // is still up and has to be closed by its other button.
        EXPECT_EQ(user().pending(), 0);
        form->BitBtn2->click();
    });
    EXPECT_TRUE(freed);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // A failed job must not leave the printer in the printing state, or the next print would start
    // from there.
    EXPECT_FALSE(ProgramPrinter().Printing());
}

class TextViewTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // In a fixed-pitch font ten digits are as wide as any ten characters, which fillEditor()
        // relies on for its row width.
        QFont mono(QStringLiteral("Liberation Mono"));
        mono.setPixelSize(13);
        Form1->WebPage->setFont(mono);
    }
    // 150 rows: the numbered lines and one line that wraps into 3 rows.
    void fillEditor()
    {
        // The last line has 24 characters and wraps at ten into 10, 10 and 4. With the 149 short
        // lines that makes 152 rows.
        Form1->WebPage->setText(numberedLines("Row", 149, "") + QStringLiteral("wrapwrapwrapwrapwrapwrap"));
        const int width = QFontMetrics(Form1->WebPage->font()).horizontalAdvance(QStringLiteral("0123456789"));
        // Ten characters of text plus what surrounds them: the frame on both sides, the scroll bar
        // and 8 pixels more.
        Form1->WebPage->setFixedWidth(width + 2 * Form1->WebPage->frameWidth() +
                                      Form1->WebPage->verticalScrollBar()->sizeHint().width() + 8);
        QCoreApplication::processEvents();
    }
};

TEST_F(TextViewTest, EveryRowPrintsOnceInOrder)
{
    fillEditor();
    ASSERT_EQ(Form1->WebPage->Lines.Count(), 152);
    const QString pdf = file("text.pdf");
    expectPrintDialog(pdf);
    EXPECT_TRUE(print(TextView));

    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_GT(pages.size(), 1);
    EXPECT_EQ(pdfPageCount(pdf), pages.size());
    QStringList rows;
    for (int i = 0; i < pages.size(); ++i) {
        const QStringList onPage = numbered(pages[i], QStringLiteral("Row"));
        // Every page but the last must hold as many rows as the first, so no page ends early.
        if (i + 1 < pages.size()) {
            EXPECT_EQ(onPage.size(), numbered(pages[0], QStringLiteral("Row")).size()) << i;
        }
        rows += onPage;
    }
    EXPECT_EQ(rows, numbered(numberedLines("Row", 149, ""), QStringLiteral("Row")));
    // Only the wrapped line contains "wr", so the filter leaves its pieces, broken where the
    // editor breaks them.
    const QStringList wrapped = pages.last().split(QLatin1Char('\n')).filter(QStringLiteral("wr"));
    EXPECT_EQ(wrapped, QStringList({"wrapwrapwr", "apwrapwrap", "wrap"}));
}

TEST_F(TextViewTest, CancelEmptyPageAndFailures)
{
    Form1->WebPage->setText(QStringLiteral("one line"));
    expectPrintDialog(QString());
    EXPECT_TRUE(print(TextView));
    // A cancelled dialog leaves no file behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    Form1->WebPage->setText(QString());
    // An empty page still prints, to a file without any text.
    expectPrintDialog(file("empty.pdf"));
    print(TextView);
    EXPECT_EQ(pdfPageTexts(file("empty.pdf")).join(QString()).trimmed(), QString());

    Form1->WebPage->setText(QStringLiteral("one line"));
    expectPrintDialog(file("missing/text.pdf"));
    expectBox(QStringLiteral("Error Printing text."));
    print(TextView);
    EXPECT_FALSE(ProgramPrinter().Printing());

    // Printing again right after the failure shows that the printer was released.
    expectPrintDialog(file("again.pdf"));
    print(TextView);
    EXPECT_TRUE(pdfPageTexts(file("again.pdf")).join(QString()).contains("one line"));
}

TEST_F(TextViewTest, BothViewsPrintTheRenderedPageFirst)
{
    const QString graphic = file("graphic.pdf");
    TPdfPrinter printer(graphic);
    showPage(QStringLiteral("<P>rendered"));
    // The check runs when the text's print dialog appears. The rendered page's file is already
    // there, so that page was printed first; cancelling the text does not undo it.
    expectPrintDialog(QString(), [graphic] { EXPECT_TRUE(QFileInfo::exists(graphic)); });
    EXPECT_TRUE(print(BothViews));
    EXPECT_TRUE(pdfPageTexts(graphic).join(QString()).contains("rendered"));
}

// Prints on a machine without a printer, as every print begins there: the
// program's printer has no printer and no file until a dialog chooses one.
class PrintChoiceTest : public PrintTest {
protected:
    // What the user is asked, in order: the print dialog ("print"),
    // answered with a file of the test's folder or, empty, Cancel; or a box
    // ("message") answered with a button. %1 stands for the folder.
    struct Asked {
        const char *kind;
        const char *text;
        // Used for a box only; a print dialog is answered by text.
        int answer = mrOk;
    };
    // Rendered means the words without tags, Text the source with its "<P>", and Kept the user's
    // own bytes unchanged.
    enum Holds { Rendered, Text, Kept };
    // A file of the test's folder and what it holds afterwards.
    struct Outcome {
        const char *file;
        Holds holds;
    };
    struct Case {
        const char *name;
        int item;
        std::vector<Asked> asked;
        std::vector<Outcome> files;
        // A failure of the rendered page leaves the Print dialog open.
        bool staysOpen = false;
    };

    void SetUp() override
    {
        PrintTest::SetUp();
        showPage(QStringLiteral("<P>Rendered words"));
    }
    QString expand(const char *text) const
    {
        // Text without %1 passes through as it is, so an empty answer stays empty and means
        // Cancel.
        return QString::fromUtf8(text).replace(QStringLiteral("%1"), dir.path() + u'/');
    }
    void script(const std::vector<Asked> &asked)
    {
        for (const Asked &a : asked) {
            const QString text = expand(a.text);
            if (QLatin1String(a.kind) == QLatin1String("print"))
                expectPrintDialog(text);
            else
                later.push_back([text, a] { user().expectMessage(text, a.answer); });
        }
    }
    // Back to a machine without a printer, with an empty folder.
    void startAfresh()
    {
        // A file chosen in one case stays with the program's printer, and the next case would then
        // print there without asking.
        ProgramPrinter().qprinter().setOutputFileName(QString());
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(file(name));
    }
    static QByteArray usersFile() { return QByteArrayLiteral("a file of the user's"); }
    void check(const Case &c)
    {
        QStringList names;
        for (const Outcome &o : c.files) {
            names << QString::fromUtf8(o.file);
            const QString path = file(QString::fromUtf8(o.file));
            // A kept file is no PDF, so it is compared byte by byte and skips the text checks
            // below.
            if (o.holds == Kept) {
                QFile kept(path);
                EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == usersFile()) << o.file;
                continue;
            }
            const QString words = pdfPageTexts(path).join(QString());
            // Both views contain these words, so it is the tag that tells them apart.
            EXPECT_TRUE(words.contains(QStringLiteral("Rendered words"))) << o.file;
            EXPECT_EQ(words.contains(QStringLiteral("<P>")), o.holds == Text) << o.file;
        }
        names.sort();
        // Comparing the whole folder also catches a file that no outcome names. The names are
        // sorted to match the listing.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), names);
        EXPECT_FALSE(ProgramPrinter().Printing());
        EXPECT_EQ(user().pending(), 0) << "prompts that never came";
        // Forgets this case's prompts, so that they do not count in the next one.
        user().reset();
    }
};

TEST_F(PrintChoiceTest, WithoutAPrinterEachViewPrintsToTheFileItsDialogPicks)
{
    const Case cases[] = {
        {"graphic", GraphicView, {{"print", "%1graphic.pdf"}}, {{"graphic.pdf", Rendered}}},
        {"graphic, cancelled", GraphicView, {{"print", ""}}, {}},
        {"text", TextView, {{"print", "%1text.pdf"}}, {{"text.pdf", Text}}},
        {"both", BothViews, {{"print", "%1graphic.pdf"}, {"print", "%1text.pdf"}},
         {{"graphic.pdf", Rendered}, {"text.pdf", Text}}},
        {"both, the rendered page cancelled", BothViews, {{"print", ""}, {"print", "%1text.pdf"}},
         {{"text.pdf", Text}}},
        {"both, the text cancelled", BothViews, {{"print", "%1graphic.pdf"}, {"print", ""}},
         {{"graphic.pdf", Rendered}}},
        {"both, the rendered page failing", BothViews,
         {{"print", "%1missing/graphic.pdf"},
          {"message", "Unable to print on %1missing/graphic.pdf"},
          {"print", "%1text.pdf"}},
         {{"text.pdf", Text}},
         true},
        {"both, the text failing", BothViews,
         {{"print", "%1graphic.pdf"}, {"print", "%1missing/text.pdf"}, {"message", "Error Printing text."}},
         {{"graphic.pdf", Rendered}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        script(c.asked);
        // The dialog is freed in all cases but the one where the rendered page fails; there the
        // text is still printed.
        EXPECT_EQ(print(c.item), !c.staysOpen);
        check(c);
    }
}

TEST_F(PrintChoiceTest, AFileChosenBeforeIsReplacedOnlyAfterTheQuestion)
{
    const char *question = "%1chosen.pdf already exists.\nDo you want to overwrite it?";
    const Case cases[] = {
        {"graphic, Yes", GraphicView, {{"message", question, mrYes}}, {{"chosen.pdf", Rendered}}},
        {"graphic, No", GraphicView, {{"message", question, mrNo}}, {{"chosen.pdf", Kept}}},
        {"both, No", BothViews, {{"message", question, mrNo}, {"print", "%1text.pdf"}},
         {{"chosen.pdf", Kept}, {"text.pdf", Text}}},
        {"both, Yes", BothViews, {{"message", question, mrYes}, {"print", "%1text.pdf"}},
         {{"chosen.pdf", Rendered}, {"text.pdf", Text}}},
        // The dialog asks itself about the file it accepts.
        {"text, the same file", TextView, {{"print", "%1chosen.pdf"}}, {{"chosen.pdf", Text}}},
        {"text, another file", TextView, {{"print", "%1text.pdf"}},
         {{"chosen.pdf", Kept}, {"text.pdf", Text}}},
    };
    // The earlier choice can come from either view, and the later print must treat the file alike
    // in both.
    for (const int chooser : {TextView, GraphicView}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (chooser == TextView ? ", chosen for the text"
                                                                    : ", chosen for the rendered page"));
            startAfresh();
            expectPrintDialog(file("chosen.pdf"));
            // This print makes chosen.pdf the printer's file. Its content is then replaced by the
            // user's bytes, so a file written again can be told from one left alone.
            print(chooser);
            QFile chosen(file("chosen.pdf"));
            ASSERT_TRUE(chosen.open(QIODevice::WriteOnly | QIODevice::Truncate));
            chosen.write(usersFile());
            // Closing writes the bytes out before the next print looks at the file.
            chosen.close();

            script(c.asked);
            // Answering No is not a failure, so the dialog is freed here as well.
            EXPECT_TRUE(print(c.item));
            check(c);
        }
    }
}

} // namespace
