// The loudness meter the mix is set by: its calibration, its weighting, its windows and its gates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "loudness.h"
#include "mix.h"
#include "wav_writer.h"

namespace {

using assetgen::kSampleRate;
using assetgen::Loudness;
using assetgen::measureLoudness;

// The phase is worked out in double: six seconds at 997 Hz reach about 37,600 radians, where
// neighbouring floats are some 0.004 apart, enough to add noise to the tone.
std::vector<float> sine(float hz, float seconds, float amplitude) {
    std::vector<float> s(static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] =
            amplitude * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / kSampleRate));
    return s;
}

// `a` is taken by value and extended, so a caller's clip stays unchanged and can be joined again.
std::vector<float> joined(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Loudness, AFullScaleSineAtOneKilohertzReadsMinusThree) {
    // The reference point of the scale: a full-scale 997 Hz sine is -3.01 LUFS.
    const Loudness l = measureLoudness(sine(997, 3, 1.0f), kSampleRate);
    // A sine of amplitude 1 has a mean square of one half, and 10 * log10(0.5) is -3.01. Peak and
    // RMS are held to a tighter tolerance than the two loudness figures.
    EXPECT_NEAR(l.integrated, -3.01f, 0.1f);
    EXPECT_NEAR(l.momentaryMax, -3.01f, 0.1f);
    EXPECT_NEAR(l.peakDb, 0.0f, 0.05f);
    EXPECT_NEAR(l.rmsDb, -3.01f, 0.05f);
}

TEST(Loudness, FollowsTheGainInDecibels) {
    const float ref = measureLoudness(sine(997, 2, 1.0f), kSampleRate).integrated;
    // These gains are about -6, -20 and -40 dB, so the quietest tone should read near -43.
    for (float gain : {0.5f, 0.1f, 0.01f}) {
        SCOPED_TRACE(gain);
        const Loudness l = measureLoudness(sine(997, 2, gain), kSampleRate);
        EXPECT_NEAR(l.integrated - ref, 20 * std::log10(gain), 0.05f);
        EXPECT_NEAR(l.peakDb, 20 * std::log10(gain), 0.05f);
    }
}

TEST(Loudness, WeightsHighsUpAndDeepBassDown) {
    struct Case {
        float hz, low, high;  // dB relative to 997 Hz
    };
    // Every tone has the same amplitude, so subtracting this reading leaves only the effect of the
    // frequency weighting.
    const float ref = measureLoudness(sine(997, 2, 0.5f), kSampleRate).integrated;
    for (const Case& c : {Case{20, -16, -12}, Case{100, -2.5f, -1}, Case{5000, 3, 4.5f}, Case{9000, 3, 4.5f}}) {
        SCOPED_TRACE(c.hz);
        const float rel = measureLoudness(sine(c.hz, 2, 0.5f), kSampleRate).integrated - ref;
        EXPECT_GE(rel, c.low);
        EXPECT_LE(rel, c.high);
    }
}

TEST(Loudness, AShortSoundReadsQuieterThanAHeldOneOfTheSameSize) {
    // Heard over a 400 ms window, 50 ms of tone carries an eighth of the energy: 9 dB less.
    const float held = measureLoudness(sine(997, 1, 0.5f), kSampleRate).momentaryMax;
    // The clip is shorter than one window, so the rest of the window has to count as silence: 10 *
    // log10(0.05 / 0.4) is -9.03.
    const float blip = measureLoudness(sine(997, 0.05f, 0.5f), kSampleRate).momentaryMax;
    EXPECT_NEAR(blip - held, -9.03f, 0.3f);
}

