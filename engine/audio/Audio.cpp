/*
 * Loads sounds by resource path and keeps them, so asking again for a path that loaded returns the
 * same shared clip. Short clips and streams take the same steps (cache, file lookup, backend,
 * Keep) but have separate caches, so one path loaded both ways gives two clips. Plays go into a
 * bounded queue that TakePlayed empties.
 */
#include "engine/audio/Audio.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace tess {

std::shared_ptr<const AudioClip> Audio::Load(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    auto file = resources_->Find(path, {".wav", ".ogg"});
    if (!file) {
        Log::Warning("sound not found: " + path);
        // Failures are not cached, so a later call searches and warns again.
        return nullptr;
    }
    double length = 0;
    const ClipId id = backend_->LoadClip(*file, length);
    if (!id) {
        Log::Warning("sound could not be read: " + file->string());
        return nullptr;
    }
    return Keep(cache_, path, *file, id, length);
}

std::shared_ptr<const AudioClip> Audio::LoadStream(const std::string& path) {
    if (auto it = streams_.find(path); it != streams_.end()) return it->second;
    auto file = resources_->Find(path, {".wav", ".ogg"});
    if (!file) {
        Log::Warning("music not found: " + path + "; it stays silent");
        return nullptr;
    }
    const StreamLoad loaded = backend_->LoadStream(*file);
    if (!loaded.id) {
        Log::Warning("music could not be read: " + file->string() + " (" + loaded.error + "); it stays silent");
        return nullptr;
    }
    return Keep(streams_, path, *file, loaded.id, loaded.lengthSeconds);
}

std::shared_ptr<const AudioClip> Audio::Keep(ClipMap& cache, const std::string& path, const std::filesystem::path& file,
                                             ClipId id, double length) {
    auto clip = std::make_shared<AudioClip>();
    // The cache key is the path as asked for, the name only the file stem: "Sounds/move" is kept
    // under that path but named "move".
    clip->name = file.stem().string();
    clip->id = id;
    clip->length = length;
    cache[path] = clip;
    return clip;
}

std::vector<std::shared_ptr<const AudioClip>> Audio::LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<const AudioClip>> out;
    // A file that fails to load is left out and the loop goes on, so the result can be shorter
    // than the folder's list.
    for (const std::string& name : resources_->List(folder, {".wav", ".ogg"}))
        if (auto clip = Load(folder + "/" + name)) out.push_back(clip);
    return out;
}

void Audio::Record(const std::string& name, float volume, double t) {
    // Kept for the runner's dump; a session that is never dumped keeps only the newest.
    played_.push_back({name, volume, t});
    if (played_.size() > kMaxPlayed) played_.pop_front();
}

std::vector<PlayRecord> Audio::TakePlayed() {
    std::vector<PlayRecord> out(std::make_move_iterator(played_.begin()), std::make_move_iterator(played_.end()));
    // Moving leaves emptied records in the queue; this removes them.
    played_.clear();
    return out;
}

}  // namespace tess
