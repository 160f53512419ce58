#pragma once
// One pooled effect player: plays a clip once (then goes back to the sound pool) or loops it.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class PoolsSound;

// Whether a player plays its clip once and goes back to the pool, or loops it for whoever started it.
enum class Playback { Once, Loop };

class Sound : public tess::Component {
public:
    // The source that plays the effect; taken from the same node when the template leaves it unset.
    tess::AudioSource* audioSource = nullptr;
    tess::Ref<PoolsSound> pool;  // where a played effect goes back to; set by the pool

    void Awake() override;
    void PlaySound(const std::shared_ptr<const tess::AudioClip>& audioClip, float volume, Playback playback);

private:
    tess::AudioSource* Source();
};
