#include "Scripts/sound/Sound.h"

#include "Scripts/sound/PoolsSound.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void Sound::Awake() { GetNode().GetScene().DontDestroyOnLoad(GetNode()); }

tess::AudioSource* Sound::Source() {
    if (!audioSource) audioSource = GetNode().GetComponent<tess::AudioSource>();
    if (!audioSource) audioSource = &GetNode().AddComponent<tess::AudioSource>();
    return audioSource;
}

void Sound::PlaySound(const std::shared_ptr<const tess::AudioClip>& audioClip, float volume, Playback playback) {
    const bool isLoop = playback == Playback::Loop;
    tess::AudioSource* source = Source();
    source->clip = audioClip;
    source->SetVolume(volume);
    // The backend takes the loop flag when the voice starts, so it is set before playing.
    source->loop = isLoop;
    source->Play();
    if (isLoop) return;  // a looping player is kept by whoever started it
    if (PoolsSound* players = pool.get())
        players->PoolObject(this, audioClip ? static_cast<float>(audioClip->length) : 0.0f);
}
