#pragma once
// Sound through SDL_mixer: WAV clips loaded once, one mixer channel per voice, more channels made when
// all are busy. Keep one of these at a time: the mixer and its channels are process-wide.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace tess {

class SdlAudioBackend : public AudioBackend {
public:
    // Null with the reason in *error when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);

    struct Token {
    private:
        Token() = default;
        friend class SdlAudioBackend;
    };
    explicit SdlAudioBackend(Token) {}
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    ClipId LoadClip(const std::filesystem::path& file, double& lengthSeconds) override;
    VoiceId Play(ClipId clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    // Sounding and not paused; a finished one-shot or a stopped voice is not playing.
    bool IsPlaying(VoiceId voice) const override;

    int ChannelCount() const { return static_cast<int>(channelVoice_.size()); }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    // The voice's channel while it still owns one, else -1.
    int ChannelOf(VoiceId voice) const;
    int FreeChannel();

    bool open_ = false;
    int frequency_ = 44100, bytesPerFrame_ = 4;
    struct Clip {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
        std::filesystem::path pending;  // a WAV not decoded yet: it is read when first played
    };
    Mix_Chunk* Resolve(Clip& clip);
    std::unordered_map<ClipId, Clip> clips_;
    ClipId nextClip_ = 1;
    std::vector<VoiceId> channelVoice_;  // which voice last started on each channel
    std::vector<bool> channelPaused_;    // paused by us (the mixer's own flag is a time stamp, 0 at start-up)
    std::unordered_map<VoiceId, int> voiceChannel_;  // only voices that still own their channel
    VoiceId nextVoice_ = 1;
};

}  // namespace tess
