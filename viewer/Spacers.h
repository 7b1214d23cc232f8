// Sections without text that give a page its vertical rhythm and its rules.
// Their heights are pixels for a default font size of 12 points, scaled by
// the document's DefFontSize whenever they join a document or the defaults change.
#pragma once

#include "viewer/Document.h"

// The space of a paragraph break: 14 pixels at 12 points.
class TParagraphSpace : public TSectionBase {
public:
    TParagraphSpace() = default;
    TParagraphSpace(TSectionList *AMaster, const TParagraphSpace &T) : TSectionBase(AMaster, T) {}
    std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const override;
    void RecalcSpacing() override;
};

// The space around a heading or a table caption, by heading level.
class THeadingSpace : public TSectionBase {
public:
    explicit THeadingSpace(int Level) : HeadingLevel(Level) {}
    THeadingSpace(TSectionList *AMaster, const THeadingSpace &T)
        : TSectionBase(AMaster, T), HeadingLevel(T.HeadingLevel) {}
    std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const override;
    void RecalcSpacing() override;

    int HeadingLevel;
};

// A horizontal rule, 10 pixels in from each side of the width it was laid out for.
class THorzLine : public TSectionBase {
public:
    THorzLine() = default;
    THorzLine(TSectionList *AMaster, const THorzLine &T) : TSectionBase(AMaster, T) {}
    std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const override;
    int LayoutSection(lunet::TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs) override;
    int DrawSection(lunet::TCanvas &Canvas, const lunet::TRect &ARect, int Width, int X,
                    int Y) override;
    void RecalcSpacing() override;

    int RuleWidth = 0;
};
