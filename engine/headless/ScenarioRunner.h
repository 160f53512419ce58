#pragma once
// The headless scenario runner: drives the real game on the manual clock from a JSON script and writes
// JSON dumps of its state. End-to-end tests, bots and benchmarks use it, so the format below is stable.
//
//   tessaroo --headless --script FILE [--seed N] [--data-dir DIR] [--settings FILE]
//
// A script is one JSON object (at most 1 MiB):
//
//   { "seed": 7, "steps": [ {"wait": 0.5}, {"load": "GamePlay", "mode": 1}, {"dump": "-"} ] }
//
// "seed" (optional, a non-negative integer) seeds the game's random source; --seed on the command line
// wins over it. Nothing runs before the first step: the start-up scene is built at the end of the first
// frame, unless a "load" step comes first. Every frame is 1/60 s of virtual time. Each step is an
// object with one step member; steps run in order:
//
//   {"wait": S}                     run frames for S seconds (0 to 3600; round(S * 60) frames)
//   {"down": [x, y]}                touch 0 goes down at world (x, y); one frame
//   {"move": [x, y]}                touch 0 moves to world (x, y); one frame
//   {"up": true}                    touch 0 is lifted where it last was; one frame
//   {"press": "NAME"}               click the UI node named NAME as a player would: down at the centre of
//                                   its screen rect, a frame, up, a frame. Ignored, with a log line, when
//                                   the node is missing, hidden or not interactable
//   {"key": "escape"}               that key goes down for one frame and comes up: "left", "right",
//                                   "up", "down", "tab", "shift+tab", "return", "alt+return", "space",
//                                   "escape", "back", "backspace", "pause", "f11", a letter or a digit
//   {"key": NAME, "hold": S}        held for S seconds (round(S * 60) frames, at least one), so it
//                                   repeats as a held key does: after 0.5 s, then 30 times a second
//   {"pad": NAME} (and "hold")      a controller input the same way: "a", "b", "x", "y", "back",
//                                   "start", "leftshoulder", "rightshoulder", "dpad_left", "dpad_right",
//                                   "dpad_up", "dpad_down", or the left stick pushed: "leftstick_left",
//                                   "leftstick_right", "leftstick_up", "leftstick_down"
//   {"text": "abc"}                 typed into the focused input field; one frame
//   {"app_pause": true}             the application goes to the background (false: comes back); one frame
//   {"app_focus": false}            the window loses the keyboard focus (true: regains it); one frame
//   {"load": "SCENE", "mode": M}    as the menu does: the game sets mode M (optional) and loads SCENE;
//                                   frames run until SCENE is active (at least one, at most 5)
//   {"set_pref": {"store": "file" | "system", "key": K, "value": V}}
//                                   writes a preference as if an earlier run had left it (an integer, true/
//                                   false or a string, by the JSON type) and saves the store
//   {"dump": "PATH"}                writes the state as pretty JSON to PATH ("-": standard output)
//   {"drag": ...}, {"autoplay": ...} and other steps the game registers
//
// The dump is one object: "time" (virtual seconds since start), "scene" (active scene), "Data",
// "manager" (null outside the game scene), "cells", "bombs", "addTimes", "rockets", "countTimeLeft",
// "dialogs", "sounds" ([{"name", "volume", "t"}] played since the last dump), "prefs" ({"file": {...},
// "system": {...}}), "analytics", "adRequests", "webRequests" ([{"url", "status"}] since the last
// dump), "focus" (the node name of the button or field with the keyboard and controller focus, null
// when none), "focusShown" (whether its ring shows) and "log" (log lines since the last dump). Members
// the game does not fill are null or [].
//
// Exit status: 0 when every step ran; 2 for a bad script (not JSON, not an object, an unknown step, a
// wrong value, an unknown scene), with one line on standard error naming the step, counted from 1:
//   script step 3 (wait): expected a number of seconds, got a string
// and 1 when a step could not be carried out (a dump or preference file could not be written, a scene
// did not become active), again with one line. The built-in steps of the whole script are checked
// before the first one runs; steps the game registers check their own values when they run.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Input.h"

