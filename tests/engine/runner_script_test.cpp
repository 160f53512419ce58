// The headless runner: bad scripts stop with exit 2 and one line naming the step; good ones drive the
// engine and dump its state.
#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/headless/ScenarioRunner.h"
#include "engine/io/Json.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/Image.h"
#include "scene_engine_fixture.h"

namespace tess {
namespace {

using nlohmann::json;
using testing::EngineFixture;

// Remembers what the scene's input looked like each frame.
struct InputLog : Component {
    // One entry per thing seen, in frame order; the tests compare the whole list, so an extra or
    // repeated event fails them as well.
    std::vector<std::string> events;
    std::vector<bool> paused;
    void Update() override {
        Input& in = GetEngine().input;
        if (in.touchCount() > 0) {
            const Touch t = in.GetTouch();
            const char* phase = t.phase == TouchPhase::Began   ? "began"
                                : t.phase == TouchPhase::Moved ? "moved"
                                : t.phase == TouchPhase::Ended ? "ended"
                                                               : "other";
            // The cast cuts off fractions, so the expected strings hold whole pixels.
            events.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(t.position.x)) + "," +
                             std::to_string(static_cast<int>(t.position.y)));
        }
        if (in.GetKeyDown("escape")) events.push_back("escape@" + std::to_string(GetEngine().time.frameCount()));
        if (!in.TypedText().empty()) events.push_back("text " + in.TypedText());
    }
    void OnApplicationPause(bool p) override { paused.push_back(p); }
};

// Puts a runner on top of the engine fixture, with dumps and error lines going to strings. A
// script passes through Run, which returns the exit status; the test then reads err_, or the dump
// through LastDump.
class RunnerTest : public EngineFixture {
protected:
    RunnerTest() : runner_(E(), *screen_) {
        // The function runs when the scene is loaded, not here, so log_ stays null until a script
        // loads Menu.
        E().RegisterScene("Menu", [this](Scene& s) { log_ = &s.CreateNode("log").AddComponent<InputLog>(); });
        E().RegisterScene("GamePlay", [](Scene& s) { s.CreateNode("board"); });
        // Set in the body and not in the initialiser list, because out_ is declared after runner_
        // and does not exist yet while runner_ is being built.
        runner_.SetDumpOutput(out_);
    }
    // Clears the error text of the run before, but not out_, and neither the engine nor its frame
    // count starts over. A second run in one test goes on from where the first one stopped.
    int Run(const std::string& script, std::optional<uint64_t> seed = {}) {
        err_.str("");
        return runner_.Run(script, err_, seed);
    }
    // Parses all of out_ as one JSON text, so a test that dumps a second time must empty out_
    // first. Text that does not parse gives a null value.
    json LastDump() const {
        const auto parsed = ParseJson(out_.str());
        return parsed ? *parsed : json();
    }

    ScenarioRunner runner_;
    std::ostringstream out_, err_;
    InputLog* log_ = nullptr;
};

