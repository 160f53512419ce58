#pragma once
// The one entry point for sound effects: plays a clip of "Sounds" by name on a pooled player.
#include <string>

class SoundManager {
public:
    static void PlaySound(const std::string& name, float volume);
};
