#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;  // transposed direct form II
    double run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting curve, from their analog corner frequencies, so the curve is the
// same at any sample rate (published coefficients are for 48 kHz only).
Biquad highShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -120.0; }

}  // namespace

float gainDb(float gain) { return gain > 1e-6f ? 20.0f * std::log10(gain) : -120.0f; }

Loudness measureLoudness(const std::vector<float>& samples, int sampleRate) {
    Loudness out;
    if (samples.empty() || sampleRate <= 0) return out;
    const size_t n = samples.size();
    const size_t window = static_cast<size_t>(0.4 * sampleRate), hop = static_cast<size_t>(0.1 * sampleRate);

    // A clip shorter than a window is heard with silence after it.
    Biquad shelf = highShelf(sampleRate), pass = highPass(sampleRate);
    std::vector<double> sq(std::max(n, window), 0.0);
    double peak = 0, sum = 0;
    for (size_t i = 0; i < sq.size(); ++i) {
        const double x = i < n ? samples[i] : 0.0;
        const double y = pass.run(shelf.run(x));
        sq[i] = y * y;
        peak = std::max(peak, std::fabs(x));
        sum += x * x;
    }
    out.peakDb = gainDb(static_cast<float>(peak));
    out.rmsDb = sum > 0 ? static_cast<float>(10.0 * std::log10(sum / static_cast<double>(n))) : -120.0f;

    // Running sums give every window in one pass.
    std::vector<double> prefix(sq.size() + 1, 0.0);
    for (size_t i = 0; i < sq.size(); ++i) prefix[i + 1] = prefix[i] + sq[i];
    // Whole windows only, the last one flush with the end so the tail is heard too.
    std::vector<double> blocks;
    auto block = [&](size_t start) { return (prefix[start + window] - prefix[start]) / static_cast<double>(window); };
    const size_t last = sq.size() - window;
    for (size_t start = 0; start < last; start += hop) blocks.push_back(block(start));
    blocks.push_back(block(last));

    double loudest = 0;
    for (double b : blocks) loudest = std::max(loudest, b);
    out.momentaryMax = static_cast<float>(lufs(loudest));

    auto gatedMean = [&](double threshold) {
        double total = 0;
        size_t count = 0;
        for (double b : blocks)
            if (lufs(b) > threshold) {
                total += b;
                ++count;
            }
        return count ? total / static_cast<double>(count) : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated > 0) out.integrated = static_cast<float>(lufs(gatedMean(std::max(-70.0, lufs(ungated) - 10.0))));
    return out;
}

}  // namespace assetgen
