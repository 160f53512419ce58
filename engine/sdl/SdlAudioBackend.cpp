#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace tess {
namespace {

constexpr int kInitialChannels = 16;

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void SdlAudioBackend::MusicDeleter::operator()(Mix_Music* m) const { Mix_FreeMusic(m); }

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    auto self = std::make_unique<SdlAudioBackend>(Token{});
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        return nullptr;  // the destructor quits the audio subsystem again
    }
    self->open_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
        self->frequency_ = frequency;
        self->bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    }
    self->channelVoice_.assign(Mix_AllocateChannels(kInitialChannels), 0);
    self->channelPaused_.assign(self->channelVoice_.size(), false);
    return self;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        clips_.clear();  // chunks and streams go before the device closes
        streams_.clear();
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last subsystem out also releases what SDL keeps for itself (its D-Bus connection, hints).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Every clip is named at start-up; decoding (and converting to the device format) waits for its first
// play, so start-up stays quick and clips never played take no memory.
ClipId SdlAudioBackend::LoadClip(const std::filesystem::path& file, double& lengthSeconds) {
    if (const double length = WavLengthSeconds(file); length > 0) {
        lengthSeconds = length;
        const ClipId id = nextClip_++;
        clips_[id] = Clip{nullptr, file};
        return id;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::Warning("audio: cannot read " + file.string() + " (" + Mix_GetError() + ")");
        return 0;
    }
    // The chunk is already converted to the device format, so its length follows from its bytes.
    lengthSeconds = static_cast<double>(chunk->alen) / (static_cast<double>(frequency_) * std::max(1, bytesPerFrame_));
    const ClipId id = nextClip_++;
    clips_[id] = Clip{std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk), {}};
    return id;
}

// The file is opened and its header read now (so a bad file is found at start-up); its sound is decoded
// a buffer at a time by the mixer while it plays.
StreamLoad SdlAudioBackend::LoadStream(const std::filesystem::path& file) {
    StreamLoad out;
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        out.error = Mix_GetError();
        if (out.error.empty()) out.error = "unreadable";
        return out;
    }
    out.lengthSeconds = WavLengthSeconds(file);
    if (out.lengthSeconds <= 0) out.lengthSeconds = std::max(0.0, Mix_MusicDuration(music));
    out.id = nextClip_++;
    streams_[out.id].reset(music);
    return out;
}

VoiceId SdlAudioBackend::PlayStream(Mix_Music* music, float volume, bool loop) {
    Mix_VolumeMusic(MixVolume(volume));
    // Replaces (and unpauses) whatever the music player held; that voice has ended.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::Warning(std::string("audio: cannot play music (") + Mix_GetError() + ")");
        streamVoice_ = 0;
        streamPaused_ = false;
        return 0;
    }
    streamVoice_ = nextVoice_++;
    streamPaused_ = false;
    return streamVoice_;
}

Mix_Chunk* SdlAudioBackend::Resolve(Clip& clip) {
    if (clip.chunk || clip.pending.empty()) return clip.chunk.get();
    const std::filesystem::path file = std::move(clip.pending);
    clip.pending.clear();
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::Warning("audio: cannot read " + file.string() + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    clip.chunk.reset(chunk);
    return chunk;
}

int SdlAudioBackend::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);  // a paused channel counts as busy
    if (channel >= 0) return channel;
    const int had = static_cast<int>(channelVoice_.size());
    const int now = Mix_AllocateChannels(std::max(kInitialChannels, had * 2));
    channelVoice_.resize(now, 0);
    channelPaused_.resize(now, false);
    return now > had ? had : -1;
}

VoiceId SdlAudioBackend::Play(ClipId clip, float volume, bool loop) {
    if (auto stream = streams_.find(clip); stream != streams_.end())
        return PlayStream(stream->second.get(), volume, loop);
    auto it = clips_.find(clip);
    if (it == clips_.end()) return 0;
    Mix_Chunk* chunk = Resolve(it->second);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) return 0;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("audio: cannot play a clip (") + Mix_GetError() + ")");
        return 0;
    }
    // The channel's previous voice has finished; it no longer owns the channel.
    if (VoiceId old = channelVoice_[channel]) voiceChannel_.erase(old);
    const VoiceId voice = nextVoice_++;
    channelVoice_[channel] = voice;
    channelPaused_[channel] = false;
    voiceChannel_[voice] = channel;
    return voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel_.find(voice);
    return it == voiceChannel_.end() ? -1 : it->second;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (voice && voice == streamVoice_) {
        Mix_HaltMusic();
        streamVoice_ = 0;
        streamPaused_ = false;
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    voiceChannel_.erase(voice);
    channelVoice_[channel] = 0;
    channelPaused_[channel] = false;
}

void SdlAudioBackend::Pause(VoiceId voice) {
    if (voice && voice == streamVoice_) {
        if (Mix_PlayingMusic()) {
            Mix_PauseMusic();
            streamPaused_ = true;
        }
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0 && Mix_Playing(channel)) {
        Mix_Pause(channel);
        channelPaused_[channel] = true;
    }
}

void SdlAudioBackend::Resume(VoiceId voice) {
    if (voice && voice == streamVoice_) {
        Mix_ResumeMusic();
        streamPaused_ = false;
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Resume(channel);
        channelPaused_[channel] = false;
    }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (voice && voice == streamVoice_) {
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    if (voice && voice == streamVoice_) return Mix_PlayingMusic() != 0 && !streamPaused_;
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0 && !channelPaused_[channel];
}

}  // namespace tess
