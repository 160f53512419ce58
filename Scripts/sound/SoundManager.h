#pragma once
// The one entry point for sound effects: plays a clip of "Sounds" by name on a pooled player, while
// sound effects are switched on.
#include <string>

#include "engine/core/Handle.h"

class PoolsSound;

class SoundManager {
public:
    // `isSound` is the stored switch (1: on), read at each play.
    explicit SoundManager(const int& isSound) : isSound_(isSound) {}

    void PlaySound(const std::string& name, float volume) const;

    tess::Ref<PoolsSound> pool;  // the long-lived pool of players

private:
    const int& isSound_;
};
