/*
 * Plays a JSON script of steps against an engine, advancing it by fixed frames, and reports the
 * first problem as a status code. ParseScript checks the whole script before Run seeds the random
 * generator and executes the steps in order. Each step is either registered by the game or built
 * in, and registered ones take precedence. Input steps push events and then run frames so the game
 * can react, while a dump step writes the engine's state as JSON.
 */
#include "engine/headless/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/headless/ScenarioPress.h"
#include "engine/headless/ScenarioValues.h"
#include "engine/io/Json.h"
#include "engine/io/PrefStore.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Selectable.h"
#include "engine/scene/ui/UIEvents.h"

namespace tess {
namespace {
using nlohmann::json;
namespace sc = scenario;

// Upper limit on the frames WaitForScene runs before a load counts as failed.
constexpr int kMaxLoadFrames = 5;
// A name added here also needs a branch in CheckBuiltin and in Execute; without them the step is
// accepted with any value and does nothing.
constexpr const char* kBuiltins[] = {"wait", "down",      "move",      "up",   "press",    "key", "pad",
                                     "text", "app_pause", "app_focus", "load", "set_pref", "dump"};

// kBadScript means the script itself is wrong, kFailed that a valid step went wrong while running.
// Run returns these values to its caller.
enum Status { kOk = 0, kFailed = 1, kBadScript = 2 };
}  // namespace

// The result of checking or running one step. The message matters only when status is not kOk;
// Report turns both into the error line.
struct ScenarioRunner::Outcome {
    int status = kOk;
    std::string name;     // the step's name, when it has one
    std::string message;  // why it failed
};

// Log capture is on from here until the destructor, so Dump can include the lines logged in
// between.
ScenarioRunner::ScenarioRunner(Engine& engine, NullRenderBackend& screen)
    : engine_(engine), screen_(screen), out_(&std::cout) {
    Log::SetCapture(true);
}

ScenarioRunner::~ScenarioRunner() { Log::SetCapture(false); }

// A second registration under the same name replaces the first. Using a built-in's name overrides
// that built-in, since Check and Execute look in steps_ first.
void ScenarioRunner::RegisterStep(const std::string& name, StepHandler h) { steps_[name] = std::move(h); }

// Sections are filled after the standard keys, so one named "cells" replaces the empty default.
// One named "log" would be overwritten, because Dump sets that key last.
void ScenarioRunner::RegisterDumpSection(const std::string& name, std::function<json()> fill) {
    sections_[name] = std::move(fill);
}

void ScenarioRunner::SetLoadHandler(LoadHandler h) { load_ = std::move(h); }
// When set, this handler takes every built-in load step and the one from SetLoadHandler is not
// called.
void ScenarioRunner::SetLoadStepHandler(LoadStepHandler h) { loadStep_ = std::move(h); }

bool ScenarioRunner::IsBuiltin(const std::string& name) const {
    for (const char* b : kBuiltins)
        if (name == b) return true;
    return false;
}

// ---- frames and touches ----

void ScenarioRunner::RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
        // Once the game asks to quit, the remaining steps still execute, so a later dump is still
        // written, but time stands still. The flag keeps the notice to one line.
        if (engine_.QuitRequested()) {
            if (!quitLogged_) Log::Info("runner: the game asked to quit; no more frames run");
            quitLogged_ = true;
            return;
        }
        engine_.Frame(engine_.time.fixedStep);
    }
}

void ScenarioRunner::RunSeconds(double s) {
    const double step = engine_.time.fixedStep;
    // Written as negated comparisons so that NaN is turned away as well.
    if (!(s > 0) || !(step > 0)) return;
    // Rounds to the nearest frame: with a step of 0.02, 0.5 seconds is 25 frames, while 0.005
    // seconds rounds to none.
    RunFrames(static_cast<int>(std::lround(s / step)));
}

