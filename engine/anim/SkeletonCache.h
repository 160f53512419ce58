#pragma once
// Parsed skeletons by name, loaded from "Anims/<name>.json" once; a missing or malformed file is logged
// once and remembered as absent.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace tess {

class Resources;

class SkeletonCache {
public:
    explicit SkeletonCache(const Resources& resources) : resources_(&resources) {}
    std::shared_ptr<const SkeletonData> Get(const std::string& name);

private:
    const Resources* resources_;
    std::map<std::string, std::shared_ptr<const SkeletonData>> cache_;
};

// One uncached load (nullptr and one log line when the file is missing or does not parse).
std::shared_ptr<const SkeletonData> LoadSkeleton(const Resources& resources, const std::string& name);

}  // namespace tess
