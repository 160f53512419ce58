#pragma once
// The engine: one object that owns the clocks, schedulers, the world of nodes, input, sound, files,
// the web client and the drawing backend, and runs the frame in the house order:
//   1 input  2 Start/Update  3 tweens (real time)  4 timed calls (game time)  5 web completions
//   6 destroy, draw, end-of-frame routines, scene load.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/Tween.h"
#include "engine/platform/ClipDecoder.h"
#include "engine/scene/Input.h"
#include "engine/scene/Render.h"
#include "engine/scene/Scene.h"

namespace tess {

class AudioBackend;
class HttpClient;
class Paths;
class Platform;
class PrefStore;
class Resources;
class Settings;
class SpriteLibrary;
class SkeletonCache;
class FrameRenderer;
class UIEvents;

struct EngineServices {
    std::unique_ptr<RenderBackend> render;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<PrefStore> prefs;        // the game's file-backed store
    std::unique_ptr<PrefStore> systemPrefs;  // the system store (player name, ad-layer keys)
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Paths> paths;
    std::unique_ptr<ClipDecoder> clips;  // animated clips; the headless GIF reader when empty
};

// There is no global engine: what needs one is handed it, or reaches it through its node's scene.
class Engine {
public:
    Engine(EngineServices services, Time::Mode clock, uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Scenes are built by registered builders, loaded by name at the end of the frame.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    bool LoadScene(const std::string& name);  // false for an unknown name
    const std::string& ActiveSceneName() const { return world_->Name(); }
    Scene& World() { return *world_; }

    // One frame of dt real seconds.
    void Frame(double dt);
    // The application goes to the background (true) or comes back (false).
    void ApplicationPause(bool paused);
    // The window lost (false) or regained (true) the keyboard focus.
    void ApplicationFocus(bool focused);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    Time time;
    TweenManager tweens;
    TimerManager timers;
    RoutineRunner routines;
    Random random;
    Input input;

    RenderBackend& render() { return *services_.render; }
    Audio& audio() { return *audio_; }
    HttpClient& http() { return *services_.http; }
    Platform& platform() { return *services_.platform; }
    Resources& resources() { return *services_.resources; }
    PrefStore& prefs() { return *services_.prefs; }
    PrefStore& systemPrefs() { return *services_.systemPrefs; }
    Settings& settings() { return *services_.settings; }
    Paths& paths() { return *services_.paths; }
    ClipDecoder& clips() { return *services_.clips; }
    SpriteLibrary& sprites() { return *sprites_; }
    SkeletonCache& skeletons() { return *skeletons_; }
    FrameRenderer& renderer() { return *frameRenderer_; }
    UIEvents& uiEvents() { return *uiEvents_; }

    // Set false to skip drawing (the runner draws only when it captures).
    bool drawFrames = true;
    // Called after each frame (the runner's hooks).
    std::function<void()> afterFrame;

private:
    EngineServices services_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<SkeletonCache> skeletons_;
    std::unique_ptr<FrameRenderer> frameRenderer_;
    std::unique_ptr<UIEvents> uiEvents_;
    std::unique_ptr<Scene> world_;
    std::map<std::string, SceneBuilder> builders_;
    std::optional<std::string> pendingScene_;
    bool quitRequested_ = false;
};

}  // namespace tess
