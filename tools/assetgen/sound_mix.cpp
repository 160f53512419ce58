/*
 * Sets how loud generated clips are and packs them for output. A role fixes the target level and
 * the loudness measure that judges it; levelSound applies both and keeps the measurements beside
 * the samples in a RenderedSound. encodeSounds and loudnessTable only read those finished records,
 * so levelling has to come first.
 */
#include "sound_mix.h"

#include <cstdio>

#include "mix.h"
#include "wav_writer.h"

namespace assetgen {
namespace {

// No sample above this, so SDL_mixer's sum of a few clips over the music rarely clips hard.
constexpr float kCeiling = 0.94f;

// heard() makes the same music-or-not choice by hand, so the two must change together or the heard
// and target columns stop being comparable.
LoudnessMeasure measureFor(SoundRole role) {
    return role == SoundRole::Music ? LoudnessMeasure::Integrated : LoudnessMeasure::MomentaryMax;
}

}  // namespace

const char* roleName(SoundRole role) {
    switch (role) {
        case SoundRole::Interface: return "interface";
        case SoundRole::Effect: return "effect";
        case SoundRole::Praise: return "praise";
        case SoundRole::Fanfare: return "fanfare";
        case SoundRole::Warning: return "warning";
        case SoundRole::Music: return "music";
    }
    return "?";
}

float roleLevel(SoundRole role) {
    switch (role) {
        case SoundRole::Interface: return -27.0f;
        case SoundRole::Effect: return -20.0f;
        case SoundRole::Praise: return -19.0f;
        case SoundRole::Fanfare: return -15.0f;
        case SoundRole::Warning: return -20.0f;
        case SoundRole::Music: return -25.0f;
    }
    return -20.0f;
}

// Comes out below target when the ceiling capped the gain.
float RenderedSound::heard() const {
    const float level = role == SoundRole::Music ? clip.integrated : clip.momentaryMax;
    return level + gainDb(volume);
}

float RenderedSound::seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }

RenderedSound levelSound(std::string path, SoundRole role, float volume, float trim, std::vector<float> samples) {
    // An effect at volume 0.6 with no trim: the target is -20, the volume takes off about 4.4 dB,
    // so the clip itself is levelled to about -15.6.
    const float target = roleLevel(role) + trim;
    // The game scales the clip by its volume, so the clip itself carries the difference.
    const Leveled l = levelTo(samples, kSampleRate, target - gainDb(volume), measureFor(role), kCeiling);
    return {std::move(path), role, volume, target, l.capped, l.loudness, std::move(samples)};
}

std::vector<GeneratedFile> encodeSounds(const std::vector<RenderedSound>& sounds) {
    std::vector<GeneratedFile> out;
    for (const RenderedSound& s : sounds) out.push_back({s.path, encodeWav(s.samples)});
    return out;
}

std::string loudnessTable(const std::vector<RenderedSound>& sounds) {
    std::string out =
        "clip                          role       volume  length  peak dBFS  momentary  integrated  heard  target\n";
    char line[256];
    for (const RenderedSound& s : sounds) {
        // The widths line up with the header text above, so change both together. snprintf bounds
        // a row to the buffer, cutting whatever runs over.
        std::snprintf(line, sizeof line, "%-29s %-10s %6.2f %6.2fs %10.1f %10.1f %11.1f %6.1f %7.1f%s\n",
                      s.path.c_str(), roleName(s.role), s.volume, s.seconds(), s.clip.peakDb, s.clip.momentaryMax,
                      s.clip.integrated, s.heard(), s.target, s.capped ? "  (capped: as loud as it goes cleanly)" : "");
        out += line;
    }
    out +=
        "LUFS through a K-weighting filter (BS.1770 curve). heard = the clip's level plus the game's volume in dB:\n"
        "momentary (loudest 400 ms) for effects, integrated (gated mean) for music.\n";
    return out;
}

}  // namespace assetgen
