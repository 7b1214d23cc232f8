/*
 * Runs print jobs in two layers: the base class tracks whether a job is open and chooses between
 * beginning one and starting a new sheet, while the QPrinter subclass does the device work through
 * protected hooks. NewPage hands out a canvas scaled to screen pixels, which the text writer fills
 * line by line until the next line no longer fits. The subclass's job object exists only from
 * BeginJob to EndJob, so its SheetCanvas and EndJob need a successful BeginJob first. A single
 * static pointer, shared by Printer() and the scoped installer, selects the printer in use.
 */
#include "platform/Printer.h"

#include <QPainter>
#include <QPrinter>

namespace lunet {
namespace {

constexpr int screenPixelsPerInch = 96;

// Returns the pointer by reference, so callers both read and replace it here; null means that no
// printer is installed.
TPrinter *&installedPrinter()
{
    static TPrinter *printer = nullptr;
    return printer;
}

} // namespace

// ---- TPrinter -------------------------------------------------------------

int TPrinter::ScreenPageWidth() const
{
    // For example, 4800 device pixels at 600 per inch are 4800 * 96 / 600 = 768 screen pixels.
    return MulDiv(PageWidth(), screenPixelsPerInch, PixelsPerInchX());
}

int TPrinter::ScreenPageHeight() const
{
    return MulDiv(PageHeight(), screenPixelsPerInch, PixelsPerInchY());
}

TCanvas &TPrinter::NewPage(int top)
{
    if (printing_) {
        // If this throws, printing_ stays true, so a later AbortDoc still ends the job.
        NextSheet();
    } else {
        BeginJob();
        // Set only once BeginJob has returned: a job that failed to begin leaves EndDoc and
        // AbortDoc nothing to end.
        printing_ = true;
    }
    return SheetCanvas(top, Rect(0, top, ScreenPageWidth(), top + ScreenPageHeight()));
}

void TPrinter::EndDoc()
{
    if (!printing_)
        return;
    // Cleared before EndJob, so after a failure the job counts as ended and a following AbortDoc
    // does nothing.
    printing_ = false;
    if (!EndJob())
        throw EPrinterError(QStringLiteral("Unable to print on ") + Target());
}

void TPrinter::AbortDoc()
{
    if (!printing_)
        return;
    printing_ = false;
    try {
        EndJob();
    } catch (...) {
    }
}

// ---- TQtPrinter -----------------------------------------------------------

struct TQtPrinter::Job {
    // Declared before the canvas, so it is destroyed after the canvas that is bound to it.
    QPainter painter;
    TCanvas canvas;
};

TQtPrinter::TQtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TQtPrinter::~TQtPrinter()
{
    // Has to run here, while job_ and printer_ exist and EndJob still resolves to this class; in
    // the base destructor neither would hold.
    AbortDoc();
}

int TQtPrinter::PageWidth() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width();
}

int TQtPrinter::PageHeight() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

int TQtPrinter::PixelsPerInchX() const { return printer_->resolution(); }
int TQtPrinter::PixelsPerInchY() const { return printer_->resolution(); }

bool TQtPrinter::HasTarget() const
{
    return !printer_->outputFileName().isEmpty() || !printer_->printerName().isEmpty();
}

QString TQtPrinter::OutputFile() const { return printer_->outputFileName(); }

QString TQtPrinter::Target() const
{
    return OutputFile().isEmpty() ? printer_->printerName() : OutputFile();
}

void TQtPrinter::BeginJob()
{
    if (!HasTarget())
        throw EPrinterError(QStringLiteral("No printer is available."));
    // Kept local until the painter has begun, so a failure throws with job_ unchanged.
    auto job = std::make_unique<Job>();
    if (!job->painter.begin(printer_.get()))
        throw EPrinterError(QStringLiteral("Unable to print on ") + Target());
    job->canvas.Bind(&job->painter);
    // Only the pointer moves; the Job stays at its address, so the painter bound to the canvas
    // remains the right one.
    job_ = std::move(job);
}

