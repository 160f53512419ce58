/*
 * Simulates playback with numbers alone: loading reads a length from the WAV header, Play starts a
 * countdown from it, and Advance runs the countdown and removes one-shots that reach the end. A
 * voice lives exactly as long as its entry in voices_, so pausing, resuming or stopping an ended
 * one does nothing. Time moves only through Advance.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace tess {

// Walks the RIFF chunks up to "data" and divides its size by the byte rate from "fmt ": 88200
// bytes at 44100 per second give 2 seconds. The result is 0 if "data" comes before "fmt " or is
// not among the first 64 chunks.
double WavLengthSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    for (int guard = 0; guard < 64; ++guard) {
        char head[8];
        if (!in.read(head, 8)) return 0;
        uint32_t size = 0;
        std::memcpy(&size, head + 4, 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            std::vector<char> fmt(size);
            if (size < 16 || !in.read(fmt.data(), size)) return 0;
            std::memcpy(&byteRate, fmt.data() + 8, 4);
        } else if (std::memcmp(head, "data", 4) == 0) {
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        } else {
            // RIFF pads chunks to an even length, so a 5-byte chunk is skipped as 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

ClipId NullAudioBackend::LoadClip(const std::filesystem::path& file, double& lengthSeconds) {
    lengthSeconds = WavLengthSeconds(file);
    if (lengthSeconds <= 0) return 0;
    const ClipId id = nextClip_++;
    lengths_[id] = lengthSeconds;
    return id;
}

StreamLoad NullAudioBackend::LoadStream(const std::filesystem::path& file) {
    StreamLoad out;
    double length = 0;
    out.id = LoadClip(file, length);
    if (!out.id) {
        out.error = std::filesystem::exists(file) ? "not a PCM WAV file" : "no such file";
        return out;
    }
    out.lengthSeconds = length;
    // Ids and lengths are shared with short clips; being in this set is all that makes Play treat
    // the clip as a stream.
    streams_.insert(out.id);
    return out;
}

VoiceId NullAudioBackend::Play(ClipId clip, float, bool loop) {
    auto it = lengths_.find(clip);
    if (it == lengths_.end()) return 0;
    const VoiceId id = nextVoice_++;
    if (streams_.count(clip)) {
        // Voice ids count up from 1, so erasing an ended stream's id, or the initial 0, cannot hit
        // another voice.
        voices_.erase(streamVoice_);  // the stream player takes the new one
        streamVoice_ = id;
    }
    voices_[id] = Voice{it->second, loop, false};
    return id;
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

void NullAudioBackend::Advance(double dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused && !v.loop) v.left -= dt;
        // Looping voices stay until stopped. A one-shot with 0.5 s left and steps of 0.2 is
        // removed on the third.
        if (!v.loop && v.left <= 0) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tess