namespace tess {

class Engine;
class NullRenderBackend;

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, NullRenderBackend& screen);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // A step the game adds ("drag", "autoplay", ...): returns an error text for a bad value, nullopt when done.
    using StepHandler = std::function<std::optional<std::string>(const nlohmann::json& value)>;
    void RegisterStep(const std::string& name, StepHandler h);
    // A dump member the game fills ("Data", "manager", "cells", ...); replaces the default.
    void RegisterDumpSection(const std::string& name, std::function<nlohmann::json()> fill);
    // The "load" step: as the menu does (the game sets its mode and loads); default: engine.LoadScene.
    using LoadHandler = std::function<std::optional<std::string>(const std::string& scene, std::optional<int> mode)>;
    void SetLoadHandler(LoadHandler h);
    // The same with the whole step, for a game whose "mode" may be a name and which takes more members
    // ("date"); it checks them itself (an error text for a bad value). Wins over a LoadHandler.
    using LoadStepHandler =
        std::function<std::optional<std::string>(const std::string& scene, const nlohmann::json& step)>;
    void SetLoadStepHandler(LoadStepHandler h);
    // Where {"dump": "-"} prints (standard output unless set).
    void SetDumpOutput(std::ostream& out) { out_ = &out; }

    // Runs a whole script; returns the process exit status (see above), with one line on err on failure.
    int Run(const std::string& scriptText, std::ostream& err, std::optional<uint64_t> seedOverride = {});
    // Checks a script as Run does before its first step, running nothing: 0, or 2 with one line on err.
    int CheckScript(const std::string& scriptText, std::ostream& err) const;

    void RunFrames(int n);      // each frame = engine.time.fixedStep
    void RunSeconds(double s);  // round(s / fixedStep) frames
    // Through the main camera; without one, 100 px per unit around the screen centre. Screen pixels,
    // origin bottom-left, as the input layer takes them.
    Vec2 WorldToScreen(Vec2 world) const;
    // Push the touch event and run one frame.
    void TouchDown(Vec2 world);
    void TouchMove(Vec2 world);
    void TouchUp();
    // Clicks at a screen point (origin bottom-left): down, a frame, up, a frame.
    void ClickScreen(Vec2 screen);

    nlohmann::json Dump();

private:
    struct Outcome;
    std::optional<nlohmann::json> ParseScript(const std::string& scriptText, std::ostream& err,
                                              std::optional<uint64_t>& seed, int& status) const;
    static int Report(std::ostream& err, size_t index, const Outcome& o);
    Outcome Check(const nlohmann::json& step, size_t index) const;
    Outcome Execute(const nlohmann::json& step, size_t index);
    std::optional<std::string> StepName(const nlohmann::json& step, std::string& error) const;
    std::optional<std::string> CheckBuiltin(const std::string& name, const nlohmann::json& step) const;
    std::optional<std::string> Load(const std::string& scene, std::optional<int> mode, bool& failed);
    std::optional<std::string> LoadStep(const std::string& scene, const nlohmann::json& step, bool& failed);
    std::optional<std::string> WaitForScene(const std::string& scene, bool& failed);
    std::optional<std::string> SetPref(const nlohmann::json& value, bool& failed);
    std::optional<std::string> WriteDump(const std::string& path, bool& failed);
    void Press(const std::string& name);
    // The key or controller input goes down, stays down for round(seconds * 60) frames (at least one)
    // and comes up before the next step.
    void HoldInput(InputEventType down, InputEventType up, const std::string& name, double seconds);
    bool IsBuiltin(const std::string& name) const;

    Engine& engine_;
    NullRenderBackend& screen_;
    std::map<std::string, StepHandler> steps_;
    std::map<std::string, std::function<nlohmann::json()>> sections_;
    LoadHandler load_;
    LoadStepHandler loadStep_;
    std::ostream* out_;
    Vec2 lastTouch_{0, 0};  // screen pixels
    bool quitLogged_ = false;
};

// Reads the script file (missing, unreadable or over 1 MiB: exit 2 with one line on standard error) and
// runs it.
int RunHeadlessMain(Engine& engine, NullRenderBackend& screen, ScenarioRunner& runner, const std::string& scriptPath,
                    std::optional<uint64_t> seed);

}  // namespace tess
