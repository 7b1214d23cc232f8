// Shared set-up of the text section tests: the fixed-width metrics (every
// byte 10 px; 12 points = 16 px: cell 16, descent 4, leading 2, so a line is
// 18 high), a recording canvas and a document of default size 12.
#pragma once

#include "platform/RecordingCanvas.h"
#include "platform/TextMetrics.h"
#include "viewer/Document.h"
#include "viewer/Fonts.h"
#include "viewer/FormControlRef.h"
#include "viewer/TextSection.h"

#include <gtest/gtest.h>

#include <memory>

namespace sectiontest {

constexpr lunet::TColor textColor = lunet::RGB(1, 2, 3);
constexpr lunet::TColor linkColor = lunet::RGB(0, 0, 200);

// A form control as a text section sees it.
class TFakeControl : public TSectionControl {
public:
    TFakeControl(int pos, int width, int height, bool onBaseLine = false, bool radio = false)
        : Pos(pos), Width(width), Height(height), OnBaseLine(onBaseLine), Radio(radio) {}
    int ControlPos() const override { return Pos; }
    int ControlWidth() const override { return Width; }
    int ControlHeight() const override { return Height; }
    bool ControlOnBaseLine() const override { return OnBaseLine; }
    bool IsRadioButton() const override { return Radio; }
    void HideControl() override { Visible = false; }
    void PlaceControl(int left, int top) override
    {
        Left = left;
        Top = top;
        Visible = true;
    }
    void RepaintRadioButton() override { ++Repaints; }

    int Pos, Width, Height;
    bool OnBaseLine, Radio;
    bool Visible = true;
    int Left = -400, Top = -400, Repaints = 0;
};

class SectionFixture : public ::testing::Test {
protected:
    SectionFixture()
    {
        doc.DefFontSize = 12;
        doc.DefFontName = QStringLiteral("Serif");
        doc.DefPreFontName = QStringLiteral("Mono");
        doc.DefFontColor = textColor;
        doc.DefHotSpotColor = linkColor;
        doc.BackgroundColor = lunet::clWhite;
        doc.ControlPlacements.Clear();
    }
    ~SectionFixture() override { doc.ControlPlacements.Clear(); }

    // A font of the document at Points (nominal, so it scales with the defaults).
    std::unique_ptr<TMyFont> font(int points = 12, lunet::TColor color = textColor)
    {
        auto f = std::make_unique<TMyFont>();
        f->SetName(doc.DefFontName);
        f->SetNominalSize(doc, points);
        f->SetColor(color);
        return f;
    }

    // A section of type S made with its constructor's arguments, filled with
    // text, added to the document.
    template <class S = TSection, class... Args> S *add(const QByteArray &text, Args &&...args)
    {
        auto section = std::make_unique<S>(std::forward<Args>(args)...);
        if (!text.isEmpty())
            section->AppendText(text);
        S *raw = section.get();
        doc.AddSection(std::move(section));
        return raw;
    }
    TSection *plain(const QByteArray &text, int level = 0, int justify = jLeft)
    {
        return add<TSection>(text, level, *font(), QByteArray(), justify);
    }

    int layout(TSection *section, int width, int y = 0)
    {
        int maxWidth = 0;
        int curs = 0;
        return section->LayoutSection(canvas, y, width, maxWidth, curs);
    }

    // The characters of every line.
    static std::vector<int> counts(const TSection *section)
    {
        std::vector<int> result;
        for (const LineRec *line : section->LineRecs)
            result.push_back(line->CharCount);
        return result;
    }

    lunet::TFixedTextMetrics fake;
    lunet::TScopedScreenMetrics installed{fake};
    lunet::TRecordingCanvas canvas;
    TSectionList doc{nullptr, nullptr};
};

} // namespace sectiontest