TEST_F(RunnerTest, BadScriptsExitTwoWithOneLineNamingTheStep) {
    struct Case {
        std::string script;
        std::string line;  // the start of the error line
    };
    // Steps are numbered from 1. The object with both wait and dump is reported under dump
    // although wait is written first; nlohmann::json keeps members sorted by key. 3000000000 is a
    // valid JSON integer but lies above 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {"not json", "script: not JSON"},
        {"[1, 2]", "script: expected an object"},
        {R"({"steps": 3})", "script: \"steps\" must be an array"},
        {R"({"step": []})", "script: unexpected member \"step\""},
        {R"({"seed": -1, "steps": []})", "script: \"seed\" must be a non-negative integer"},
        {R"({"seed": "x", "steps": []})", "script: \"seed\" must be"},
        {R"({"steps": [{"wait": 1}, {"wiat": 1}]})", "script step 2 (wiat): unknown step"},
        {R"({"steps": [{"wait": "soon"}]})", "script step 1 (wait): expected a number"},
        {R"({"steps": [{"wait": -1}]})", "script step 1 (wait): seconds must be between"},
        {R"({"steps": [{"wait": 1e9}]})", "script step 1 (wait): seconds must be between"},
        {R"({"steps": [{"wait": 1}, 5]})", "script step 2: a step must be a JSON object"},
        {R"({"steps": [{}]})", "script step 1: empty step"},
        {R"({"steps": [{"wait": 1, "dump": "-"}]})", "script step 1 (dump): one step per object"},
        {R"({"steps": [{"wait": 1, "extra": 2}]})", "script step 1 (wait): unexpected member \"extra\""},
        {R"({"steps": [{"load": "Nowhere"}]})", "script step 1 (load): unknown scene \"Nowhere\""},
        {R"({"steps": [{"load": "Menu", "mode": "8"}]})", "script step 1 (load): mode: expected an integer"},
        {R"({"steps": [{"down": [1]}]})", "script step 1 (down): expected [x, y]"},
        {R"({"steps": [{"move": [1, "2"]}]})", "script step 1 (move): expected [x, y] with two numbers"},
        {R"({"steps": [{"up": false}]})", "script step 1 (up): expected true"},
        {R"({"steps": [{"key": "f13"}]})", "script step 1 (key): unknown key"},
        {R"({"steps": [{"key": "ctrl+tab"}]})", "script step 1 (key): unknown key \"ctrl+tab\""},
        {R"({"steps": [{"key": "up", "hold": -1}]})", "script step 1 (key): hold: seconds must be between"},
        {R"({"steps": [{"key": "up", "hold": "long"}]})", "script step 1 (key): hold: expected a number"},
        {R"({"steps": [{"key": "up", "for": 1}]})", "script step 1 (key): unexpected member \"for\""},
        {R"({"steps": [{"wait": 1, "hold": 1}]})", "script step 1 (wait): unexpected member \"hold\""},
        {R"({"steps": [{"pad": "z"}]})", "script step 1 (pad): unknown controller button \"z\""},
        {R"({"steps": [{"pad": "A"}]})", "script step 1 (pad): unknown controller button \"A\""},
        {R"({"steps": [{"pad": 1}]})", "script step 1 (pad): expected a controller button name"},
        {R"({"steps": [{"app_pause": 1}]})", "script step 1 (app_pause): expected true or false"},
        {R"({"steps": [{"press": ""}]})", "script step 1 (press): expected a non-empty string"},
        {R"({"steps": [{"text": 5}]})", "script step 1 (text): expected a string"},
        {R"({"steps": [{"dump": 3}]})", "script step 1 (dump): expected a string"},
        {R"({"steps": [{"set_pref": {"store": "cloud", "key": "k", "value": 1}}]})",
         "script step 1 (set_pref): store must be"},
        {R"({"steps": [{"set_pref": {"store": "file", "key": "", "value": 1}}]})",
         "script step 1 (set_pref): key must be"},
        {R"({"steps": [{"set_pref": {"store": "file", "key": "k", "value": 1.5}}]})",
         "script step 1 (set_pref): value must be"},
        {R"({"steps": [{"set_pref": {"store": "file", "key": "k", "value": 3000000000}}]})",
         "script step 1 (set_pref): value: integer out of range"},
        {R"({"steps": [{"set_pref": {"store": "file", "key": "k"}}]})", "script step 1 (set_pref): value is missing"},
        {R"({"steps": [{"drag": {"slot": 0, "to": [1, 1]}}]})", "script step 1 (drag): unknown step"},
        {std::string(2 << 20, ' '), "script: not JSON: JSON text of"},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters because the last script is 2 << 20 = 2,097,152 blanks, which would
        // flood the output of a failure.
        SCOPED_TRACE(c.script.substr(0, 80));
        EXPECT_EQ(Run(c.script), 2);
        const std::string e = err_.str();
        // A search backwards from position 0 can only match at the very start, so this tests for a
        // prefix and leaves the rest of the line free.
        EXPECT_EQ(e.rfind(c.line, 0), 0u) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    }
    EXPECT_EQ(E().time.frameCount(), 0u);  // every one was caught before anything ran
    EXPECT_EQ(out_.str(), "");
}

