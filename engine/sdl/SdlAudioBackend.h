#pragma once
// Sound through SDL_mixer: WAV clips loaded once, one mixer channel per voice, more channels made when
// all are busy; streams (music) on the mixer's one music player, decoded from the file as they play.
// Keep one of these at a time: the mixer, its channels and its music player are process-wide.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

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
    StreamLoad LoadStream(const std::filesystem::path& file) override;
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
    struct MusicDeleter {
        void operator()(_Mix_Music* m) const;
    };
    VoiceId PlayStream(_Mix_Music* music, float volume, bool loop);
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
    std::unordered_map<ClipId, std::unique_ptr<_Mix_Music, MusicDeleter>> streams_;
    ClipId nextClip_ = 1;                // clips and streams draw from one count, so an id says which it is
    std::vector<VoiceId> channelVoice_;  // which voice last started on each channel
    std::vector<bool> channelPaused_;    // paused by us (the mixer's own flag is a time stamp, 0 at start-up)
    std::unordered_map<VoiceId, int> voiceChannel_;  // only voices that still own their channel
    VoiceId streamVoice_ = 0;                        // the voice on the music player, while it lasts
    bool streamPaused_ = false;                      // the mixer counts paused music as playing
    VoiceId nextVoice_ = 1;
};

}  // namespace tess
