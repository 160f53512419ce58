/*
 * Reports requests recorded by the headless platform and the state of the share service, each as
 * null when its source is absent.
 */
#include "app/runner/PlatformDump.h"

#include "Scripts/context/AppContext.h"
#include "Scripts/share/ShareNativeManager.h"
#include "Scripts/share/ShareNotice.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"

nlohmann::json DumpPlatform(tess::Engine& engine) {
    // The pointer form of dynamic_cast gives null for another kind of platform instead of
    // throwing.
    const auto* recording = dynamic_cast<const tess::RecordingPlatform*>(&engine.platform());
    if (!recording) return nullptr;
    return {{"clipboard", recording->clipboard}, {"opened", recording->opened}, {"fullscreen", recording->fullscreen}};
}

nlohmann::json DumpShare(const AppContext& app) {
    const ShareNativeManager* share = app.share.get();
    if (!share) return nullptr;
    const ShareNotice* notice = share->Notice();
    // Both branches are wrapped in json because the conditional needs one common type.
    return {{"captureFile", share->CaptureFile()},
            {"sharing", share->IsSharing()},
            {"notice", notice && notice->IsShown() ? nlohmann::json(notice->Message()) : nlohmann::json(nullptr)}};
}