Vec2 ScenarioRunner::WorldToScreen(Vec2 world) const {
    if (Camera* cam = Camera::Main(engine_.World())) {
        const Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Without a main camera, assume 100 pixels per world unit around the screen centre. On 720 x
    // 1280 the world point (1, 2) becomes (460, 840).
    return {screen_.ScreenWidth() / 2.0f + world.x * 100, screen_.ScreenHeight() / 2.0f + world.y * 100};
}

void ScenarioRunner::TouchDown(Vec2 world) {
    // Remembered in screen pixels because TouchUp has no position of its own and lets go where the
    // last touch was.
    lastTouch_ = WorldToScreen(world);
    engine_.input.Push({InputEventType::Down, lastTouch_, {}});
    RunFrames(1);
}

void ScenarioRunner::TouchMove(Vec2 world) {
    lastTouch_ = WorldToScreen(world);
    engine_.input.Push({InputEventType::Move, lastTouch_, {}});
    RunFrames(1);
}

void ScenarioRunner::TouchUp() {
    engine_.input.Push({InputEventType::Up, lastTouch_, {}});
    RunFrames(1);
}

// Takes input pixels directly, with no camera conversion. Down and up go into separate frames, so
// the game sees the press held for one frame before the release.
void ScenarioRunner::ClickScreen(Vec2 screen) {
    lastTouch_ = screen;
    engine_.input.Push({InputEventType::Down, screen, {}});
    RunFrames(1);
    engine_.input.Push({InputEventType::Up, screen, {}});
    RunFrames(1);
}

void ScenarioRunner::HoldInput(InputEventType down, InputEventType up, const std::string& name, double seconds) {
    engine_.input.Push({down, {}, name});
    const double step = engine_.time.fixedStep;
    // At least one frame runs even for a hold of 0, so the game sees the input while it is down.
    // With a step of 0.02, a hold of 0.1 lasts 5 frames.
    RunFrames(step > 0 ? std::max(1, static_cast<int>(std::lround(seconds / step))) : 1);
    // Let go before the next step's first frame.
    engine_.input.Push({up, {}, name});
}

// A press that cannot land is logged and skipped without failing the script; the reason then shows
// up in the captured log. No frames run in that case.
void ScenarioRunner::Press(const std::string& name) {
    Node* node = engine_.World().Find(name);
    if (!node) {
        Log::Info("press " + name + ": ignored, there is no such node");
        return;
    }
    std::string why;
    const auto point = sc::PressPoint(*node, screen_.ScreenWidth(), screen_.ScreenHeight(), why);
    if (!point) {
        Log::Info("press " + name + ": ignored, " + why);
        return;
    }
    ClickScreen(*point);
}

// ---- the dump ----

json ScenarioRunner::Dump() {
    json d = json::object();
    d["time"] = engine_.time.realtimeSinceStartup();
    d["scene"] = engine_.ActiveSceneName();
    // These defaults keep the keys present in every dump, whether or not the game registers a
    // section to fill them.
    d["Data"] = nullptr;
    d["manager"] = nullptr;
    d["cells"] = json::array();
    d["bombs"] = json::array();
    d["addTimes"] = json::array();
    d["rockets"] = json::array();
    d["countTimeLeft"] = nullptr;
    d["dialogs"] = json::array();
    json sounds = json::array();
    for (const PlayRecord& p : engine_.audio().TakePlayed())
        sounds.push_back({{"name", p.name}, {"volume", p.volume}, {"t", p.t}});
    d["sounds"] = std::move(sounds);
    d["prefs"] = {{"file", engine_.prefs().Snapshot()}, {"system", engine_.systemPrefs().Snapshot()}};
    d["analytics"] = json::array();
    d["adRequests"] = json::array();
    json web = json::array();
    for (const auto& [url, status] : engine_.http().TakeRequestLog()) web.push_back({{"url", url}, {"status", status}});
    d["webRequests"] = std::move(web);
    const UIFocus& focus = engine_.uiEvents().focus();
    if (const Selectable* f = focus.Focused())
        d["focus"] = f->GetNode().name;
    else
        d["focus"] = nullptr;
    d["focusShown"] = focus.RingShown();
    for (const auto& [name, fill] : sections_) {
        // A section that throws becomes null and the others are still filled. Its error line lands
        // in this same dump, because the log is collected last.
        try {
            d[name] = fill ? fill() : json(nullptr);
        } catch (const std::exception& e) {
            Log::Error("dump section " + name + " failed: " + e.what());
            d[name] = nullptr;
        }
    }
    // Last, so lines logged while the sections were filled are in this dump.
    d["log"] = Log::TakeCaptured();
    return d;
}

// Writes to standard output for "-", otherwise to the named file. Returns the error text, and sets
// failed so that Execute reports kFailed instead of kBadScript.
std::optional<std::string> ScenarioRunner::WriteDump(const std::string& path, bool& failed) {
    const std::string text = DumpJson(Dump(), 2) + "\n";
    if (path == "-") {
        *out_ << text;
        // Flush before testing the stream, or an error in writing buffered text could go unnoticed
        // here.
        out_->flush();
        if (!*out_) {
            failed = true;
            return "could not write the dump to standard output";
        }
        return std::nullopt;
    }
    if (!WriteFileAtomic(std::filesystem::path(path), text)) {
        failed = true;
        return "could not write the dump to " + path;
    }
    return std::nullopt;
}

// ---- steps ----

std::optional<std::string> ScenarioRunner::LoadStep(const std::string& scene, const json& step, bool& failed) {
    // An error from the handler leaves failed unset, so it counts as a bad script; only the wait
    // for the scene can report a failed run.
    if (std::optional<std::string> error = loadStep_(scene, step)) return error;
    return WaitForScene(scene, failed);
}

std::optional<std::string> ScenarioRunner::Load(const std::string& scene, std::optional<int> mode, bool& failed) {
    std::optional<std::string> error;
    if (load_) {
        error = load_(scene, mode);
    } else {
        // The engine's own LoadScene takes no mode, so without a handler the value is dropped with
        // a notice instead of stopping the script.
        if (mode) Log::Info("load " + scene + ": the game set no load handler; mode ignored");
        if (!engine_.LoadScene(scene)) error = "unknown scene \"" + scene + "\"";
    }
    if (error) return error;
    return WaitForScene(scene, failed);
}

std::optional<std::string> ScenarioRunner::WaitForScene(const std::string& scene, bool& failed) {
    // At least one frame, so loading the scene that is already active rebuilds it.
    for (int i = 0; i < kMaxLoadFrames; ++i) {
        // Returns on the first frame that shows the scene as active. After a quit request no frame
        // runs, so the wait succeeds only if the scene is active already.
        RunFrames(1);
        if (engine_.ActiveSceneName() == scene) return std::nullopt;
    }
    failed = true;
    return "scene \"" + scene + "\" was not active after " + std::to_string(kMaxLoadFrames) + " frames (active: \"" +
           engine_.ActiveSceneName() + "\")";
}

std::optional<std::string> ScenarioRunner::SetPref(const json& value, bool& failed) {
    std::string error;
    const auto w = sc::ReadPrefWrite(value, error);
    if (!w) return error;
    PrefStore& store = w->system ? engine_.systemPrefs() : engine_.prefs();
    switch (w->kind) {
        case sc::PrefKind::Int: store.SetInt(w->key, w->intValue); break;
        case sc::PrefKind::Bool: store.SetBool(w->key, w->boolValue); break;
        case sc::PrefKind::String: store.SetString(w->key, w->stringValue); break;
    }
    // Saved at once, so a write error is reported against this step and not at some later point.
    if (!store.Flush()) {
        failed = true;
        return "could not save the preferences to " + store.File().string();
    }
    return std::nullopt;
}

// Callers must test the error text, not the returned name: a name can come back together with an
// error so that the report can say which step it concerns.
std::optional<std::string> ScenarioRunner::StepName(const json& step, std::string& error) const {
    if (!step.is_object()) {
        error = "a step must be a JSON object, got " + sc::Describe(step);
        return std::nullopt;
    }
    if (step.empty()) {
        error = "empty step";
        return std::nullopt;
    }
    std::optional<std::string> name;
    // First pass: exactly one member may be a known step name. The object {"wait": 1, "up": true}
    // is refused because both are.
    for (const auto& [key, _] : step.items()) {
        if (!steps_.count(key) && !IsBuiltin(key)) continue;
        if (name) {
            error = "one step per object, found \"" + *name + "\" and \"" + key + "\"";
            return name;
        }
        name = key;
    }
    if (!name) {
        // Name the first member: it is the misspelt step.
        error = "unknown step";
        return step.begin().key();
    }
    // Second pass: the other members must be options of that step. "mode" belongs to the built-in
    // load, "date" needs a load step handler, and "hold" goes with key or pad.
    for (const auto& [key, _] : step.items()) {
        if (key == *name || (*name == "load" && key == "mode" && !steps_.count("load"))) continue;
        if (*name == "load" && key == "date" && loadStep_) continue;
        if ((*name == "key" || *name == "pad") && key == "hold") continue;
        error = "unexpected member \"" + key + "\"";
        return name;
    }
    return name;
}

// Checks a built-in step's value without running it; the error text, or nullopt when it is good.
std::optional<std::string> ScenarioRunner::CheckBuiltin(const std::string& name, const json& step) const {
    // StepName has already found this member, so at() cannot throw here. The value readers below
    // are the ones Execute uses, which is why it can dereference their results without testing
    // them again.
    const json& v = step.at(name);
    std::string e;
    bool ok = true;
    if (name == "wait") {
        ok = sc::ReadSeconds(v, e).has_value();
    } else if (name == "down" || name == "move") {
        ok = sc::ReadPoint(v, e).has_value();
    } else if (name == "up") {
        // Only the literal true is accepted; {"up": false} is an error, not a step that does
        // nothing.
        if (!v.is_boolean() || !v.get<bool>()) {
            e = "expected true, got " + sc::Describe(v);
            ok = false;
        }
    } else if (name == "press") {
        ok = sc::ReadString(v, e, false).has_value();
    } else if (name == "key" || name == "pad") {
        ok = (name == "key" ? sc::ReadKey(v, e) : sc::ReadPad(v, e)).has_value();
        if (ok && step.contains("hold")) {
            ok = sc::ReadSeconds(step.at("hold"), e).has_value();
            if (!ok) e = "hold: " + e;
        }
    } else if (name == "text") {
        ok = sc::ReadString(v, e, true).has_value();
    } else if (name == "app_pause" || name == "app_focus") {
        ok = sc::ReadBool(v, e).has_value();
    } else if (name == "load") {
        const auto scene = sc::ReadString(v, e, false);
        ok = scene.has_value();
        if (ok && !engine_.HasScene(*scene)) {
            e = "unknown scene \"" + *scene + "\"";
            ok = false;
        }
        // A text mode is let through only when a load step handler is set, since that handler
        // receives the whole step. Otherwise it must be an integer, as Load passes it on as one.
        if (ok && step.contains("mode") && !(loadStep_ && step.at("mode").is_string())) {
            ok = sc::ReadInt(step.at("mode"), e).has_value();
            if (!ok) e = "mode: " + e;
        }
        if (ok && step.contains("date") && !step.at("date").is_string()) {
            e = "date: expected a text like \"2024-05-01\", got " + sc::Describe(step.at("date"));
            ok = false;
        }
    } else if (name == "set_pref") {
        ok = sc::ReadPrefWrite(v, e).has_value();
    } else if (name == "dump") {
        const auto path = sc::ReadString(v, e, false);
        ok = path.has_value();
        // File functions that take C strings would stop at the NUL and use a shorter path.
        if (ok && path->find('\0') != std::string::npos) {
            e = "the path contains a NUL byte";
            ok = false;
        }
    }
    if (ok) return std::nullopt;
    return e;
}

// Runs nothing and changes nothing. ParseScript calls it for the whole script up front, and
// Execute again just before each step.
ScenarioRunner::Outcome ScenarioRunner::Check(const json& step, size_t) const {
    Outcome o;
    std::string error;
    const auto name = StepName(step, error);
    if (name) o.name = *name;
    if (!error.empty()) {
        o.status = kBadScript;
        o.message = error;
        return o;
    }
    if (steps_.count(*name)) return o;  // the game's own step checks its value when it runs
    if (auto e = CheckBuiltin(*name, step)) {
        o.status = kBadScript;
        o.message = *e;
    }
    return o;
}

ScenarioRunner::Outcome ScenarioRunner::Execute(const json& step, size_t index) {
    Outcome o = Check(step, index);
    if (o.status != kOk) return o;
    const std::string& name = o.name;
    const json& v = step.at(name);
    std::string e;
    bool failed = false;
    std::optional<std::string> error;
    try {
        if (auto it = steps_.find(name); it != steps_.end()) {
            // A step registered with an empty handler is accepted and does nothing.
            if (it->second) error = it->second(v);
        } else if (name == "wait") {
            RunSeconds(*sc::ReadSeconds(v, e));
        } else if (name == "down") {
            TouchDown(*sc::ReadPoint(v, e));
        } else if (name == "move") {
            TouchMove(*sc::ReadPoint(v, e));
        } else if (name == "up") {
            TouchUp();
        } else if (name == "press") {
            Press(v.get<std::string>());
        } else if (name == "key" || name == "pad") {
            // A missing hold means 0 seconds, which HoldInput stretches to one frame.
            const double hold = step.contains("hold") ? *sc::ReadSeconds(step.at("hold"), e) : 0;
            if (name == "key")
                HoldInput(InputEventType::Key, InputEventType::KeyUp, *sc::ReadKey(v, e), hold);
            else
                HoldInput(InputEventType::PadDown, InputEventType::PadUp, *sc::ReadPad(v, e), hold);
        } else if (name == "text") {
            engine_.input.Push({InputEventType::Text, {}, v.get<std::string>()});
            RunFrames(1);
        } else if (name == "app_pause") {
            engine_.ApplicationPause(v.get<bool>());
            RunFrames(1);
        } else if (name == "app_focus") {
            engine_.ApplicationFocus(v.get<bool>());
            RunFrames(1);
        } else if (name == "load" && loadStep_) {
            error = LoadStep(v.get<std::string>(), step, failed);
        } else if (name == "load") {
            std::optional<int> mode;
            if (step.contains("mode")) mode = *sc::ReadInt(step.at("mode"), e);
            error = Load(v.get<std::string>(), mode, failed);
        } else if (name == "set_pref") {
            error = SetPref(v, failed);
        } else if (name == "dump") {
            error = WriteDump(v.get<std::string>(), failed);
        }
    } catch (const std::exception& ex) {
        // Exceptions, including those from game handlers, end the step as a failed run instead of
        // escaping from Run.
        error = std::string("failed: ") + ex.what();
        failed = true;
    }
    if (error) {
        o.status = failed ? kFailed : kBadScript;
        o.message = *error;
    }
    return o;
}

std::optional<json> ScenarioRunner::ParseScript(const std::string& scriptText, std::ostream& err,
                                                std::optional<uint64_t>& seed, int& status) const {
    // Assume the worst first, so each early return below already carries the right status; only
    // the end of the function sets kOk.
    status = kBadScript;
    std::string parseError;
    auto doc = ParseJson(scriptText, &parseError);
    if (!doc) {
        err << "script: not JSON: " << parseError << "\n";
        return std::nullopt;
    }
    if (!doc->is_object()) {
        err << "script: expected an object {\"seed\": N, \"steps\": [...]}, got " << sc::Describe(*doc) << "\n";
        return std::nullopt;
    }
    for (const auto& [key, _] : doc->items()) {
        if (key != "seed" && key != "steps") {
            err << "script: unexpected member \"" << key << "\" (seed, steps)\n";
            return std::nullopt;
        }
    }
    const auto steps = doc->find("steps");
    if (steps == doc->end() || !steps->is_array()) {
        err << "script: \"steps\" must be an array of steps\n";
        return std::nullopt;
    }
    if (const auto s = doc->find("seed"); s != doc->end()) {
        if (!s->is_number_unsigned()) {
            err << "script: \"seed\" must be a non-negative integer, got " << sc::Describe(*s) << "\n";
            return std::nullopt;
        }
        // A seed passed in by the caller wins over the script's, though the script's must still be
        // well formed.
        if (!seed) seed = s->get<uint64_t>();
    }
    // Catch what can be caught before anything runs, so a typo at the end does not leave half a run.
    for (size_t i = 0; i < steps->size(); ++i) {
        const Outcome o = Check((*steps)[i], i);
        if (o.status != kOk) {
            status = Report(err, i, o);
            return std::nullopt;
        }
    }
    status = kOk;
    return doc;
}

int ScenarioRunner::Report(std::ostream& err, size_t index, const Outcome& o) {
    // Steps are counted from 1 in messages, so index 0 reads "script step 1 (wait): ...".
    err << "script step " << index + 1;
    if (!o.name.empty()) err << " (" << o.name << ")";
    err << ": " << o.message << "\n";
    return o.status;
}

// Checks without running. Values of game-registered steps are not examined, so kOk does not
// promise that Run will accept them.
int ScenarioRunner::CheckScript(const std::string& scriptText, std::ostream& err) const {
    std::optional<uint64_t> seed;
    int status = kOk;
    ParseScript(scriptText, err, seed, status);
    return status;
}

int ScenarioRunner::Run(const std::string& scriptText, std::ostream& err, std::optional<uint64_t> seedOverride) {
    std::optional<uint64_t> seed = seedOverride;
    int status = kOk;
    const std::optional<json> doc = ParseScript(scriptText, err, seed, status);
    if (!doc) return status;
    // Seeded before the first step so that the steps start from a known random state. With no seed
    // from the caller or the script, the generator is left as it is.
    if (seed) engine_.random.Seed(*seed);
    const json& steps = doc->at("steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        const Outcome o = Execute(steps[i], i);
        // Stops at the first step that goes wrong; the effects of the steps before it remain.
        if (o.status != kOk) return Report(err, i, o);
    }
    return kOk;
}

int RunHeadlessMain(Engine&, NullRenderBackend&, ScenarioRunner& runner, const std::string& scriptPath,
                    std::optional<uint64_t> seed) {
    if (scriptPath.empty()) {
        std::cerr << "script: no script given (--script FILE)\n";
        return kBadScript;
    }
    std::error_code ec;
    // The error_code overload makes a file system error count as "not a file" instead of throwing.
    if (!std::filesystem::is_regular_file(scriptPath, ec)) {
        std::cerr << "script: " << scriptPath << " is not a readable file\n";
        return kBadScript;
    }
    const auto text = ReadTextFile(scriptPath);
    if (!text) {
        std::cerr << "script: could not read " << scriptPath << " (unreadable or larger than 1 MiB)\n";
        return kBadScript;
    }
    return runner.Run(*text, std::cerr, seed);
}

}  // namespace tess
