#pragma once
// What the engine asks of a sound backend: clips loaded once, voices that play them.
#include <filesystem>

namespace tess {

using ClipId = int;   // 0 means none
using VoiceId = int;  // 0 means none

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads a WAV; 0 when it cannot be read. lengthSeconds is filled on success.
    virtual ClipId LoadClip(const std::filesystem::path& file, double& lengthSeconds) = 0;
    virtual VoiceId Play(ClipId clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Whether the voice is still sounding (a finished one-shot reports false).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Called once per frame with the real frame duration (the null backend keeps time this way).
    virtual void Advance(double /*dt*/) {}
};

}  // namespace tess
