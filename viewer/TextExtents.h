// Widths of stretches of a section's text, each byte measured in the font of
// its run. The advances are integers that add up, so prefix sums answer any
// stretch in constant time with exactly the width plain summation gives, and
// the fit search of a line costs nothing for the text after it.
#pragma once

#include "platform/TextMetrics.h"

#include <vector>

class TTextExtents {
public:
    // Forgets every advance; the next Append measures from position 0, with
    // room made for Capacity advances.
    void Clear(int Capacity = 0)
    {
        sums_.clear();
        sums_.reserve(size_t(Capacity) + 1);
        sums_.push_back(0);
    }
    int Length() const { return sums_.empty() ? 0 : int(sums_.size()) - 1; }
    // Appends the advances of Count bytes measured with Metric.
    void Append(const char *Bytes, int Count, const lunet::TTextMetric &Metric);

    // The width of the bytes From .. To - 1.
    int Extent(int From, int To) const { return sums_[To] - sums_[From]; }
    // How many of the MaxCount bytes from From fit: the largest count whose
    // extent minus Overhang is at most Room (0 when even one does not).
    int FitCount(int From, int MaxCount, int Room, int Overhang) const;

private:
    std::vector<int> sums_; // empty or starting at 0
};
