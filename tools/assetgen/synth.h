#pragma once
#include <cstdint>
#include <vector>

#include "wav_writer.h"

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Saw };

// One pitched note: attack ramp, then exponential decay, with an optional pitch sweep (exponential from
// freq to freqEnd over the note), FM for bell-like tones and vibrato.
struct Tone {
    Wave wave = Wave::Sine;
    float freq = 440.0f;
    float freqEnd = 0.0f;  // 0 keeps the pitch
    float dur = 0.2f;
    float attack = 0.005f;
    float decay = 0.0f;  // time constant in seconds; 0 holds the level until the end fade
    float gain = 0.5f;
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
};

enum class Filter { Low, Band, High };

// Filtered noise with the same envelope shape; the filter cutoff sweeps from cutoff to cutoffEnd.
struct Noise {
    float dur = 0.2f;
    float attack = 0.005f;
    float decay = 0.0f;
    float gain = 0.5f;
    Filter filter = Filter::Low;
    float cutoff = 2000.0f;
    float cutoffEnd = 0.0f;  // 0 keeps the cutoff
    float resonance = 0.7f;  // 0..~1.4; higher rings more
    uint32_t seed = 1;
};

// A mono mix buffer. In loop mode anything that runs past the end wraps to the start, so the file loops
// without a seam.
class Track {
public:
    explicit Track(float seconds, bool loop = false);

    void tone(float at, const Tone& t);
    void noise(float at, const Noise& n);
    // A feedback echo; in loop mode the echo tail wraps too.
    void echo(float delay, float feedback, float wet);
    void lowpass(float cutoff);
    void fadeEdges(float seconds);

    const std::vector<float>& samples() const { return s_; }

private:
    void add(long i, float v);
    std::vector<float> s_;
    bool loop_;
};

float noteHz(int midi);

}  // namespace assetgen
