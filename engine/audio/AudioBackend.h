#pragma once
// What the engine asks of a sound backend: clips loaded once, voices that play them.
#include <filesystem>
#include <string>

namespace tess {

using ClipId = int;   // 0 means none
using VoiceId = int;  // 0 means none

// A long clip opened for streaming, or why it could not be.
struct StreamLoad {
    ClipId id = 0;  // 0 when it cannot be played
    double lengthSeconds = 0;
    std::string error;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads a WAV; 0 when it cannot be read. lengthSeconds is filled on success.
    virtual ClipId LoadClip(const std::filesystem::path& file, double& lengthSeconds) = 0;
    // Opens a long clip to be read from its file while it plays, instead of held decoded in memory.
    // There is one stream player: playing a stream ends the stream voice before it, playing or paused,
    // and that old voice stays ended (its Pause, Resume, Stop and SetVolume do nothing). Short clips
    // play beside it on voices of their own.
    virtual StreamLoad LoadStream(const std::filesystem::path& file) = 0;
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
