/*
 * Lays a line out through TSection at a width it cannot exceed, then reports a capped width
 * instead.
 */
#include "viewer/PreFormatted.h"

#include <algorithm>

std::unique_ptr<TSectionBase> TPreFormated::CreateClone(TSectionList *AMaster) const
{
    return std::make_unique<TPreFormated>(AMaster, *this);
}

void TPreFormated::AppendText(const QByteArray &S)
{
    // Calling AppendBytes directly bypasses the blank skipping and length limit of
    // TSection::AppendText.
    if (S.isEmpty())
        AppendBytes(" ", 1);
    else
        AppendBytes(S.constData(), int(S.size()));
}

int TPreFormated::LayoutSection(lunet::TCanvas &Canvas, int Y, int Width, int &MaxWidth, int &Curs)
{
    // Laid out in a width that holds the whole line, however wide it is.
    constexpr int unwrappedWidth = 32000;
    int lineWidth = 0;
    int min = 0;
    WidthRange(Canvas, min, lineWidth);
    const int height = TSection::LayoutSection(Canvas, Y, std::max(unwrappedWidth, lineWidth),
                                               MaxWidth, Curs);
    MaxWidth = min;
    return height;
}

void TPreFormated::WidthRange(lunet::TCanvas &Canvas, int &Min, int &Max)
{
    TSection::WidthRange(Canvas, Min, Max);
    // Replaces the widest-word minimum, as the line cannot break: 300 pixels stay 300, 2000 become
    // 500.
    Min = std::min(Max, MaxMinWidth);
}
