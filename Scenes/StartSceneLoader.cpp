/*
 * Waits for DELAY once the component starts, then loads the next scene. The setting is read when
 * the wait ends, not when it begins.
 */
#include "Scenes/StartSceneLoader.h"

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Tweens.h"

bool StartSceneLoader::CanStart(const std::string& scene) {
    // "Loading" would start the start-up again, for ever; "GamePlay" needs a mode the menu sets first.
    return scene == DEFAULT_SCENE;
}

std::string StartSceneLoader::TargetScene(tess::Engine& engine) {
    const std::string wanted = engine.settings().GetString("startScene", DEFAULT_SCENE);
    // "GamePlay" may well be registered but fails the first test, so it logs the warning and gives
    // "Menu".
    if (CanStart(wanted) && engine.HasScene(wanted)) return wanted;
    tess::Log::Warning("startScene \"" + wanted + "\" cannot open after start-up; opening " + DEFAULT_SCENE);
    return DEFAULT_SCENE;
}

void StartSceneLoader::Start() {
    tess::Ref<StartSceneLoader> self(this);
    tess::tw::DelayedCall(
        DELAY,
        [self] {
            if (self) self->GetEngine().LoadScene(TargetScene(self->GetEngine()));
        },
        *this);
}
