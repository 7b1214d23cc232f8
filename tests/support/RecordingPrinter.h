// A printer of any size that keeps every sheet's drawing on a recording
// canvas, and a PDF printer set up on the program's QPrinter, with the
// poppler tools that read its file back.
#pragma once

#include "platform/Printer.h"
#include "platform/RecordingCanvas.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace lunet::test {

class TRecordingPrinter : public TPrinter {
public:
    TRecordingPrinter(int width, int height, int pixelsPerInch)
        : width_(width), height_(height), ppi_(pixelsPerInch) {}

    struct Sheet {
        int Top = 0;
        TRect Visible;
        std::unique_ptr<TRecordingCanvas> Canvas;
    };
    std::vector<Sheet> Sheets;
    int JobsBegun = 0;
    int JobsEnded = 0;
    // The job's begin (or the sheet of this number, from 1) fails.
    bool FailBegin = false;
    int FailSheet = 0;

    // The texts drawn on sheet i, in order.
    QStringList Texts(int i) const;

    int PageWidth() const override { return width_; }
    int PageHeight() const override { return height_; }
    int PixelsPerInchX() const override { return ppi_; }
    int PixelsPerInchY() const override { return ppi_; }

protected:
    void BeginJob() override;
    void NextSheet() override;
    TCanvas &SheetCanvas(int top, const TRect &visible) override;
    bool EndJob() override;
    QString Target() const override { return QStringLiteral("Recorder"); }

private:
    int width_, height_, ppi_;
};

// The program's printer made a PDF printer for its lifetime: 600 dpi, Letter,
// quarter-inch margins (4800 x 6300 printable), printing to File. Afterwards
// the printer has no output file again.
class TPdfPrinter {
public:
    explicit TPdfPrinter(const QString &File);
    ~TPdfPrinter();
};

// What the poppler tools read from a PDF file.
int pdfPageCount(const QString &file);
// The text of each page.
QStringList pdfPageTexts(const QString &file);
// "width x height" of each picture in the file.
QStringList pdfImageSizes(const QString &file);
// Page (from 1) rendered at dpi.
QImage pdfPageImage(const QString &file, int page, int dpi);

} // namespace lunet::test
