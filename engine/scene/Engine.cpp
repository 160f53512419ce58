/*
 * Wires the services into the engine's helpers and runs each frame in a fixed order. Frame moves
 * the clocks first, then takes input, updates components and runs the schedulers, and only
 * afterwards frees nodes, draws and changes scene. LoadScene merely notes a name, so the world is
 * not replaced while its components are still running.
 */
#include "engine/scene/Engine.h"

#include "engine/anim/SkeletonCache.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/ClipDecoder.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FrameRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/UIEvents.h"

namespace tess {

Engine::Engine(EngineServices services, Time::Mode clock, uint64_t seed)
    : time(clock), random(seed), services_(std::move(services)) {
    // Filled in before use, because clips() dereferences the pointer unchecked.
    if (!services_.clips) services_.clips = std::make_unique<GifStructureDecoder>();
    // These read from services_, as the parameter was emptied by the move.
    audio_ = std::make_unique<Audio>(*services_.audio, *services_.resources);
    sprites_ = std::make_unique<SpriteLibrary>(*services_.render, *services_.resources);
    skeletons_ = std::make_unique<SkeletonCache>(*services_.resources);
    frameRenderer_ = std::make_unique<FrameRenderer>(*services_.render);
    uiEvents_ = std::make_unique<UIEvents>();
    frameRenderer_->SetFocusSource(uiEvents_.get());
    // Created last, so the helpers exist when the scene receives the engine.
    world_ = std::make_unique<Scene>(*this, "");
}

Engine::~Engine() {
    // Components may reach the engine while they are destroyed; free them while it is whole.
    tweens.KillAll(false);
    world_.reset();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Engine::LoadScene(const std::string& name) {
    if (!builders_.count(name)) {
        Log::Error("unknown scene: " + name);
        return false;
    }
    // A second request in the same frame replaces the first.
    pendingScene_ = name;
    return true;
}

void Engine::ApplicationPause(bool paused) { world_->ApplicationPause(paused); }
void Engine::ApplicationFocus(bool focused) { world_->ApplicationFocus(focused); }

void Engine::Frame(double dt) {
    // First, since the steps below read these clocks.
    time.Advance(dt);
    tweens.BeginFrame();
    services_.audio->Advance(dt);

    input.BeginFrame(time.realtimeSinceStartup());
    // The desktop's fullscreen keys, whatever the scene.
    if (input.ActionPressed(Action::Fullscreen)) services_.platform->SetFullscreen(!services_.platform->Fullscreen());
    uiEvents_->Process(input, *world_);

    // Start has to come before a component's first Update.
    world_->StartPending();
    world_->UpdateAll();
    routines.ResumeUpdates(time.time(), time.realtimeSinceStartup());

    tweens.Advance(dt);
    timers.Advance(time.time());
    services_.http->DeliverCompleted();

    // Frees nodes destroyed during the updates and callbacks before drawing; the second flush
    // below catches those destroyed by end-of-frame routines.
    world_->FlushDestroyed();
    if (drawFrames) frameRenderer_->Draw(*world_);
    routines.ResumeEndOfFrame(time.time(), time.realtimeSinceStartup());
    world_->FlushDestroyed();

    if (pendingScene_) {
        // The name is copied and the request cleared before the builder runs, so a LoadScene call
        // made by the builder survives until the next frame.
        const std::string name = *pendingScene_;
        pendingScene_.reset();
        world_->UnloadSceneContent();
        world_->SetName(name);
        // LoadScene accepted only registered names, so this lookup finds an existing builder.
        builders_[name](*world_);
    }
    // Runs after a scene change, so the hook already sees the new scene.
    if (afterFrame) afterFrame();
}

}  // namespace tess
