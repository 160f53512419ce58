#pragma once
#include <string>
#include <vector>

#include "audio_gen.h"

namespace assetgen {

// The level a role is heard at, in LUFS: interface ticks quiet, effects in the middle, praise above
// them, fanfares on top, warnings just above the effects; music under everything.
float roleLevel(SoundRole role);

// Levels a rendered clip so that, played at volume, it is heard at its role's level plus trim.
RenderedSound levelSound(std::string path, SoundRole role, float volume, float trim, std::vector<float> samples);

}  // namespace assetgen