TEST_F(RunnerTest, WaitSetPrefAndDumpRoundTrip) {
    const std::string dumpFile = (dir_ / "dump.json").string();
    // The script is pieced together from raw strings so that the path of the temporary folder can
    // stand in the last step.
    const int status = Run(R"({"seed": 7, "steps": [
        {"wait": 0.5},
        {"set_pref": {"store": "file", "key": "answer", "value": 42}},
        {"set_pref": {"store": "file", "key": "sound", "value": false}},
        {"set_pref": {"store": "system", "key": "Name", "value": "Ada"}},
        {"dump": "-"},
        {"wait": 0.25},
        {"dump": ")" + dumpFile +
                           R"("}]})");
    ASSERT_EQ(status, 0) << err_.str();
    EXPECT_EQ(err_.str(), "");

    // Only the dump to "-" lands in out_; the later one goes to the file. That is why this one
    // still shows 0.5 s, and the file 0.5 + 0.25 = 0.75 s.
    const json d = LastDump();
    EXPECT_NEAR(d["time"].get<double>(), 0.5, 1e-9);  // 30 frames of 1/60
    EXPECT_EQ(d["prefs"]["file"], (json{{"answer", 42}, {"sound", false}}));
    EXPECT_EQ(d["prefs"]["system"], (json{{"Name", "Ada"}}));
    for (const char* empty :
         {"cells", "bombs", "addTimes", "rockets", "dialogs", "analytics", "adRequests", "sounds", "webRequests"})
        EXPECT_EQ(d[empty], json::array()) << empty;
    for (const char* none : {"Data", "manager", "countTimeLeft"}) EXPECT_TRUE(d[none].is_null()) << none;
    EXPECT_TRUE(d["log"].is_array());
    EXPECT_EQ(d["scene"], "");

    // Flushed: a store reopened from disk, as the next run would, holds the values.
    PrefStore reopened(dir_ / "data" / "prefs.json");
    ASSERT_TRUE(reopened.Load());
    EXPECT_EQ(reopened.GetInt("answer"), 42);
    EXPECT_FALSE(reopened.GetBool("sound", true));
    PrefStore system(dir_ / "data" / "system-prefs.json");
    ASSERT_TRUE(system.Load());
    EXPECT_EQ(system.GetString("Name"), "Ada");

    const auto second = ParseJson(testing::ReadFile(dumpFile));
    ASSERT_TRUE(second);
    EXPECT_NEAR((*second)["time"].get<double>(), 0.75, 1e-9);
}

