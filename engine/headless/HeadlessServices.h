#pragma once
// The services of an engine without a screen, for benchmarks and tools: null drawing (720 x 1280) and
// sound, a scripted web client, a recording platform, the given resource roots, both stores in
// `dataDir` and empty settings.
#include <filesystem>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"

namespace tess {

class NullRenderBackend;

struct HeadlessServices {
    EngineServices services;
    NullRenderBackend* screen = nullptr;  // owned by services.render
};

HeadlessServices MakeHeadlessServices(std::vector<std::filesystem::path> resourceRoots,
                                      const std::filesystem::path& dataDir);

}  // namespace tess
