// Shared set-up of the viewer tests: sections of fixed heights that record
// what they are asked, and a viewer whose loads build a document of such
// sections instead of parsing HTML.
#pragma once

#include "platform/TextMetrics.h"
#include "platform/ThumbScrollBox.h"
#include "viewer/HtmlViewer.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace viewertest {

// A section of a fixed height (another one while images are on), with
// links in bands of X and text where it is asked.
class TFakeSection : public TSectionBase {
public:
    explicit TFakeSection(int height, int heightWithImages = -1)
        : HeightOff(height), HeightOn(heightWithImages < 0 ? height : heightWithImages)
    {
        Height = height;
        TextLen = 10;
    }

    int LayoutSection(lunet::TCanvas &, int Y, int Width, int &MaxWidth, int &Curs) override
    {
        Widths.push_back(Width);
        if (OnLayout)
            OnLayout();
        if (Throws)
            throw std::runtime_error("layout failed");
        FirstChar = Curs;
        Curs += TextLen;
        Top = Y;
        Height = Document && Document->ImagesOn ? HeightOn : HeightOff;
        MaxWidth = Width;
        return Height;
    }
    int DrawSection(lunet::TCanvas &Canvas, const lunet::TRect &ARect, int Width, int X,
                    int Y) override
    {
        if (Y + Height >= ARect.Top && Y < ARect.Bottom) {
            ++Draws;
            if (OnDraw)
                OnDraw(Y);
        }
        return Y + Height;
    }
    // A link "name" covers X from Left (content coordinates) for 50 pixels.
    bool LinkInSection(lunet::TCanvas &, int X, int, QByteArray &Link) override
    {
        for (const auto &[left, name] : Links)
            if (X >= left && X < left + 50) {
                Link = name;
                return true;
            }
        return false;
    }
    // Every 10 pixels of X one character.
    int CharPosInSection(lunet::TCanvas &, int X, int Y, int &XR, int &YR, int &Ht) override
    {
        if (X < 0)
            return -1;
        XR = X;
        YR = 0;
        Ht = 10;
        return FirstChar + std::min(X / 10, TextLen - 1);
    }

    int HeightOff;
    int HeightOn;
    bool Throws = false;
    std::vector<int> Widths;
    int Draws = 0;
    std::vector<std::pair<int, QByteArray>> Links;
    std::function<void()> OnLayout;
    std::function<void(int Y)> OnDraw;
};

// A viewer whose loads build the sections that Build adds, or parse HTML
// while Build is unset.
class TFakeViewer : public THTMLViewer {
public:
    using THTMLViewer::FollowLink;
    using THTMLViewer::THTMLViewer;

    // Follows Link as a mouse-up on it would.
    void Follow(const QByteArray &Link)
    {
        CoveredLink_ = Link;
        FollowLink();
    }

    std::function<void(TSectionList &Document, TAnchorList &Names)> Build;
    QByteArray Title;

protected:
    // Without Build the real parser runs.
    void ParseLines(const QStringList &Lines) override
    {
        Build ? build() : THTMLViewer::ParseLines(Lines);
    }
    void ParseFile(const QString &FileName) override
    {
        Build ? build() : THTMLViewer::ParseFile(FileName);
    }

private:
    void build()
    {
        ParsedTitle = Title;
        ParsedBase.clear();
        if (Build)
            Build(Document(), NameList());
    }
};

// Adds fake sections of the given heights; answers them.
inline std::vector<TFakeSection *> addSections(TSectionList &doc, std::vector<int> heights)
{
    std::vector<TFakeSection *> added;
    for (const int height : heights) {
        auto section = std::make_unique<TFakeSection>(height);
        added.push_back(section.get());
        doc.AddSection(std::move(section));
    }
    return added;
}

// A viewer of Width x Height, shown, with the fixed-width metrics.
class ViewerFixture : public ::testing::Test {
protected:
    void showViewer(int width, int height)
    {
        viewer.resize(width, height);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }
    // Loads a document of sections of these heights through DisplayLines.
    std::vector<TFakeSection *> load(std::vector<int> heights)
    {
        std::vector<TFakeSection *> sections;
        viewer.Build = [&](TSectionList &doc, TAnchorList &) { sections = addSections(doc, heights); };
        viewer.DisplayLines({});
        viewer.Build = nullptr;
        return sections;
    }

    lunet::TFixedTextMetrics fake;
    lunet::TScopedScreenMetrics installed{fake};
    TFakeViewer viewer;
};

} // namespace viewertest
