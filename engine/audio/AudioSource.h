#pragma once
// A component that plays one clip (clip, volume, loop, play, pause, stop, playing state).
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace tess {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    float Volume() const { return volume_; }
    void SetVolume(float v);
    double ClipLength() const { return clip ? clip->length : 0; }

    void OnDestroy() override { Stop(); }

private:
    float volume_ = 1;
    VoiceId voice_ = 0;
    bool paused_ = false;
};

}  // namespace tess
