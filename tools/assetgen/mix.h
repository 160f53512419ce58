#pragma once
#include <vector>

#include "loudness.h"

namespace assetgen {

enum class LoudnessMeasure { MomentaryMax, Integrated };

struct Leveled {
    Loudness loudness;    // of the result
    bool capped = false;  // the target was out of reach below the ceiling; the clip is as loud as allowed
};

// Scales samples so that the chosen measure reads target LUFS. Peaks above a soft knee are rounded
// off so no sample passes ceiling; a clip that would need to be squashed hard to reach its target
// stops short of it (capped). Samples that are not finite (a runaway filter) become silence.
Leveled levelTo(std::vector<float>& samples, int sampleRate, float target, LoudnessMeasure measure, float ceiling);

}  // namespace assetgen