TEST_F(RunnerTest, DumpCarriesSoundsWebRequestsLogAndRegisteredSections) {
    runner_.RegisterDumpSection("manager", [] { return json{{"score", 12}}; });
    runner_.RegisterDumpSection("extra", [] { return json{1, 2}; });
    // A section that throws must not spoil the dump: it comes out as null, the other sections stay
    // intact, and the reason appears as an error line in the dump's own log.
    runner_.RegisterDumpSection("broken", []() -> json { throw std::runtime_error("boom"); });
    E().audio().Record("move", 0.5f, 0.25);
    http_->Respond("http://scores/", {200, "ok", ""});
    // Sent before the script runs and without a callback. The wait of 0.1 s gives it six frames to
    // complete before the dump lists it with its status.
    http_->Get("http://scores/top", nullptr);
    Log::Info("hello from the game");
    ASSERT_EQ(Run(R"({"steps": [{"wait": 0.1}, {"dump": "-"}]})"), 0) << err_.str();
    json d = LastDump();
    EXPECT_EQ(d["manager"], (json{{"score", 12}}));
    EXPECT_EQ(d["extra"], (json{1, 2}));
    EXPECT_TRUE(d["broken"].is_null());
    EXPECT_EQ(d["sounds"], (json::array({{{"name", "move"}, {"volume", 0.5}, {"t", 0.25}}})));
    EXPECT_EQ(d["webRequests"], (json::array({{{"url", "http://scores/top"}, {"status", 200}}})));
    const auto& log = d["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), "hello from the game"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "error: dump section broken failed: boom"), log.end());

    // Emptied so that LastDump finds a single JSON text again. Sounds and requests already handed
    // to the first dump must not show up in the second.
    out_.str("");
    ASSERT_EQ(Run(R"({"steps": [{"dump": "-"}]})"), 0);
    d = LastDump();  // taken since the last dump
    EXPECT_EQ(d["sounds"], json::array());
    EXPECT_EQ(d["webRequests"], json::array());
}

TEST_F(RunnerTest, LoadTouchKeyTextAndPauseReachTheScene) {
    // With one frame per step, load takes frame 1, the three touch steps 2 to 4, and escape is
    // seen in frame 5. The up step gives no position, so the touch ends where the move left it.
    ASSERT_EQ(Run(R"({"steps": [{"load": "Menu"}, {"down": [1, 2]}, {"move": [-1, 0.5]}, {"up": true},
                                {"key": "escape"}, {"text": "abc"}, {"app_pause": true}, {"app_pause": false}]})"),
              0)
        << err_.str();
    EXPECT_EQ(E().ActiveSceneName(), "Menu");
    ASSERT_NE(log_, nullptr);
    // No camera: 100 px per unit around the centre of 720 x 1280, y up.
    const std::vector<std::string> want = {"began 460,840", "moved 260,690", "ended 260,690", "escape@5", "text abc"};
    // Worked through for the first touch: x is 360 + 1 * 100 = 460 and y is 640 + 2 * 100 = 840.
    // The move to [-1, 0.5] gives 260 and 690 in the same way.
    EXPECT_EQ(log_->events, want);
    EXPECT_EQ(log_->paused, (std::vector<bool>{true, false}));
    EXPECT_EQ(E().time.frameCount(), 8u);  // one frame for each step
}

// Which actions the scene sees on which frame: "name@frame" pressed, "name~frame" repeated.
struct ActionLog : Component {
    std::vector<std::string> seen;
    void Update() override {
        Input& in = GetEngine().input;
        const auto frame = std::to_string(GetEngine().time.frameCount());
        // Goes through the actions by number, so an input bound to two of them adds two entries
        // for the same frame, in the order of the enum.
        for (int i = 0; i < kActionCount; ++i) {
            const auto a = static_cast<Action>(i);
            // The plain press is asked for first, so a fresh press is noted only with "@", and "~"
            // is left for the repeats that a held input produces.
            if (in.ActionPressed(a))
                seen.push_back(std::string(ActionName(a)) + "@" + frame);
            else if (in.ActionPressed(a, RepeatMode::WithRepeats))
                seen.push_back(std::string(ActionName(a)) + "~" + frame);
        }
    }
};

