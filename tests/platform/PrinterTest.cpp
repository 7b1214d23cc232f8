/*
 * Checks upper-casing by byte, then the printing of text lines through a recording printer whose
 * sheets keep their canvas calls for later inspection. A TPrinterText begins a job when
 * constructed, spreads its lines over sheets, and ends the job on Close or on a failure. The last
 * tests use the Qt printer, first without a printer or output file and then with the PDF printer
 * of the tests.
 */
#include "platform/Printer.h"

#include "platform/AnsiCodec.h"
#include "platform/TextMetrics.h"
#include "tests/support/RecordingPrinter.h"

#include <QPrinter>
#include <gtest/gtest.h>

using namespace lunet;
using namespace lunet::test;

namespace {

TEST(AnsiUpperCase, TheSetsOwnPairs)
{
    // No single offset serves: 0xE9 goes down by 0x20 to 0xC9, 0x9A by 0x10 to 0x8A, and 0xFF by
    // 0x60 to 0x9F. A byte paired with itself must come back unchanged, as 0xF7 does although it
    // lies between 0xE0 and 0xFE.
    const std::pair<unsigned char, unsigned char> cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE},
        {0xF7, 0xF7}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0xB5, 0xB5},
        {0xDF, 0xDF}, {0xAA, 0xAA}, {0xBA, 0xBA}, {0x83, 0x83}, {0xC9, 0xC9}, {0x8A, 0x8A}};
    for (const auto &[byte, upper] : cases)
        EXPECT_EQ(ansi::upperCase(byte), upper) << int(byte);
    EXPECT_EQ(ansi::upperCase(QByteArray("caf\xE9 \xFF!")), QByteArray("CAF\xC9 \x9F!"));
}

// 96 ppi, 500 x 100: with the fake metrics a 10-point font is 13 high with a
// leading of 2, so a sheet takes six lines of 15.
class PrinterTextTest : public ::testing::Test {
protected:
    PrinterTextTest()
    {
        font.SetName(QStringLiteral("Mono"));
        font.SetSize(10);
        font.SetStyle(fsBold);
        font.SetColor(clNavy);
    }
    TFixedTextMetrics fake;
    // Built from fake, so it must be declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    TScopedScreenMetrics installed{fake};
    TRecordingPrinter printer{500, 100, 96};
    TFont font;
};

TEST_F(PrinterTextTest, LinesFillSheetsOneLineHeightApart)
{
    {
        TPrinterText text(printer, font);
        // Fourteen lines at six to a sheet make sheets of 6, 6 and 2.
        for (int i = 1; i <= 14; ++i)
            text.WriteLine(QByteArray::number(i));
        text.Close();
    }
    ASSERT_EQ(printer.Sheets.size(), 3u);
    EXPECT_EQ(printer.Texts(0), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(printer.Texts(2), QStringList({"13", "14"}));
    // The middle sheet shows that the height starts again at 0 after a page break: its lines stand
    // at 0, 15 and so on to 75.
    const auto calls = printer.Sheets[1].Canvas->CallsOf(TCanvasCall::TextOut);
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].To.X, 0);
        EXPECT_EQ(calls[i].To.Y, int(i) * 15);
        EXPECT_EQ(calls[i].FontName, "Mono");
        EXPECT_EQ(calls[i].FontSize, 10);
        EXPECT_EQ(calls[i].FontStyle, fsBold);
        EXPECT_EQ(calls[i].FontColor, clNavy);
    }
    EXPECT_EQ(printer.JobsBegun, 1);
    EXPECT_EQ(printer.JobsEnded, 1);
}

TEST_F(PrinterTextTest, OpeningBeginsTheJobAndClosingEndsIt)
{
    TPrinterText text(printer, font);
    EXPECT_TRUE(printer.Printing());
    ASSERT_EQ(printer.Sheets.size(), 1u);
    text.Close();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.JobsEnded, 1);
    // The first sheet exists from the opening on, so a text without lines still yields one empty
    // sheet.
    EXPECT_TRUE(printer.Texts(0).isEmpty());
}

TEST_F(PrinterTextTest, AFailureIsAnInputOutputErrorAndEndsTheJob)
{
    printer.FailSheet = 2;
    {
        TPrinterText text(printer, font);
        // Six lines fill the first sheet without needing the second. The seventh asks for it and
        // fails.
        for (int i = 1; i <= 6; ++i)
            text.WriteLine("x");
        EXPECT_THROW(text.WriteLine("x"), EInOutError);
        EXPECT_FALSE(printer.Printing());
        EXPECT_THROW(text.WriteLine("x"), EInOutError);
    }
    // Still one: neither the second failed write nor the destructor ends the job again.
    EXPECT_EQ(printer.JobsEnded, 1);

    printer.FailBegin = true;
    EXPECT_THROW(TPrinterText(printer, font), EInOutError);
    // The constructor failed before a job began, so the count stays at the 1 left by the first
    // half.
    EXPECT_EQ(printer.JobsEnded, 1);
}

TEST(QtPrinter, NoPrinterAndNoFile)
{
    TQtPrinter printer;
    if (!printer.qprinter().printerName().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    printer.qprinter().setOutputFileName(QString());
    try {
        printer.NewPage();
        FAIL() << "a job began";
    } catch (const EPrinterError &error) {
        EXPECT_EQ(error.message(), "No printer is available.");
    }
    EXPECT_FALSE(printer.Printing());
}

} // namespace

namespace {

TEST(QtPrinter, ThePdfPrinterOfTheTests)
{
    TPdfPrinter pdf(QStringLiteral("unused.pdf"));
    TQtPrinter &printer = ProgramPrinter();
    EXPECT_EQ(printer.PageWidth(), 4800);
    EXPECT_EQ(printer.PageHeight(), 6300);
    EXPECT_EQ(printer.PixelsPerInchX(), 600);
    // The sheet in screen pixels: the rendered page is laid out 748 wide.
    EXPECT_EQ(printer.ScreenPageWidth(), 768);
    EXPECT_EQ(printer.ScreenPageHeight(), 1008);
    EXPECT_FALSE(printer.Printing());
}

} // namespace
