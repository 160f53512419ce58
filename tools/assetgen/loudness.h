#pragma once
#include <vector>

namespace assetgen {

// Loudness of a mono clip as heard through a K-weighting filter (a high shelf of about +4 dB above
// 2 kHz and a high-pass below about 40 Hz: roughly how loud a sound seems rather than how big its
// samples are). Levels are in LUFS: a full-scale 1 kHz sine reads -3.0.
struct Loudness {
    // The loudest 400 ms window (hop 100 ms; a clip shorter than a window is heard in silence around
    // it). This is what the mix aims at: how loud an effect is as it plays.
    float momentaryMax = -120.0f;
    // Mean over the whole clip, gated: windows below -70 LUFS, then windows more than 10 LU below the
    // mean of the rest, are left out. Used for the music, which should sit still over minutes.
    float integrated = -120.0f;
    float peakDb = -120.0f;  // highest sample, dBFS
    float rmsDb = -120.0f;   // plain RMS over the clip, unweighted, dBFS
};

Loudness measureLoudness(const std::vector<float>& samples, int sampleRate);

// 20 log10(gain), floored at -120 dB.
float gainDb(float gain);

}  // namespace assetgen