TEST(Loudness, SilenceAndQuietStretchesAreGatedOut) {
    // Long stretches, so the few windows across the joins hardly count.
    const std::vector<float> loud = sine(997, 6, 0.5f);
    const float alone = measureLoudness(loud, kSampleRate).integrated;
    // Silence falls under the absolute gate.
    EXPECT_NEAR(measureLoudness(joined(loud, std::vector<float>(12 * kSampleRate, 0.0f)), kSampleRate).integrated,
                alone, 0.2f);
    // A stretch 30 dB down falls under the relative gate; one 5 dB down counts and pulls the mean down.
    EXPECT_NEAR(measureLoudness(joined(loud, sine(997, 6, 0.5f * 0.0316f)), kSampleRate).integrated, alone, 0.2f);
    // The factor 0.562 is 10^(-5/20). Two equal stretches at 0 and -5 dB average to (1 + 0.316) /
    // 2 = 0.658 of the energy, about 1.8 dB down, which lies between the two bounds below.
    const float withQuieter = measureLoudness(joined(loud, sine(997, 6, 0.5f * 0.562f)), kSampleRate).integrated;
    EXPECT_LT(withQuieter, alone - 1.0f);
    EXPECT_GT(withQuieter, alone - 5.0f);
}

TEST(Loudness, NothingToMeasureReadsAsSilence) {
    // One clip has no samples at all and the other only zeros. The upper bounds accept a very low
    // floor or minus infinity, but a NaN from dividing by zero or a bad logarithm fails them.
    for (const std::vector<float>& s : {std::vector<float>{}, std::vector<float>(1000, 0.0f)}) {
        const Loudness l = measureLoudness(s, kSampleRate);
        EXPECT_LE(l.integrated, -100);
        EXPECT_LE(l.momentaryMax, -100);
        EXPECT_LE(l.peakDb, -100);
    }
}

using assetgen::levelTo;
using assetgen::LoudnessMeasure;

TEST(LevelTo, BringsAClipToItsTargetUnderTheCeiling) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        float target;
        LoudnessMeasure measure;
    };
    // Each target can be met below the ceiling, so `capped` must stay false. The quiet tone reads
    // about -29 and needs some 17 dB, which takes its peak from 0.05 to roughly 0.35.
    const Case cases[] = {
        {"quiet tone up", sine(880, 0.5f, 0.05f), -12, LoudnessMeasure::MomentaryMax},
        {"loud tone down", sine(880, 0.5f, 0.9f), -30, LoudnessMeasure::MomentaryMax},
        {"loop by its mean", joined(sine(440, 3, 0.3f), sine(660, 3, 0.1f)), -24, LoudnessMeasure::Integrated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> s = c.samples;
        const assetgen::Leveled l = levelTo(s, kSampleRate, c.target, c.measure, 0.9f);
        // levelTo changes the samples in place, so they are measured afresh here instead of
        // relying on the figures it returns.
        const Loudness m = measureLoudness(s, kSampleRate);
        EXPECT_NEAR(c.measure == LoudnessMeasure::Integrated ? m.integrated : m.momentaryMax, c.target, 0.1f);
        EXPECT_FALSE(l.capped);
        EXPECT_LE(m.peakDb, 20 * std::log10(0.9f) + 0.01f);
    }
}

TEST(LevelTo, AClickThatCannotReachItsTargetCleanlyStopsShortAndSaysSo) {
    std::vector<float> click(kSampleRate / 2, 0.0f);
    // A peak of 0.2 under a ceiling of 0.9 leaves room for a gain of 4.5, about 13 dB. Two samples
    // hold so little energy over a window that this falls far short of -10.
    click[100] = 0.2f;
    click[101] = -0.2f;
    const assetgen::Leveled l = levelTo(click, kSampleRate, -10, LoudnessMeasure::MomentaryMax, 0.9f);
    EXPECT_TRUE(l.capped);
    EXPECT_LT(l.loudness.momentaryMax, -20);
    for (float v : click) EXPECT_LE(std::fabs(v), 0.9f);
}

TEST(LevelTo, SamplesThatAreNotNumbersBecomeSilence) {
    std::vector<float> s = sine(440, 0.5f, 0.3f);
    s[10] = std::numeric_limits<float>::quiet_NaN();
    s[20] = std::numeric_limits<float>::infinity();
    // The bad samples must be cleared before the level is measured, since a single NaN in the
    // energy sum would spoil the gain and with it the whole clip.
    levelTo(s, kSampleRate, -20, LoudnessMeasure::MomentaryMax, 0.9f);
    EXPECT_EQ(s[10], 0.0f);
    EXPECT_EQ(s[20], 0.0f);
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    EXPECT_NEAR(measureLoudness(s, kSampleRate).momentaryMax, -20, 0.2f);
}

}  // namespace
