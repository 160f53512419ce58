/*
 * Plays a clip through the backend, holding at most one voice. When voice_ is 0, Pause, UnPause
 * and Stop do nothing. A one-shot that ends by itself leaves its old id here, so IsPlaying has to
 * ask the backend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/Engine.h"

namespace tess {

void AudioSource::Play() {
    Audio& audio = GetEngine().audio();
    // The old voice must end before its id is overwritten, as nothing here could stop it
    // afterwards.
    if (voice_) audio.Backend().Stop(voice_);
    voice_ = 0;
    paused_ = false;
    if (!clip) return;
    voice_ = audio.Backend().Play(clip->id, volume_, loop);
    audio.Record(clip->name, volume_, GetEngine().time.realtimeSinceStartup());
}

void AudioSource::Pause() {
    if (!voice_) return;
    GetEngine().audio().Backend().Pause(voice_);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!voice_) return;
    GetEngine().audio().Backend().Resume(voice_);
    paused_ = false;
}

void AudioSource::Stop() {
    if (!voice_) return;
    GetEngine().audio().Backend().Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

bool AudioSource::IsPlaying() const { return voice_ && !paused_ && GetEngine().audio().Backend().IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
    // Kept even without a voice, so the next Play starts at this volume.
    volume_ = v;
    if (voice_) GetEngine().audio().Backend().SetVolume(voice_, v);
}

}  // namespace tess
