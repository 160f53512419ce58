/*
 * Turns a skeleton name into shared, read-only data. Get answers from its map and calls
 * LoadSkeleton only for a name it has not met. LoadSkeleton checks the name, reads the text,
 * parses the JSON and builds the skeleton, stopping with a warning and null at the first step that
 * fails.
 */
#include "engine/anim/SkeletonCache.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace tess {

std::shared_ptr<const SkeletonData> LoadSkeleton(const Resources& resources, const std::string& name) {
    if (name.empty() || !IsSafeResourceName(name)) {
        Log::Warning("skeleton: bad name \"" + name + "\"");
        return nullptr;
    }
    const std::string path = "Anims/" + name;
    auto text = resources.LoadText(path);
    if (!text) {
        Log::Warning("skeleton: " + path + " not found");
        return nullptr;
    }
    std::string error;
    auto json = ParseJson(*text, &error);
    if (!json) {
        Log::Warning("skeleton: " + path + " is not JSON: " + error);
        return nullptr;
    }
    auto data = SkeletonData::FromJson(*json, &error);
    if (!data) {
        Log::Warning("skeleton: " + path + ": " + error);
        return nullptr;
    }
    return std::make_shared<const SkeletonData>(std::move(*data));
}

std::shared_ptr<const SkeletonData> SkeletonCache::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto data = LoadSkeleton(*resources_, name);
    // Null is stored too, so a failed name is not tried again even if its file appears later.
    cache_[name] = data;
    return data;
}

}  // namespace tess
