// The printer object: the page size of the sheet's printable area in device
// pixels, its pixels per inch, and a job of sheets drawn one after another.
//
// Sheets are drawn in screen pixels (the program's fixed 96 per inch) on a
// canvas that measures as the screen does, so what is laid out for the
// screen lands on paper at the same proportions. The job begins with the
// first sheet asked for and a new sheet starts only between two drawn
// ones, so a job of N sheets gives N sheets and no blank one; only a begun
// job is ended.
//
// The program has one printer (Printer()), made at first use for the
// system's default printer on a QPrinter; the print dialog changes it. Tests
// install another in its place.
#pragma once

#include "platform/Canvas.h"
#include "platform/Exceptions.h"

#include <QString>
#include <memory>

class QPrinter;

namespace lunet {

// The printer cannot take the job.
class EPrinterError : public Exception {
    using Exception::Exception;
};

class TPrinter {
public:
    TPrinter() = default;
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;
    virtual ~TPrinter() = default;

    // The printable area in device pixels, and the device's pixels per inch.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;

    // The printable area in screen pixels.
    int ScreenPageWidth() const;
    int ScreenPageHeight() const;

    // The canvas of the next sheet, showing screen Y = top at the top of the
    // printable area and only what falls inside it. The first call begins the
    // job ("Unable to print on ..." when it cannot), each later one starts a
    // new sheet.
    TCanvas &NewPage(int top = 0);
    // Whether a job has begun and not yet ended.
    bool Printing() const { return printing_; }
    // Ends a begun job; a job that does not complete raises EPrinterError.
    void EndDoc();
    // Ends a begun job after an error, raising nothing, so that the error
    // that stopped it is the one reported.
    void AbortDoc();

    // Whether a job has somewhere to go: a printer or an output file.
    virtual bool HasTarget() const { return true; }
    // The file a job writes, empty when it goes to a printer.
    virtual QString OutputFile() const { return {}; }

protected:
    virtual void BeginJob() = 0;
    virtual void NextSheet() = 0;
    // The canvas of the sheet just begun, mapped as NewPage says.
    virtual TCanvas &SheetCanvas(int top, const TRect &visible) = 0;
    // Ends the job; false when it did not complete.
    virtual bool EndJob() = 0;
    // What a failure names: the printer, or the output file.
    virtual QString Target() const = 0;

private:
    bool printing_ = false;
};

// The printer on a QPrinter.
class TQtPrinter : public TPrinter {
public:
    TQtPrinter();
    ~TQtPrinter() override;

    QPrinter &qprinter() { return *printer_; }

    int PageWidth() const override;
    int PageHeight() const override;
    int PixelsPerInchX() const override;
    int PixelsPerInchY() const override;
    // With no printer on the system and no file chosen, a job has nowhere
    // to go.
    bool HasTarget() const override;
    QString OutputFile() const override;

protected:
    void BeginJob() override;
    void NextSheet() override;
    TCanvas &SheetCanvas(int top, const TRect &visible) override;
    bool EndJob() override;
    QString Target() const override;

private:
    struct Job;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<Job> job_;
};

// The program's printer: the installed one, else the QPrinter one.
TPrinter &Printer();
// The program's QPrinter printer, made at first use for the default printer.
TQtPrinter &ProgramPrinter();

// Installs a printer for its lifetime in place of the program's.
class TScopedPrinter {
public:
    explicit TScopedPrinter(TPrinter &printer);
    ~TScopedPrinter();
    TScopedPrinter(const TScopedPrinter &) = delete;
    TScopedPrinter &operator=(const TScopedPrinter &) = delete;

private:
    TPrinter *previous_;
};

// A text file assigned to the printer: opening begins the job, each line
// written goes below the last at the printable left edge, one line height
// (the font's height and its external leading) further down; a line whose
// bottom would pass the printable bottom starts a new sheet, and a line wider
// than the sheet is cut. Closing ends the job. Every failure raises
// EInOutError; after one the job is ended all the same.
class TPrinterText {
public:
    // Begins the job in font (face, points, style, colour).
    TPrinterText(TPrinter &printer, const TFont &font);
    // Ends a job still open, raising nothing.
    ~TPrinterText();
    TPrinterText(const TPrinterText &) = delete;
    TPrinterText &operator=(const TPrinterText &) = delete;

    void WriteLine(const QByteArray &line);
    void Close();

private:
    // Runs step; a failure ends the job and is raised as EInOutError.
    template <typename Step> void Checked(Step step);

    TPrinter &printer_;
    TCanvas *canvas_ = nullptr;
    const TFont &font_;
    int y_ = 0;
};

} // namespace lunet
