// One line of a PRE block: it keeps its blanks, never wraps, and is clipped
// at the right edge of the width it is drawn in.
#pragma once

#include "viewer/TextSection.h"

class TPreFormated : public TSection {
public:
    // A table column asks for at most this much for preformatted text.
    static constexpr int MaxMinWidth = 500;

    using TSection::TSection;
    TPreFormated(TSectionList *AMaster, const TPreFormated &Source) : TSection(AMaster, Source) {}

    std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const override;
    // One line whatever its width; MaxWidth is the smaller of 500 and the
    // line's width with the indent.
    int LayoutSection(lunet::TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs) override;
    void WidthRange(lunet::TCanvas &Canvas, int &Min, int &Max) override;
    // Every byte is kept, with no limit; an empty piece becomes one blank so
    // that an empty line still takes a line's height.
    void AppendText(const QByteArray &S) override;

protected:
    bool ClipsText() const override { return true; }
};