TEST_F(RunnerTest, KeyAndPadStepsTakeEveryNamedInputAndHoldIt) {
    ActionLog* actions = nullptr;
    E().RegisterScene("Keys", [&actions](Scene& s) { actions = &s.CreateNode("log").AddComponent<ActionLog>(); });
    // Loading takes frame 1, so the first key is seen in frame 2 and the last of the 21 inputs in
    // frame 22. A held key's step would take longer; these are single presses of one frame.
    ASSERT_EQ(Run(R"({"steps": [{"load": "Keys"},
        {"key": "left"}, {"key": "right"}, {"key": "up"}, {"key": "down"}, {"key": "tab"}, {"key": "shift+tab"},
        {"key": "return"}, {"key": "space"}, {"key": "escape"}, {"key": "f11"}, {"key": "1"}, {"key": "H"},
        {"pad": "a"}, {"pad": "b"}, {"pad": "start"}, {"pad": "leftshoulder"}, {"pad": "rightshoulder"},
        {"pad": "dpad_left"}, {"pad": "dpad_right"}, {"pad": "dpad_up"}, {"pad": "dpad_down"}]})"),
              0)
        << err_.str();
    ASSERT_NE(actions, nullptr);
    // Tab, shift+tab and both shoulder buttons trigger two actions at once, which is why 21 inputs
    // give 25 entries.
    const std::vector<std::string> want = {"move_left@2",    "move_right@3", "move_up@4",     "move_down@5",
                                           "next@6",         "tray_right@6", "previous@7",    "tray_left@7",
                                           "confirm@8",      "confirm@9",    "back@10",       "fullscreen@11",
                                           "pick_slot_1@12", "hint@13",      "confirm@14",    "back@15",
                                           "pause@16",       "previous@17",  "tray_left@17",  "next@18",
                                           "tray_right@18",  "move_left@19", "move_right@20", "move_up@21",
                                           "move_down@22"};
    EXPECT_EQ(actions->seen, want);

    // Held for a second: the press, then repeats from half a second on, every second frame.
    actions->seen.clear();
    // The count goes on from 22, so the press falls in frame 23 and the first repeat in 23 + 30 =
    // 53. One second is 60 frames, up to 82, which makes 81 the last repeat. The wait fills 83 to
    // 112. The pad is then held for 33 frames, 113 to 145, with room for two repeats.
    ASSERT_EQ(Run(R"({"steps": [{"key": "right", "hold": 1}, {"wait": 0.5}, {"pad": "dpad_down", "hold": 0.55}]})"), 0)
        << err_.str();
    std::vector<std::string> held = {"move_right@23"};
    for (int f = 53; f <= 81; f += 2) held.push_back("move_right~" + std::to_string(f));
    held.push_back("move_down@113");
    held.push_back("move_down~143");
    held.push_back("move_down~145");
    EXPECT_EQ(actions->seen, held);
}

TEST_F(RunnerTest, LoadGoesThroughTheGamesHandlerWithItsMode) {
    std::vector<std::pair<std::string, std::optional<int>>> calls;
    // The handler takes over the load step. A returned string refuses the step and becomes the
    // error text; nullopt accepts it, and the handler has to start the load itself. A step without
    // a mode arrives as nullopt and not as 0.
    runner_.SetLoadHandler([&](const std::string& scene, std::optional<int> mode) -> std::optional<std::string> {
        calls.push_back({scene, mode});
        if (mode && *mode == 99) return "mode 99 does not exist";
        E().LoadScene(scene);
        return std::nullopt;
    });
    ASSERT_EQ(Run(R"({"steps": [{"load": "GamePlay", "mode": 10}, {"load": "Menu"}]})"), 0) << err_.str();
    EXPECT_EQ(calls,
              (std::vector<std::pair<std::string, std::optional<int>>>{{"GamePlay", 10}, {"Menu", std::nullopt}}));
    EXPECT_EQ(E().ActiveSceneName(), "Menu");
    // A refusal by the handler ends with 2, like a mistake in the script, and its text is printed
    // after the step's number and name.
    EXPECT_EQ(Run(R"({"steps": [{"load": "GamePlay", "mode": 99}]})"), 2);
    EXPECT_EQ(err_.str(), "script step 1 (load): mode 99 does not exist\n");
}

TEST_F(RunnerTest, LoadThatNeverArrivesFailsWithStatusOne) {
    // Accepts the load but never starts one, so the runner gives up after 5 frames. The status is
    // 1 here because the script was valid and the failure came while it ran.
    runner_.SetLoadHandler(
        [](const std::string&, std::optional<int>) -> std::optional<std::string> { return std::nullopt; });
    EXPECT_EQ(Run(R"({"steps": [{"load": "Menu"}]})"), 1);
    EXPECT_EQ(err_.str().rfind("script step 1 (load): scene \"Menu\" was not active after 5 frames", 0), 0u)
        << err_.str();
}

