#pragma once
// Plays nothing but keeps every voice's timing, so "playing" and clip ends behave as with a device,
// streams included (one at a time, as on the desktop).
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace tess {

class NullAudioBackend : public AudioBackend {
public:
    ClipId LoadClip(const std::filesystem::path& file, double& lengthSeconds) override;
    StreamLoad LoadStream(const std::filesystem::path& file) override;
    VoiceId Play(ClipId clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId, float) override {}
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double dt) override;

private:
    struct Voice {
        double left = 0;
        bool loop = false, paused = false;
    };
    std::map<ClipId, double> lengths_;
    std::set<ClipId> streams_;
    std::map<VoiceId, Voice> voices_;
    VoiceId streamVoice_ = 0;  // the voice on the one stream player, while it lasts
    ClipId nextClip_ = 1;
    VoiceId nextVoice_ = 1;
};

// Length of a PCM WAV file from its header, 0 when it is not one.
double WavLengthSeconds(const std::filesystem::path& file);

}  // namespace tess
