#pragma once
// The engine's sound service: clips by resource path (loaded once), and a record of every play for
// the runner's dumps and tests.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace tess {

class Resources;

struct AudioClip {
    std::string name;  // file name without extension, the name sounds are addressed by
    ClipId id = 0;
    double length = 0;
};

struct PlayRecord {
    std::string name;
    float volume = 0;
    double t = 0;  // real seconds since start
};

class Audio {
public:
    Audio(AudioBackend& backend, const Resources& resources) : backend_(&backend), resources_(&resources) {}
    AudioBackend& Backend() { return *backend_; }

    // "Sounds/move" -> the clip, or nullptr (one log line) when it cannot be loaded.
    std::shared_ptr<const AudioClip> Load(const std::string& path);
    // The same for a long clip such as music, streamed from its file as it plays rather than held in
    // memory (see AudioBackend::LoadStream: one stream sounds at a time). nullptr and one log line
    // when it is missing or cannot be read: it then stays silent.
    std::shared_ptr<const AudioClip> LoadStream(const std::string& path);
    // Every clip of a resource folder, by its own name.
    std::vector<std::shared_ptr<const AudioClip>> LoadFolder(const std::string& folder);

    // Sounds played since the last TakePlayed (the newest kMaxPlayed).
    static constexpr size_t kMaxPlayed = 4096;
    void Record(const std::string& name, float volume, double t);
    std::vector<PlayRecord> TakePlayed();

private:
    using ClipMap = std::map<std::string, std::shared_ptr<const AudioClip>>;
    // The clip made from a file that has been read, kept under `path` in `cache`.
    static std::shared_ptr<const AudioClip> Keep(ClipMap& cache, const std::string& path,
                                                 const std::filesystem::path& file, ClipId id, double length);

    AudioBackend* backend_;
    const Resources* resources_;
    ClipMap cache_;
    ClipMap streams_;
    std::deque<PlayRecord> played_;
};

}  // namespace tess