void TQtPrinter::NextSheet()
{
    if (!printer_->newPage())
        throw EPrinterError(QStringLiteral("Unable to print on ") + Target());
}

TCanvas &TQtPrinter::SheetCanvas(int top, const TRect &visible)
{
    QPainter &painter = job_->painter;
    // Without the reset, the scale and shift of each sheet would add to those of the sheet before.
    painter.resetTransform();
    painter.scale(double(PixelsPerInchX()) / screenPixelsPerInch,
                  double(PixelsPerInchY()) / screenPixelsPerInch);
    // Follows the scale, so top counts in screen pixels: with top = 1000 at 600 per inch, Y 1000
    // lands at device 0 and Y 1096 at 96 * 6.25 = 600.
    painter.translate(0, -top);
    painter.setClipRect(QRect(visible.Left, visible.Top, visible.width(), visible.height()));
    job_->canvas.SetVisibleBox(visible);
    return job_->canvas;
}

bool TQtPrinter::EndJob()
{
    // Taken out of job_, so the job is destroyed on return whatever end() reports.
    const std::unique_ptr<Job> job = std::move(job_);
    job->canvas.Bind(nullptr);
    return job->painter.end();
}

// ---- The program's printer ------------------------------------------------

TQtPrinter &ProgramPrinter()
{
    // Never freed: a QPrinter must not outlive the application object, and
    // a static one would.
    static TQtPrinter *printer = new TQtPrinter;
    return *printer;
}

TPrinter &Printer()
{
    return installedPrinter() ? *installedPrinter() : ProgramPrinter();
}

// Keeps the pointer installed before, null included, so nested scopes must end in reverse order to
// restore it correctly.
TScopedPrinter::TScopedPrinter(TPrinter &printer) : previous_(installedPrinter())
{
    installedPrinter() = &printer;
}

TScopedPrinter::~TScopedPrinter() { installedPrinter() = previous_; }

// ---- TPrinterText ---------------------------------------------------------

template <typename Step> void TPrinterText::Checked(Step step)
{
    try {
        step();
    } catch (const Exception &error) {
        // AbortDoc raises nothing, so the message passed on is that of the first failure.
        printer_.AbortDoc();
        throw EInOutError(error.message());
    } catch (const std::exception &error) {
        printer_.AbortDoc();
        throw EInOutError(QString::fromLocal8Bit(error.what()));
    }
}

// font is held by reference and assigned again on later sheets, so it must outlive this object.
TPrinterText::TPrinterText(TPrinter &printer, const TFont &font) : printer_(printer), font_(font)
{
    Checked([this] {
        canvas_ = &printer_.NewPage();
        canvas_->Font().Assign(font_);
    });
}

// After a Close the job is no longer open, and this does nothing.
TPrinterText::~TPrinterText() { printer_.AbortDoc(); }

void TPrinterText::WriteLine(const QByteArray &line)
{
    Checked([&] {
        if (!printer_.Printing())
            throw EInOutError(QStringLiteral("File not open"));
        const TTextMetric &metric = canvas_->Metric();
        const int height = metric.Height() + metric.ExternalLeading;
        // The y_ > 0 test lets a line taller than the sheet print at the top instead of leaving an
        // empty sheet. With height 16 and a page of 1000, the line at 976 ends at 992 and fits;
        // the next would end at 1008 and moves to a new sheet.
        if (y_ > 0 && y_ + height > printer_.ScreenPageHeight()) {
            canvas_ = &printer_.NewPage();
            canvas_->Font().Assign(font_);
            y_ = 0;
        }
        canvas_->SetTextAlign(TA_TOP);
        canvas_->SetBkMode(TRANSPARENT);
        canvas_->TextOut(0, y_, line);
        y_ += height;
    });
}

void TPrinterText::Close()
{
    Checked([this] { printer_.EndDoc(); });
}

} // namespace lunet
