// One input run through the document builder and the document the way the
// viewer uses them: parsed from the editor's lines and from a page file, laid
// out at a width taken from the input (0 and negative included), with images
// off or with a request handler that gives a small picture or none, drawn on
// a recording canvas and asked the hit tests at a few points. Each parse goes
// into a real viewer's document, so form controls are real widgets on its
// panel; their placements are applied and the document is cleared at the
// end. Message boxes (a table with too many columns) are answered OK and
// counted. The fuzzer and the replay of its findings share it. The only error
// that may come out of a parse is the open-comment error; anything else
// escapes to the caller.
#pragma once

#include "platform/AnsiCodec.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/RecordingCanvas.h"
#include "platform/TextMetrics.h"
#include "viewer/Document.h"
#include "viewer/HtmlBuilder.h"
#include "viewer/HtmlViewer.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace builderharness {

// The editor's logical lines of a text: split at CR LF, LF CR, CR or LF; a
// line end at the very end starts no further line.
inline QStringList SplitLines(const QByteArray &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char ch = text.at(i);
        if (ch != '\r' && ch != '\n') {
            ++i;
            continue;
        }
        lines << lunet::ansi::decode(text.constData() + start, i - start);
        const char partner = ch == '\r' ? '\n' : '\r';
        i += i + 1 < text.size() && text.at(i + 1) == partner ? 2 : 1;
        start = i;
    }
    if (start < text.size())
        lines << lunet::ansi::decode(text.constData() + start, text.size() - start);
    return lines;
}

// The message boxes answered since the counting seam was installed.
inline int &BoxesShown()
{
    static int count = 0;
    return count;
}

// Answers every message box with OK and counts it.
inline void InstallCountingBoxes()
{
    lunet::UserSeam::install([](const lunet::Prompt &) -> QVariant {
        ++BoxesShown();
        return lunet::mrOk;
    });
}

enum class TImages { Off, SmallPicture, NoPicture };

inline void SetUpDocument(TSectionList &doc, TImages images)
{
    doc.DefFontSize = 12;
    doc.DefFontName = QStringLiteral("Serif");
    doc.DefPreFontName = QStringLiteral("Mono");
    doc.DefFontColor = lunet::clBlack;
    doc.DefHotSpotColor = lunet::RGB(0, 0, 255);
    doc.BackgroundColor = lunet::clBtnFace;
    doc.ImagesOn = images != TImages::Off;
    doc.OnBitmapRequest = [images](THTMLViewer *, const QByteArray &,
                                   std::unique_ptr<lunet::TBitmap> &bitmap) {
        if (images == TImages::SmallPicture) {
            QImage picture(5, 3, QImage::Format_RGB32);
            picture.fill(Qt::red);
            bitmap = std::make_unique<lunet::TBitmap>(picture);
        }
    };
}

// Parses with Parse; an open comment at the end is the one error allowed.
template <class ParseStep> void ParseAllowingOpenComment(ParseStep parse)
{
    try {
        parse();
    } catch (const lunet::EParseError &error) {
        if (error.message() != QLatin1String("Open Comment at End of HTML File"))
            throw;
    }
}

// Draws the whole document, or, for WholePage false, a screen at its top
// and one at its bottom, as a viewer scrolled there would.
inline void LayOutDrawAndAsk(TSectionList &doc, int width, const QByteArray &findText,
                             bool wholePage = true)
{
    lunet::TRecordingCanvas canvas;
    int maxWidth = 0;
    int curs = 0;
    const int height = doc.LayoutCell(canvas, 0, width, maxWidth, curs);
    if (wholePage) {
        doc.DrawCell(canvas, lunet::TRect{0, 0, 800, height}, 1000, 10, 0);
    } else {
        doc.DrawCell(canvas, lunet::TRect{0, 0, 800, 600}, 1000, 10, 0);
        canvas.Clear();
        doc.DrawCell(canvas, lunet::TRect{0, height - 600, 800, height}, 1000, 10, 0);
    }
    canvas.Clear();
    doc.DrawCell(canvas, lunet::TRect{0, height / 2, 800, height / 2 + 300}, width, 10, 0);

    const std::array<int, 5> xs{-5, 0, 15, width / 2, 333};
    const std::array<int, 5> ys{0, 7, height / 2, height - 1, height + 5};
    for (int x : xs) {
        for (int y : ys) {
            QByteArray link;
            doc.LinkInCell(canvas, x, y, link);
            int xr = 0, yr = 0, ht = 0;
            const int pos = doc.CharPosInCell(canvas, x, y, xr, yr, ht);
            int cx = 0, cy = 0;
            doc.CaretPointInCell(canvas, pos, cx, cy);
        }
    }
    int cx = 0, cy = 0;
    for (int pos : {0, 1, curs / 2, curs - 1, curs, curs + 1})
        doc.CaretPointInCell(canvas, pos, cx, cy);
    if (!findText.isEmpty()) {
        doc.FindTextInCell(0, findText, false);
        doc.FindTextInCell(curs / 2, findText, true);
    }
}

// The whole run for one input in Viewer, whose document it leaves cleared.
// TempFile is where the page file is written.
inline void RunInput(THTMLViewer &viewer, const uint8_t *data, size_t size,
                     const QString &tempFile)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const int width = size > 0 ? int(int8_t(data[0])) * 9 : 0;
    const auto images = size > 1 ? TImages(data[1] % 3) : TImages::Off;
    const QByteArray findText = bytes.mid(2, 3);

    lunet::TFixedTextMetrics metrics;
    metrics.Advance = 7;
    lunet::TScopedScreenMetrics installed(metrics);

    TSectionList &doc = viewer.Document();
    const auto run = [&](auto parse) {
        SetUpDocument(doc, images);
        ParseAllowingOpenComment(parse);
        LayOutDrawAndAsk(doc, width, findText);
        doc.ControlPlacements.Apply();
        viewer.ClearDocument();
    };
    run([&] { ParseLines(doc, viewer.NameList(), SplitLines(bytes)); });
    QFile file(tempFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the page file");
    file.close();
    run([&] { ParseFile(doc, viewer.NameList(), tempFile); });
}

} // namespace builderharness
