/*
 * Adds tones and filtered noise into one sample buffer, then processes that buffer as a whole.
 * tone and noise compute one sample at a time, shape it with the shared envelope and pass it to
 * add, which alone decides what happens beyond the ends. echo, lowpass and fadeEdges rewrite what
 * is already in the buffer, so they affect only sounds added before them.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr float kTau = 6.28318530718f;

// Sine and triangle swing between -1 and 1, square and saw only to 0.7. The triangle starts at its
// peak: phase 0 gives 1, phase 0.5 gives -1.
float waveAt(Wave w, float phase) {  // phase in cycles, 0..1
    switch (w) {
        case Wave::Sine: return std::sin(kTau * phase);
        case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Square: return phase < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw: return (2.0f * phase - 1.0f) * 0.7f;
    }
    return 0.0f;
}

float envelope(float t, float dur, float attack, float decay) {
    float e = attack > 0 && t < attack ? t / attack : 1.0f;
    // Clamped at 0 so the decay starts only once the attack is over; one decay time later the
    // level is down to about 37 percent.
    if (decay > 0) e *= std::exp(-std::max(0.0f, t - attack) / decay);
    const float fade = 0.004f;  // no click at the end of the note
    if (t > dur - fade) e *= std::max(0.0f, (dur - t) / fade);
    return e;
}

// xorshift32: a fixed, tiny generator so every run gives the same noise.
struct Rng {
    // Must not be 0: shifts and xors of 0 give 0 again, and the noise would stay constant.
    uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

}  // namespace

// Equal temperament around note 69 at 440 Hz; 12 steps double the frequency, so 81 gives 880.
float noteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Holds at least one sample however short the request, which add's modulo and lowpass's look at
// the last sample rely on.
Track::Track(float seconds, bool loop)
    : s_(static_cast<size_t>(std::max(1.0f, seconds * kSampleRate)), 0.0f), loop_(loop) {}

void Track::add(long i, float v) {
    long n = static_cast<long>(s_.size());
    // The second modulo handles negative positions, because % keeps the sign: with n = 100, -3
    // becomes 97 and 250 becomes 50.
    if (loop_) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) s_[static_cast<size_t>(i)] += v;
}

void Track::tone(float at, const Tone& t) {
    long start = std::lround(at * kSampleRate);
    long count = std::lround(t.dur * kSampleRate);
    float f1 = t.freqEnd > 0 ? t.freqEnd : t.freq;
    double phase = 0, modPhase = 0;
    // Exponential sweep as a constant ratio per sample.
    double ratio = count > 1 ? std::pow(static_cast<double>(f1) / t.freq, 1.0 / (count - 1)) : 1.0;
    double fs = t.freq;
    for (long i = 0; i < count; ++i, fs *= ratio) {
        float time = static_cast<float>(i) / kSampleRate;
        float f = static_cast<float>(fs);
        if (t.vibratoHz > 0) f *= 1.0f + t.vibratoDepth * std::sin(kTau * t.vibratoHz * time);
        float p = static_cast<float>(phase);
        if (t.fmIndex > 0) {
            // fmIndex is in radians while phase counts cycles, hence the division by kTau.
            p += t.fmIndex * std::sin(kTau * static_cast<float>(modPhase)) / kTau;
            modPhase += f * t.fmRatio / kSampleRate;
            modPhase -= std::floor(modPhase);
        }
        // FM can push the phase below 0 or above 1, and waveAt expects it within one cycle.
        p -= std::floor(p);
        add(start + i, waveAt(t.wave, p) * t.gain * envelope(time, t.dur, t.attack, t.decay));
        // Summing the phase step by step keeps the wave continuous while sweep and vibrato change
        // the frequency.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
    }
}

void Track::noise(float at, const Noise& n) {
    long start = std::lround(at * kSampleRate);
    long count = std::lround(n.dur * kSampleRate);
    float c1 = n.cutoffEnd > 0 ? n.cutoffEnd : n.cutoff;
    Rng rng{n.seed ? n.seed : 1};
    float low = 0, band = 0;
    // More resonance means less damping: 0.7 gives 1.3 and 1.3 gives 0.7. The lower bound keeps
    // some damping at high settings.
    float damp = std::clamp(2.0f - n.resonance, 0.05f, 2.0f);
    double ratio = count > 1 ? std::pow(static_cast<double>(c1) / n.cutoff, 1.0 / (count - 1)) : 1.0;
    double cut = n.cutoff;
    for (long i = 0; i < count; ++i, cut *= ratio) {
        float time = static_cast<float>(i) / kSampleRate;
        // Chamberlin state-variable filter, run twice per sample: at the doubled rate, with the cutoff kept
        // at or below a quarter of the sample rate, it stays stable for every damping used here.
        float fc = std::min(static_cast<float>(cut), kSampleRate * 0.25f);
        float f = 2.0f * std::sin(3.14159265f * fc / (2.0f * kSampleRate));
        float x = rng.next(), high = 0;
        for (int k = 0; k < 2; ++k) {
            low += f * band;
            high = x - low - damp * band;
            band += f * high;
        }
        float y = n.filter == Filter::Low ? low : n.filter == Filter::Band ? band : high;
        add(start + i, y * n.gain * envelope(time, n.dur, n.attack, n.decay));
    }
}

void Track::echo(float delay, float feedback, float wet) {
    long d = std::max(1L, std::lround(delay * kSampleRate));
    long n = static_cast<long>(s_.size());
    std::vector<float> e(s_.size(), 0.0f);
    // Two passes round the buffer in loop mode so the tail that wraps feeds back in as well.
    int passes = loop_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (long i = 0; i < n; ++i) {
            long j = i - d;
            float prev = 0;
            if (j >= 0)
                prev = s_[static_cast<size_t>(j)] + e[static_cast<size_t>(j)];
            else if (loop_)
                prev = s_[static_cast<size_t>(j + n)] + e[static_cast<size_t>(j + n)];
            // Takes in the earlier echo as well as the dry sound, so repeats die away: with
            // feedback 0.5 a click returns at 0.5, 0.25, 0.125, each then scaled by wet. The dry
            // buffer stays untouched until the loop below.
            e[static_cast<size_t>(i)] = prev * feedback;
        }
    for (long i = 0; i < n; ++i) s_[static_cast<size_t>(i)] += e[static_cast<size_t>(i)] * wet;
}

void Track::lowpass(float cutoff) {
    float a = 1.0f - std::exp(-kTau * cutoff / kSampleRate);
    // A loop starts from its last sample instead of silence, which avoids a dip at the seam.
    float y = loop_ ? s_.back() : 0.0f;
    for (float& v : s_) v = y += a * (v - y);
}

void Track::fadeEdges(float seconds) {
    // At most half the buffer, so the two ramps never overlap. The first and last samples end up
    // at exactly 0.
    size_t n = std::min(s_.size() / 2, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / n;
        s_[i] *= k;
        s_[s_.size() - 1 - i] *= k;
    }
}

}  // namespace assetgen
