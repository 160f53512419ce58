#include "app/runner/RunnerHooks.h"

#include "SDKScripts/AdLayer.h"
#include "Scripts/board/Block.h"
#include "Scripts/board/Cell.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/Bomb.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/Rocket.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/screens/ShownDialogs.h"
#include "app/runner/AutoPlayer.h"
#include "app/runner/DailyRunner.h"
#include "app/runner/LeaderboardRunner.h"
#include "app/runner/PlatformDump.h"
#include "app/runner/ReplayRunner.h"
#include "app/runner/StartupDump.h"
#include "app/runner/StatsRunner.h"
#include "engine/core/Log.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/Json.h"
#include "engine/scene/Engine.h"

namespace {
nlohmann::json DumpData() {
    return {
        {"isPauseGame", Data::isPauseGame},
        {"isGameOver", Data::isGameOver},
        {"isPlayEffect", Data::isPlayEffect},
        {"idPopup", Data::idPopup},
        {"isSound", Data::isSound},
        {"isMusic", Data::isMusic},
        {"DISTANCE_BLOCK", Data::DISTANCE_BLOCK},
        {"B_LEFT", Data::B_LEFT},
        {"B_BOT", Data::B_BOT},
        {"MATRIX_N", Data::MATRIX_N},
        {"SCALE_BOT", Data::SCALE_BOT},
        {"KEY_GAME_DATA", Data::KEY_GAME_DATA},
        {"KEY_BEST_SCORE", Data::KEY_BEST_SCORE},
        {"NAME_GAME", Data::NAME_GAME},
        {"POS_BLOCK_BOT", Data::POS_BLOCK_BOT},
        {"idTypeGame", Data::idTypeGame},
        {"namePlayer", Data::namePlayer},
        {"countView", Data::countView},
        {"isHaveRocketFly", Data::isHaveRocketFly},
        {"countHelp", Data::countHelp},
        {"scaleBlockTypeGame", Data::scaleBlockTypeGame},
        {"isTipBoomb", Data::isTipBoomb},
        {"isTipTime", Data::isTipTime},
        {"isShowInterstitial", Data::isShowInterstitial},
        {"isViewVideo", Data::isViewVideo},
        {"isAllowShowVideo", Data::isAllowShowVideo},
    };
}

bool InGame(tess::Engine& engine) { return Manager::instance && engine.ActiveSceneName() == "GamePlay"; }

nlohmann::json DumpManager(tess::Engine& engine) {
    if (!InGame(engine)) return nullptr;
    const Manager& m = *Manager::instance;
    nlohmann::json tray = nlohmann::json::array();
    for (const auto& ref : m.blocks) {
        const Block* b = ref.get();
        if (!b) continue;
        nlohmann::json shape = nlohmann::json::array();
        for (const BPoint& p : b->matrixLocal) shape.push_back({{"x", p.x}, {"y", p.y}});
        const tess::Vec3 pos = b->GetNode().Position();
        tray.push_back({{"id", b->id},
                        {"idPosInBot", b->idPosInBot},
                        {"idSprite", b->idSprite},
                        {"position", {pos.x, pos.y, pos.z}},
                        {"matrixLocal", shape},
                        {"isVisible", b->isVisible}});
    }
    return {{"score", m.score},         {"bestScore", m.bestScore}, {"isSaveMe", m.isSaveMe},
            {"isHighScore", m.isHighScore}, {"countStep", m.countStep}, {"tray", tray}};
}

nlohmann::json DumpCells(tess::Engine& engine) {
    nlohmann::json out = nlohmann::json::array();
    const Cells* cells = Cells::instance;
    if (!InGame(engine) || !cells) return out;
    for (int i = 0; i < cells->Size(); ++i)
        for (int j = 0; j < cells->Size(); ++j)
            if (const Cell* c = cells->At(i, j))
                out.push_back({{"i", i}, {"j", j}, {"status", c->Status()}, {"IdSprite", c->IdSprite}});
    return out;
}

std::optional<std::string> CheckDragValue(const nlohmann::json& v, int& slot, int& row, int& col) {
    if (!v.is_object() || !v.contains("slot") || !v.contains("to"))
        return "expected {\"slot\": K, \"to\": [row, col]}";
    const auto s = tess::JsonInt<int>(v["slot"], 0, 2);
    if (!s) return "slot must be 0, 1 or 2";
    const nlohmann::json& to = v["to"];
    if (!to.is_array() || to.size() != 2 || !to[0].is_number_integer() || !to[1].is_number_integer())
        return "to must be [row, col] as two whole numbers";
    const auto r = tess::JsonInt<int>(to[0], -100, 100), c = tess::JsonInt<int>(to[1], -100, 100);
    if (!r || !c) return "to is far off the board";
    slot = *s;
    row = *r;
    col = *c;
    return std::nullopt;
}

Block* TrayPiece(int slot) {
    if (!Manager::instance) return nullptr;
    for (const auto& ref : Manager::instance->blocks)
        if (Block* b = ref.get(); b && b->idPosInBot == slot) return b;
    return nullptr;
}

// Picks up the piece in `slot` with a touch on it, moves the finger so that the piece's anchor tile is
// over (row, col) -- the held piece is drawn 2.6 above the finger -- and lifts it.
std::optional<std::string> Drag(tess::ScenarioRunner& runner, tess::Engine& engine, const nlohmann::json& v) {
    int slot = 0, row = 0, col = 0;
    if (auto error = CheckDragValue(v, slot, row, col)) return error;
    const std::string what = "drag slot " + std::to_string(slot) + " to (" + std::to_string(row) + ", " +
                             std::to_string(col) + ")";
    if (!InGame(engine)) {
        tess::Log::Info(what + ": no game on screen, nothing dragged");
        return std::nullopt;
    }
    if (Data::isPauseGame) {
        tess::Log::Info(what + ": the game is paused, nothing dragged");
        return std::nullopt;
    }
    Block* piece = TrayPiece(slot);
    if (!piece) {
        tess::Log::Info(what + ": no piece in that slot");
        return std::nullopt;
    }
    tess::Ref<Block> held(piece);
    const tess::Vec3 at = piece->GetNode().Position();
    runner.TouchDown({at.x, at.y});
    // As a player's: a touch that does not pick the piece up moves nothing.
    if (!Manager::instance || Manager::instance->blockTouched.get() != held.get()) {
        runner.TouchUp();
        tess::Log::Info(what + ": the touch did not pick the piece up");
        return std::nullopt;
    }
    // The lift takes 0.1 s; moves before it ends are ignored.
    for (int k = 0; k < 60 && held && !held->isEffectMove; ++k) runner.RunFrames(1);
    if (!held || held->trans.empty() || !held->trans[0]) {
        runner.TouchUp();
        tess::Log::Info(what + ": the piece went away during the lift");
        return std::nullopt;
    }
    const tess::Vec3 pos = held->GetNode().Position();
    const tess::Vec3 anchor = held->trans[0]->Position();
    const tess::Vec3 target = Cells::instance ? Cells::instance->CellPosition(row, col) : Data::MatrixToPos(row, col);
    const tess::Vec2 finger{target.x - (anchor.x - pos.x), target.y - (anchor.y - pos.y) - 2.6f};
    runner.TouchMove(finger);
    runner.TouchUp();
    return std::nullopt;
}

}  // namespace

