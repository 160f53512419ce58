#include "Scenes/StartSceneLoader.h"

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Tweens.h"

std::string StartSceneLoader::TargetScene(tess::Engine& engine) {
    const std::string wanted = engine.settings().GetString("startScene", DEFAULT_SCENE);
    if (engine.HasScene(wanted)) return wanted;
    tess::Log::Warning("startScene \"" + wanted + "\" is not a scene; opening " + DEFAULT_SCENE);
    return DEFAULT_SCENE;
}

void StartSceneLoader::Start() {
    tess::Ref<StartSceneLoader> self(this);
    tess::tw::DelayedCall(DELAY, [self] {
        if (self) self->GetEngine().LoadScene(TargetScene(self->GetEngine()));
    }, this);
}
