#pragma once
// Where the statistics' charts put their marks, in the chart's own space (x right, y up, canvas
// pixels): the line of the last scores over an axis that ends on a round number, and the histogram's
// bars. Heights are proportional to the values: a score of half the axis's top sits half-way up.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/progress/Stats.h"

namespace stats {

struct ChartBox {
    float left = 0, bottom = 0, width = 0, height = 0;
};

struct ChartPoint {
    float x = 0, y = 0;
};

// The least of 1, 2, 3, 4, 5, 6, 8 times a power of ten that is at least `most`, and at least 100.
int64_t AxisTop(int64_t most);

struct LinePlot {
    int64_t top = 0;                 // the value at the box's top edge
    std::vector<ChartPoint> points;  // oldest score first, spread over the whole width
};
LinePlot PlotLine(const std::vector<int64_t>& scores, const ChartBox& box);

struct Bar {
    size_t bucket = 0;
    int64_t count = 0;
    float x = 0, width = 0, height = 0;  // x is the left edge; every bar stands on the box's bottom
};
struct BarPlot {
    int64_t most = 0;  // the tallest bar's count
    std::vector<Bar> bars;
};
// Buckets from the first up to the highest one with a score (and at least `minBuckets`), each in an
// equal slot of the width; empty buckets have no height.
BarPlot PlotBars(const std::array<int64_t, progress::kHistogramFloors.size()>& histogram, const ChartBox& box,
                 size_t minBuckets);
// A bucket's label under its bar: its lowest score, short ("0", "500", "1k", "7.5k", "100k+").
std::string BucketLabel(size_t bucket);

}  // namespace stats