namespace {
// The special items on the board, in their lists' order.
nlohmann::json DumpBombs() {
    nlohmann::json out = nlohmann::json::array();
    if (PoolsBomb::instance)
        for (const Bomb* b : PoolsBomb::instance->Live())
            out.push_back({{"i", b->IBomb}, {"j", b->JBomb}, {"Count", b->Count}, {"IsEat", b->IsEat}});
    return out;
}

nlohmann::json DumpAddTimes() {
    nlohmann::json out = nlohmann::json::array();
    if (PoolAddTime::instance)
        for (const TimeAdd* m : PoolAddTime::instance->Live())
            out.push_back({{"i", m->IAddTime}, {"j", m->JAddTime}, {"Count", m->Count}, {"IsEat", m->IsEat}});
    return out;
}

nlohmann::json DumpRockets() {
    nlohmann::json out = nlohmann::json::array();
    if (PoolsRocket::instance)
        for (const Rocket* r : PoolsRocket::instance->Live()) out.push_back({{"i", r->IRocket}, {"j", r->JRocket}});
    return out;
}

nlohmann::json DumpCountTimeLeft() {
    if (!TimeCount::instance) return nullptr;
    return TimeCount::instance->countTimeLeft;
}
}  // namespace

void RegisterRunnerHooks(tess::ScenarioRunner& runner, tess::Engine& engine) {
    runner.RegisterDumpSection("Data", DumpData);
    runner.RegisterDumpSection("analytics", TakeAnalyticsForDump);
    runner.RegisterDumpSection("adRequests", TakeAdRequestsForDump);
    runner.RegisterDumpSection("ads", AdScreenForDump);
    runner.RegisterDumpSection("bombs", DumpBombs);
    runner.RegisterDumpSection("addTimes", DumpAddTimes);
    runner.RegisterDumpSection("rockets", DumpRockets);
    runner.RegisterDumpSection("countTimeLeft", DumpCountTimeLeft);
    runner.RegisterDumpSection("gameOverReason", []() -> nlohmann::json {
        const char* name = Manager::instance ? EndReasonName(Manager::instance->endReason) : nullptr;
        if (!name) return nullptr;
        return name;
    });
    runner.RegisterStep("autoplay", [&runner, &engine](const nlohmann::json& v) { return AutoPlayer::RunStep(runner, engine, v); });
    runner.RegisterDumpSection("manager", [&engine] { return DumpManager(engine); });
    runner.RegisterDumpSection("cells", [&engine] { return DumpCells(engine); });
    runner.RegisterDumpSection("dialogs", [&engine] { return nlohmann::json(ShownDialogs(engine.World())); });
    runner.RegisterDumpSection("startup", [&engine] { return DumpStartup(engine.World()); });
    runner.RegisterDumpSection("leaderboard", DumpLeaderBoard);
    runner.RegisterDumpSection("platform", [&engine] { return DumpPlatform(engine); });
    runner.RegisterDumpSection("share", DumpShare);
    runner.RegisterDumpSection("stats", [&engine] { return DumpStats(engine); });
    runner.RegisterDumpSection("menuDaily", [&engine] { return DumpMenuDaily(engine); });
    runner.RegisterDumpSection("daily", [&engine] { return DumpDaily(engine); });
    runner.RegisterStep("leaderboard_wait", [&runner](const nlohmann::json& v) { return WaitForLeaderBoard(runner, v); });
    runner.RegisterStep("web_wait", [&runner, &engine](const nlohmann::json& v) { return WaitForWeb(runner, engine.http(), v); });
    runner.RegisterStep("drag", [&runner, &engine](const nlohmann::json& v) { return Drag(runner, engine, v); });
    RegisterReplayRunner(runner);
    // The menu's way into a game: the mode is set up, then the scene loads. "mode" is 8, 9, 10, 11 or
    // "daily" (with an optional "date", today's in UTC without one).
    runner.SetLoadStepHandler([&engine](const std::string& scene, const nlohmann::json& step) -> std::optional<std::string> {
        if (!engine.HasScene(scene)) return "unknown scene: " + scene;
        const auto mode = step.find("mode");
        const auto date = step.find("date");
        const bool daily = mode != step.end() && mode->is_string();
        if (daily && mode->get<std::string>() != "daily")
            return "mode must be 8, 9, 10, 11 or \"daily\", got \"" + mode->get<std::string>() + "\"";
        if (date != step.end() && !daily) return "date goes with \"mode\": \"daily\"";
        // The game scene plays the mode set up last; before any there is no board to open.
        if (mode == step.end() && scene == "GamePlay" && !Data::IsMode(Data::idTypeGame))
            return std::string("the game scene needs a mode (8, 9, 10, 11 or \"daily\"): none has been set up yet");
        if (daily) {
            model::DailyDate day = DailyGame::Today();
            if (date != step.end()) {
                const model::DateParse parsed = model::ParseDailyDate(date->get<std::string>());
                if (!parsed.date) return "date: " + parsed.reason;
                day = *parsed.date;
            }
            Data::InitStatic();
            DailyGame::SetUp(day);
        } else if (mode != step.end()) {
            const int id = mode->get<int>();
            if (!Data::IsMode(id)) return "mode must be 8, 9, 10, 11 or \"daily\", got " + std::to_string(id);
            // The menu has read the stored settings and tutorial step before any mode is chosen.
            Data::InitStatic();
            Data::idTypeGame = id;
            Data::Init();
        }
        engine.LoadScene(scene);
        return std::nullopt;
    });
}