TEST_F(RunnerTest, RegisteredStepsRunWithTheirValueAndReportTheirErrors) {
    std::vector<json> seen;
    // The function receives the step's value as parsed JSON and checks it itself; the runner only
    // puts the step's number and name in front of the error it returns.
    runner_.RegisterStep("drag", [&](const json& v) -> std::optional<std::string> {
        seen.push_back(v);
        if (!v.is_object() || !v.contains("slot")) return "expected {\"slot\": K, \"to\": [row, col]}";
        // A registered step moves time forward on its own. The frame count of 3 below shows that
        // the runner adds no frame around it.
        runner_.RunFrames(3);
        return std::nullopt;
    });
    ASSERT_EQ(Run(R"({"steps": [{"drag": {"slot": 1, "to": [2, 3]}}]})"), 0) << err_.str();
    EXPECT_EQ(seen, (std::vector<json>{{{"slot", 1}, {"to", {2, 3}}}}));
    EXPECT_EQ(E().time.frameCount(), 3u);
    EXPECT_EQ(Run(R"({"steps": [{"wait": 0.05}, {"drag": 7}]})"), 2);
    EXPECT_EQ(err_.str(), "script step 2 (drag): expected {\"slot\": K, \"to\": [row, col]}\n");
}

TEST_F(RunnerTest, CommandLineSeedWinsOverTheScripts) {
    struct Case {
        std::optional<uint64_t> override;
        uint64_t expected;
    };
    // The script says 7 both times. Without an override that seed is used, with 99 the script's
    // value is ignored.
    for (const Case c : {Case{std::nullopt, 7}, Case{99, 99}}) {
        ASSERT_EQ(Run(R"({"seed": 7, "steps": []})", c.override), 0);
        // The generator's state is not compared directly: a fresh one with the expected seed must
        // give the same first number. The script has no steps, so it runs nothing that could draw
        // a number before.
        Random want(c.expected);
        EXPECT_EQ(E().random.NextU32(), want.NextU32());
    }
}

TEST_F(RunnerTest, DumpThatCannotBeWrittenFailsWithStatusOne) {
    // The parent folder does not exist, so opening the file fails. The script itself is valid,
    // which makes this status 1 and not 2.
    const std::string path = (dir_ / "no-such-folder" / "d.json").string();
    EXPECT_EQ(Run(R"({"steps": [{"dump": ")" + path + R"("}]})"), 1);
    EXPECT_EQ(err_.str().rfind("script step 1 (dump): could not write the dump to", 0), 0u) << err_.str();
}

TEST_F(RunnerTest, WorldToScreenGoesThroughTheMainCamera) {
    Node& cam = World().CreateNode("cam");
    cam.tag = "MainCamera";
    cam.localPosition = {1, 1, -10};
    cam.AddComponent<Camera>().orthographicSize = 3.2f;  // 200 px per unit on 1280
    // The view is 2 * 3.2 = 6.4 units high, and 1280 / 6.4 = 200 px. The point lies one unit to
    // the right of the camera, so x is 360 + 200 = 560, and y stays at the middle, 640.
    const Vec2 s = runner_.WorldToScreen({2, 1});
    EXPECT_FLOAT_EQ(s.x, 560);
    EXPECT_FLOAT_EQ(s.y, 640);
}

