#pragma once
#include <string>
#include <vector>

#include "asset_store.h"
#include "loudness.h"

namespace assetgen {

// What a sound is for decides how loud it is heard: the mix is set in the clips, so that each one,
// played at the volume the game gives it, lands on its role's level.
enum class SoundRole { Interface, Effect, Praise, Fanfare, Warning, Music };

const char* roleName(SoundRole role);

struct RenderedSound {
    std::string path;  // "Sounds/move.wav", "Music/music_bg.wav"
    SoundRole role;
    float volume;   // what the game passes when it plays the clip (the music plays at 1)
    float target;   // LUFS as heard: momentary max for effects, integrated for music
    bool capped;    // quieter than its target: louder would have pushed it into distortion
    Loudness clip;  // of the clip as written
    std::vector<float> samples;

    // The clip's level as heard at the game's volume, in the measure its role is mixed by.
    float heard() const;
    float seconds() const;
};

// Every sound effect, in a fixed order.
std::vector<RenderedSound> renderSounds();
// Both music loops.
std::vector<RenderedSound> renderMusic();

std::vector<GeneratedFile> encodeSounds(const std::vector<RenderedSound>& sounds);
// A plain-text table of every clip's levels, one line each, for looking at the mix.
std::string loudnessTable(const std::vector<RenderedSound>& sounds);

}  // namespace assetgen
