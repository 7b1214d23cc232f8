#include "viewer/TextExtents.h"

void TTextExtents::Append(const char *Bytes, int Count, const lunet::TTextMetric &Metric)
{
    // No exact reserve here: a section of many short runs would copy the sums
    // once per run; Clear makes room for the whole text instead.
    if (sums_.empty())
        sums_.push_back(0);
    for (int i = 0; i < Count; ++i)
        sums_.push_back(sums_.back() + Metric.Advance(static_cast<unsigned char>(Bytes[i])));
}

int TTextExtents::FitCount(int From, int MaxCount, int Room, int Overhang) const
{
    // Extents grow with the count, so a binary search finds the last that fits.
    int lo = 0;
    int hi = MaxCount - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (Extent(From, From + mid + 1) - Overhang <= Room)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return lo;
}
