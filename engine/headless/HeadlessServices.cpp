/*
 * Builds a complete EngineServices set that needs no window, sound device or network. Files are
 * the exception: resources come from the given roots, and the two preference stores are separate
 * JSON files under dataDir.
 */
#include "engine/headless/HeadlessServices.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"

namespace tess {

HeadlessServices MakeHeadlessServices(std::vector<std::filesystem::path> resourceRoots,
                                      const std::filesystem::path& dataDir) {
    HeadlessServices out;
    auto render = std::make_unique<NullRenderBackend>(720, 1280);
    // Take the raw pointer before the move below empties the unique_ptr. It stays valid only as
    // long as services.render keeps this backend.
    out.screen = render.get();
    EngineServices& s = out.services;
    s.render = std::move(render);
    s.audio = std::make_unique<NullAudioBackend>();
    s.http = std::make_unique<FakeHttpClient>();
    s.platform = std::make_unique<RecordingPlatform>();
    s.resources = std::make_unique<Resources>(std::move(resourceRoots));
    s.paths = std::make_unique<Paths>(Paths::FromValues({}, dataDir));
    s.prefs = std::make_unique<PrefStore>(dataDir / "prefs.json");
    s.systemPrefs = std::make_unique<PrefStore>(dataDir / "system-prefs.json");
    s.settings = std::make_unique<Settings>();
    return out;
}

}  // namespace tess