TEST_F(RunnerTest, HeadlessMainReadsTheScriptFile) {
    ::testing::internal::CaptureStderr();
    // The messages go to the real stderr and not to err_, hence the capture. A missing file and an
    // empty path each print one line, which makes the two line ends counted below.
    EXPECT_EQ(RunHeadlessMain(E(), *screen_, runner_, (dir_ / "missing.json").string(), std::nullopt), 2);
    EXPECT_EQ(RunHeadlessMain(E(), *screen_, runner_, "", std::nullopt), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing.json"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    testing::WriteFile(dir_ / "ok.json", R"({"steps": [{"wait": 0.1}]})");
    EXPECT_EQ(RunHeadlessMain(E(), *screen_, runner_, (dir_ / "ok.json").string(), std::nullopt), 0);
    // 0.1 s is six frames of 1/60 s. The count also shows that the two failed calls before ran no
    // frame.
    EXPECT_EQ(E().time.frameCount(), 6u);
}

// ---- press ----

class PressTest : public RunnerTest {
protected:
    // Builds a canvas with a panel and, inside it, the button Play. The panel is there to carry
    // the CanvasGroup, so that a test can switch off or fade the button through its parent without
    // touching the button itself.
    PressTest() {
        Node& c = World().CreateNode("Canvas");
        c.isUI = true;
        c.AddComponent<Canvas>();
        Node& panel = c.CreateChild("panel");
        // Anchors from 0 to 1 with no extra size make the panel fill its parent, so the button is
        // placed relative to the whole canvas.
        panel.rect.anchorMin = {0, 0};
        panel.rect.anchorMax = {1, 1};
        panel.rect.sizeDelta = {0, 0};
        group_ = &panel.AddComponent<CanvasGroup>();
        Node& b = panel.CreateChild("Play");
        b.rect.anchoredPosition = {200, -300};
        b.rect.sizeDelta = {160, 80};
        b.AddComponent<Image>();
        button_ = &b.AddComponent<Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
    }
    // Returns the total of clicks since the test began, not those of this press. Status 0 is
    // expected even when the press is ignored, since an ignored press does not fail the script.
    int Press() {
        EXPECT_EQ(Run(R"({"steps": [{"press": "Play"}]})"), 0) << err_.str();
        return clicks_;
    }
    CanvasGroup* group_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(PressTest, ClicksAsAPlayerWouldInTwoFrames) {
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(E().time.frameCount(), 2u);
}

TEST_F(PressTest, KeysAndThePadMoveTheFocusThatTheDumpNames) {
    // Before any key is used nothing has the focus, so the dump holds null and not an empty name.
    ASSERT_EQ(Run(R"({"steps": [{"dump": "-"}]})"), 0);
    EXPECT_TRUE(LastDump()["focus"].is_null());
    EXPECT_EQ(LastDump()["focusShown"], false);
    out_.str("");
    // Tab gives Play the focus, then return and the pad's a button each click it, which makes two
    // clicks without a pointer.
    ASSERT_EQ(Run(R"({"steps": [{"key": "tab"}, {"key": "return"}, {"pad": "a"}, {"dump": "-"}]})"), 0) << err_.str();
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(LastDump()["focus"], "Play");
    EXPECT_EQ(LastDump()["focusShown"], true);
    out_.str("");
    // The third click comes from the pointer. It leaves the focus on Play and only switches off
    // its display, so focus and focusShown have to be dumped as separate values.
    EXPECT_EQ(Press(), 3);
    ASSERT_EQ(Run(R"({"steps": [{"dump": "-"}]})"), 0);
    EXPECT_EQ(LastDump()["focus"], "Play");
    EXPECT_EQ(LastDump()["focusShown"], false) << "the pointer hid the ring";
}

TEST_F(PressTest, HiddenOrNotInteractableIsIgnoredWithALogLine) {
    struct Case {
        const char* what;
        // What set changes, reset must undo in full, because the rows share one scene and the next
        // one has to start with a button that works.
        std::function<void()> set, reset;
        const char* logged;
    };
    // Looked up once, before the rows run: one of them renames the node, and after that a search
    // for Play would not find it to name it back.
    Node& play = *World().Find("Play");
    const Case cases[] = {
        {"inactive", [&] { play.SetActive(false); }, [&] { play.SetActive(true); }, "it is hidden"},
        {"button off", [&] { button_->interactable = false; }, [&] { button_->interactable = true; },
         "not interactable"},
        {"group off", [&] { group_->interactable = false; }, [&] { group_->interactable = true; }, "not interactable"},
        {"faded out", [&] { group_->alpha = 0; }, [&] { group_->alpha = 1; }, "hidden"},
        {"missing", [&] { play.name = "Other"; }, [&] { play.name = "Play"; }, "no such node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        // Drops what was logged so far, so that the count of one line below covers this press
        // alone.
        Log::TakeCaptured();
        // The total can only be 0 as long as no earlier row got a click through, so one press that
        // wrongly lands fails the rows after it as well.
        EXPECT_EQ(Press(), 0);
        const auto lines = Log::TakeCaptured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("press Play: ignored", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        c.reset();
    }
    EXPECT_EQ(Press(), 1);  // and it works again once shown
}

}  // namespace
}  // namespace tess
