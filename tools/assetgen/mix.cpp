#include "mix.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// How far past the ceiling a peak may be driven into the soft knee: beyond this the rounding is heard
// as distortion, so a clip that needs more is left quieter instead.
constexpr float kMaxDrive = 1.15f;
constexpr float kKneeShare = 0.6f;  // the knee starts at this share of the ceiling

float softLimit(float x, float ceiling) {
    const float knee = ceiling * kKneeShare, room = ceiling - knee;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}

float reading(const Loudness& l, LoudnessMeasure m) {
    return m == LoudnessMeasure::Integrated ? l.integrated : l.momentaryMax;
}

}  // namespace

Leveled levelTo(std::vector<float>& samples, int sampleRate, float target, LoudnessMeasure measure, float ceiling) {
    for (float& v : samples)
        if (!std::isfinite(v)) v = 0.0f;
    Leveled out;
    out.loudness = measureLoudness(samples, sampleRate);
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    if (peak <= 0 || reading(out.loudness, measure) <= -100.0f) return out;

    // The knee takes away a little loudness as it rounds the peaks, so correct the gain a few times.
    const std::vector<float> dry = samples;
    const float maxGain = kMaxDrive * ceiling / peak;
    float gain = std::pow(10.0f, (target - reading(out.loudness, measure)) / 20.0f);
    for (int pass = 0; pass < 4; ++pass) {
        out.capped = gain > maxGain;
        gain = std::min(gain, maxGain);
        for (size_t i = 0; i < dry.size(); ++i) samples[i] = softLimit(dry[i] * gain, ceiling);
        out.loudness = measureLoudness(samples, sampleRate);
        const float miss = target - reading(out.loudness, measure);
        if (std::fabs(miss) < 0.05f || (out.capped && miss > 0)) break;
        gain *= std::pow(10.0f, miss / 20.0f);
    }
    out.capped = out.capped && target - reading(out.loudness, measure) > 0.05f;
    return out;
}

}  // namespace assetgen
