/*
 * Computes chart positions inside a ChartBox without drawing anything. PlotLine scales to the
 * round value from AxisTop, while PlotBars scales to the largest count, so its tallest bar fills
 * the box's height. BucketLabel names the buckets that the bars refer to by index.
 */
#include "Scripts/stats/ChartLayout.h"

#include <algorithm>

#include "Scripts/stats/StatsText.h"

namespace stats {

namespace {
// A bar fills this share of its slot; the rest is the gap between bars.
constexpr float kBarShare = 0.72f;
}  // namespace

int64_t AxisTop(int64_t most) {
    constexpr int64_t kSteps[] = {1, 2, 3, 4, 5, 6, 8};
    // The floor of 100 also keeps PlotLine from dividing by zero when there are no scores. For
    // example, 1234 passes over 800 and 1000 and gives 2000, while 850 gives 1000.
    most = std::max<int64_t>(most, 100);
    for (int64_t power = 1;; power *= 10)
        for (const int64_t step : kSteps)
            if (step * power >= most) return step * power;
}

LinePlot PlotLine(const std::vector<int64_t>& scores, const ChartBox& box) {
    LinePlot out;
    int64_t most = 0;
    for (const int64_t s : scores) most = std::max(most, s);
    out.top = AxisTop(most);
    const size_t n = scores.size();
    for (size_t k = 0; k < n; ++k) {
        // A single score sits in the middle, since n - 1 would be zero; three scores fall at 0,
        // 0.5 and 1.
        const float along = n == 1 ? 0.5f : static_cast<float>(k) / static_cast<float>(n - 1);
        const float up = static_cast<float>(std::max<int64_t>(scores[k], 0)) / static_cast<float>(out.top);
        out.points.push_back({box.left + box.width * along, box.bottom + box.height * up});
    }
    return out;
}

BarPlot PlotBars(const std::array<int64_t, progress::kHistogramFloors.size()>& histogram, const ChartBox& box,
                 size_t minBuckets) {
    BarPlot out;
    // At least one slot, so the width is never divided by zero, and no more than the histogram
    // has, so the indexes below stay valid.
    size_t shown = std::min(std::max<size_t>(minBuckets, 1), histogram.size());
    for (size_t k = 0; k < histogram.size(); ++k) {
        // With minBuckets 4 and the last score in bucket 5, six slots are shown.
        if (histogram[k] > 0) shown = std::max(shown, k + 1);
        out.most = std::max(out.most, histogram[k]);
    }
    const float slot = box.width / static_cast<float>(shown);
    for (size_t k = 0; k < shown; ++k) {
        Bar bar;
        bar.bucket = k;
        bar.count = std::max<int64_t>(histogram[k], 0);
        bar.width = slot * kBarShare;
        // Centres the bar in its slot: with a width of 500 and five slots, a bar is 72 wide and
        // the first starts 14 from the left.
        bar.x = box.left + slot * (static_cast<float>(k) + 0.5f) - bar.width / 2;
        bar.height = out.most > 0 ? box.height * static_cast<float>(bar.count) / static_cast<float>(out.most) : 0;
        out.bars.push_back(bar);
    }
    return out;
}

std::string BucketLabel(size_t bucket) {
    if (bucket >= progress::kHistogramFloors.size()) return {};
    const std::string text = Short(progress::kHistogramFloors[bucket]);
    // The last bucket has no upper bound, hence the plus sign.
    return bucket + 1 == progress::kHistogramFloors.size() ? text + "+" : text;
}

}  // namespace stats
