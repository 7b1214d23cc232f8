#include "tests/support/RecordingPrinter.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace lunet::test {

QStringList TRecordingPrinter::Texts(int i) const
{
    QStringList texts;
    for (const TCanvasCall &call : Sheets.at(i).Canvas->Calls)
        if (call.Op == TCanvasCall::TextOut || call.Op == TCanvasCall::TextRect)
            texts << QString::fromLatin1(call.Text).trimmed();
    // Texts that were only blanks are empty after trimming and go here.
    texts.removeAll(QString());
    return texts;
}

void TRecordingPrinter::BeginJob()
{
    // Thrown before the count, so JobsBegun holds only jobs that really began.
    if (FailBegin)
        throw EPrinterError(QStringLiteral("Unable to print on Recorder"));
    ++JobsBegun;
}

void TRecordingPrinter::NextSheet()
{
    // Sheets holds the sheets already handed out: with FailSheet 2, the call after one recorded
    // sheet throws (1 + 1). The default 0 never matches.
    if (FailSheet == int(Sheets.size()) + 1)
        throw EPrinterError(QStringLiteral("Unable to print on Recorder"));
}

TCanvas &TRecordingPrinter::SheetCanvas(int top, const TRect &visible)
{
    // The canvas lives on the heap, so the returned reference survives the vector growing.
    Sheets.push_back({top, visible, std::make_unique<TRecordingCanvas>()});
    Sheets.back().Canvas->SetVisibleBox(visible);
    return *Sheets.back().Canvas;
}

bool TRecordingPrinter::EndJob()
{
    ++JobsEnded;
    return true;
}

TPdfPrinter::TPdfPrinter(const QString &File)
{
    QPrinter &printer = ProgramPrinter().qprinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    printer.setOutputFileName(File);
}

TPdfPrinter::~TPdfPrinter() { ProgramPrinter().qprinter().setOutputFileName(QString()); }

namespace {

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start yields empty output, not an error.
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

} // namespace

int pdfPageCount(const QString &file)
{
    for (const QByteArray &line : run(QStringLiteral("pdfinfo"), {file}).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QStringList pdfPageTexts(const QString &file)
{
    QStringList pages =
        QString::fromUtf8(run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}))
            .split(QLatin1Char('\f'));
    // Each page ends in a form feed, so the split leaves an empty last piece.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList pdfImageSizes(const QString &file)
{
    QStringList sizes;
    const QList<QByteArray> lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split('\n');
    // The first two lines are the table's heading; width and height are the fourth and fifth
    // columns.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() > 4)
            sizes << QStringLiteral("%1 x %2").arg(QString::fromLatin1(fields[3]), QString::fromLatin1(fields[4]));
    }
    return sizes;
}

QImage pdfPageImage(const QString &file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                    QStringLiteral("-r"), QString::number(dpi),
                                    QStringLiteral("-f"), QString::number(page),
                                    QStringLiteral("-l"), QString::number(page), file, prefix});
    // The picture is loaded before dir goes and deletes the file.
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace lunet::test
