/*
 * Joins the game to the scenario runner: it registers functions that turn live game state into
 * JSON dump members, steps that act on the game, and the handler of the load step. The game is not
 * read at registration; the lambdas hold references and look it up anew on each call, so they
 * follow scene changes. Members tied to an open game give null or an empty list outside one. A
 * step hands back an error text for a value it cannot accept, and std::nullopt when the script may
 * go on. The drag step plays its move through touches instead of changing the board itself.
 */
#include "app/runner/RunnerHooks.h"

#include "SDKScripts/AdLayer.h"
#include "Scripts/board/Block.h"
#include "Scripts/board/Cell.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/flow/GameParts.h"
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
#include "app/runner/HintRunner.h"
#include "app/runner/KeyPlayDump.h"
#include "app/runner/LeaderboardRunner.h"
#include "app/runner/PlatformDump.h"
#include "app/runner/ReplayRunner.h"
#include "app/runner/ReplayViewRunner.h"
#include "app/runner/StartupDump.h"
#include "app/runner/StatsRunner.h"
#include "engine/core/Log.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/Json.h"
#include "engine/scene/Engine.h"

namespace {
// Reads the app context alone, so it answers in any scene. The keys are spelled apart from the
// fields: "isTipBoomb" holds app.isTipBomb, and renaming a field must leave its key as it is for
// the readers of the dump. "idTypeGame" is 0 until a mode has been set up.
nlohmann::json DumpData(const AppContext& app) {
    return {
        {"isPauseGame", app.session.isPauseGame},
        {"isGameOver", app.session.isGameOver},
        {"isPlayEffect", app.session.isPlayEffect},
        {"idPopup", PopupId(app.idPopup)},
        {"isSound", app.isSound},
        {"isMusic", app.isMusic},
        {"DISTANCE_BLOCK", app.layout.DISTANCE_BLOCK},
        {"B_LEFT", app.layout.B_LEFT},
        {"B_BOT", app.layout.B_BOT},
        {"MATRIX_N", app.layout.MATRIX_N},
        {"SCALE_BOT", app.layout.SCALE_BOT},
        {"KEY_GAME_DATA", app.KEY_GAME_DATA},
        {"KEY_BEST_SCORE", app.KEY_BEST_SCORE},
        {"NAME_GAME", app.NAME_GAME},
        {"POS_BLOCK_BOT", app.layout.POS_BLOCK_BOT},
        {"idTypeGame", app.idTypeGame ? model::IdOf(*app.idTypeGame) : 0},
        {"namePlayer", app.namePlayer},
        {"countView", app.countView},
        {"isHaveRocketFly", app.session.isHaveRocketFly},
        {"countHelp", app.countHelp},
        {"scaleBlockTypeGame", app.layout.scaleBlockTypeGame},
        {"isTipBoomb", app.isTipBomb},
        {"isTipTime", app.isTipTime},
        {"isShowInterstitial", app.isShowInterstitial},
        {"isViewVideo", app.isViewVideo},
        {"isAllowShowVideo", app.isAllowShowVideo},
    };
}

// Both halves count: there must be a game object to read, and the active scene must be the game's.
// The lists of special items below ask for the game object alone, through Parts.
bool InGame(tess::Engine& engine, const AppContext& app) { return app.game && engine.ActiveSceneName() == "GamePlay"; }

// The open game screen's parts; none outside it.
const GameParts* Parts(const AppContext& app) { return app.game ? &app.game->parts : nullptr; }

nlohmann::json DumpManager(tess::Engine& engine, const AppContext& app) {
    if (!InGame(engine, app)) return nullptr;
    const Manager& m = *app.game;
    nlohmann::json tray = nlohmann::json::array();
    // Empty references are skipped, so the tray can be shorter than m.blocks and an entry's index
    // is not its slot. With the middle piece gone, the second entry can have idPosInBot 2; readers
    // must match on that field.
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
    // No value becomes null in the dump, which keeps it apart from 0, a count that has run out.
    const std::optional<int> hintsLeft = m.HintsLeft();
    return {
        {"score", m.score},         {"bestScore", m.bestScore},
        {"isSaveMe", m.isSaveMe},   {"isHighScore", m.isHighScore},
        {"countStep", m.countStep}, {"tray", tray},
        {"hintsUsed", m.hintsUsed}, {"hintsLeft", hintsLeft ? nlohmann::json(*hintsLeft) : nlohmann::json(nullptr)}};
}

// Outside a game this is an empty list, not null as for the manager.
nlohmann::json DumpCells(tess::Engine& engine, const AppContext& app) {
    nlohmann::json out = nlohmann::json::array();
    if (!InGame(engine, app)) return out;
    const Cells* cells = app.game->parts.cells.get();
    if (!cells) return out;
    // The row is the outer loop: a size of 8 gives (0, 0), (0, 1) up to (0, 7), then (1, 0). A
    // position without a cell is left out, so readers should go by "i" and "j" and not by index.
    for (int i = 0; i < cells->Size(); ++i)
        for (int j = 0; j < cells->Size(); ++j)
            if (const Cell* c = cells->At(i, j))
                out.push_back(
                    {{"i", i}, {"j", j}, {"status", static_cast<int>(c->Status())}, {"IdSprite", c->IdSprite}});
    return out;
}

// Checks the whole value before it writes slot, row and col, so on an error the caller's variables
// are untouched. The tests run from shape to type to range, because the later ones index into what
// the earlier ones have established.
std::optional<std::string> CheckDragValue(const nlohmann::json& v, int& slot, int& row, int& col) {
    if (!v.is_object() || !v.contains("slot") || !v.contains("to")) return "expected {\"slot\": K, \"to\": [row, col]}";
    const auto s = tess::JsonInt<int>(v["slot"], 0, 2);
    if (!s) return "slot must be 0, 1 or 2";
    const nlohmann::json& to = v["to"];
    if (!to.is_array() || to.size() != 2 || !to[0].is_number_integer() || !to[1].is_number_integer())
        return "to must be [row, col] as two whole numbers";
    // The range is wider than a board on purpose of the step: [-1, 0] passes, so a script can drop
    // a piece beside the board, while [101, 0] is refused.
    const auto r = tess::JsonInt<int>(to[0], -100, 100), c = tess::JsonInt<int>(to[1], -100, 100);
    if (!r || !c) return "to is far off the board";
    slot = *s;
    row = *r;
    col = *c;
    return std::nullopt;
}

// Matches on the piece's own slot number, since its place in the list need not be the same. Gives
// null without a game or when no live piece has that slot.
Block* TrayPiece(const AppContext& app, int slot) {
    if (!app.game) return nullptr;
    for (const auto& ref : app.game->blocks)
        if (Block* b = ref.get(); b && b->idPosInBot == slot) return b;
    return nullptr;
}

// Picks up the piece in `slot` with a touch on it, moves the finger so that the piece's anchor tile is
// over (row, col) -- the held piece is drawn 2.6 above the finger -- and lifts it.
std::optional<std::string> Drag(tess::ScenarioRunner& runner, tess::Engine& engine, const AppContext& app,
                                const nlohmann::json& v) {
    int slot = 0, row = 0, col = 0;
    // Only a malformed value is an error. The cases below, such as no game, a paused one or an
    // empty slot, are logged and return std::nullopt, so the script goes on.
    if (auto error = CheckDragValue(v, slot, row, col)) return error;
    const std::string what =
        "drag slot " + std::to_string(slot) + " to (" + std::to_string(row) + ", " + std::to_string(col) + ")";
    if (!InGame(engine, app)) {
        tess::Log::Info(what + ": no game on screen, nothing dragged");
        return std::nullopt;
    }
    if (app.session.isPauseGame) {
        tess::Log::Info(what + ": the game is paused, nothing dragged");
        return std::nullopt;
    }
    Block* piece = TrayPiece(app, slot);
    if (!piece) {
        tess::Log::Info(what + ": no piece in that slot");
        return std::nullopt;
    }
    // Frames run during the lift and the piece may be destroyed in them. The reference can be
    // tested afterwards, which the raw pointer cannot, so the code below uses held.
    tess::Ref<Block> held(piece);
    const tess::Vec3 at = piece->GetNode().Position();
    runner.TouchDown({at.x, at.y});
    // As a player's: a touch that does not pick the piece up moves nothing.
    if (!app.game || app.game->blockTouched.get() != held.get()) {
        // The finger is lifted on this way out too; otherwise the touch would still be down when
        // the next step starts.
        runner.TouchUp();
        tess::Log::Info(what + ": the touch did not pick the piece up");
        return std::nullopt;
    }
    // The lift takes 0.1 s; moves before it ends are ignored.
    for (int k = 0; k < 60 && held && !held->isEffectMove; ++k) runner.RunFrames(1);
    // Tested again because frames have run since the pick-up. trans[0] is the anchor tile, the one
    // that is brought over the target cell.
    if (!held || held->trans.empty() || !held->trans[0]) {
        runner.TouchUp();
        tess::Log::Info(what + ": the piece went away during the lift");
        return std::nullopt;
    }
    // Read after the lift, not taken from the position before the touch, because the piece may
    // have moved or changed in those frames. Just the difference between anchor and piece enters
    // the sum below.
    const tess::Vec3 pos = held->GetNode().Position();
    const tess::Vec3 anchor = held->trans[0]->Position();
    // The game is looked up again for the same reason; without its cells the layout works out the
    // position.
    const Cells* cells = app.game ? app.game->parts.cells.get() : nullptr;
    const tess::Vec3 target = cells ? cells->CellPosition(row, col) : app.layout.MatrixToPos(row, col);
    // Solves for the finger that puts the anchor on the target. With the piece at (1, 1), its
    // anchor at (0.5, 0.5) and the target at (3, 2), the piece must come to (3.5, 2.5), so the
    // finger goes to (3.5, -0.1), which is 2.6 below it.
    const tess::Vec2 finger{target.x - (anchor.x - pos.x), target.y - (anchor.y - pos.y) - 2.6f};
    runner.TouchMove(finger);
    runner.TouchUp();
    return std::nullopt;
}

}  // namespace

namespace {
// The special items on the board, in their lists' order.
nlohmann::json DumpBombs(const AppContext& app) {
    // Stays empty without a game and also without a bomb pool, so an empty list does not tell
    // these apart from a board with no bombs. The two lists below work the same way.
    nlohmann::json out = nlohmann::json::array();
    if (const GameParts* parts = Parts(app); parts && parts->bombs)
        for (const Bomb* b : parts->bombs->Live())
            out.push_back({{"i", b->IBomb}, {"j", b->JBomb}, {"Count", b->Count}, {"IsEat", b->IsEat}});
    return out;
}

nlohmann::json DumpAddTimes(const AppContext& app) {
    nlohmann::json out = nlohmann::json::array();
    if (const GameParts* parts = Parts(app); parts && parts->timeBonuses)
        for (const TimeAdd* m : parts->timeBonuses->Live())
            out.push_back({{"i", m->IAddTime}, {"j", m->JAddTime}, {"Count", m->Count}, {"IsEat", m->IsEat}});
    return out;
}

nlohmann::json DumpRockets(const AppContext& app) {
    nlohmann::json out = nlohmann::json::array();
    if (const GameParts* parts = Parts(app); parts && parts->rockets)
        for (const Rocket* r : parts->rockets->Live()) out.push_back({{"i", r->IRocket}, {"j", r->JRocket}});
    return out;
}

// Null means there is no game or no timer, so a 0 here is a real reading of the timer.
nlohmann::json DumpCountTimeLeft(const AppContext& app) {
    const GameParts* parts = Parts(app);
    if (!parts || !parts->timer) return nullptr;
    return parts->timer->countTimeLeft;
}
}  // namespace

// The lambdas capture by reference and run long after this function has returned, so the engine
// must also stay alive for as long as the runner can call them.
void RegisterRunnerHooks(tess::ScenarioRunner& runner, tess::Engine& engine, AppContext& app) {
    runner.RegisterDumpSection("Data", [&app] { return DumpData(app); });
    runner.RegisterDumpSection("analytics", [&app] { return TakeAnalyticsForDump(app.ads); });
    runner.RegisterDumpSection("adRequests", [&app] { return TakeAdRequestsForDump(app.ads); });
    runner.RegisterDumpSection("ads", [&app] { return AdScreenForDump(app.ads); });
    runner.RegisterDumpSection("bombs", [&app] { return DumpBombs(app); });
    runner.RegisterDumpSection("addTimes", [&app] { return DumpAddTimes(app); });
    runner.RegisterDumpSection("rockets", [&app] { return DumpRockets(app); });
    runner.RegisterDumpSection("countTimeLeft", [&app] { return DumpCountTimeLeft(app); });
    // The return type is written out because the two returns, nullptr and a C string, would not
    // deduce to one type. The name is tested first since a JSON string cannot be built from a null
    // pointer.
    runner.RegisterDumpSection("gameOverReason", [&app]() -> nlohmann::json {
        const Manager* game = app.game.get();
        const char* name = game ? EndReasonName(game->endReason) : nullptr;
        if (!name) return nullptr;
        return name;
    });
    runner.RegisterStep("autoplay", [&runner, &engine, &app](const nlohmann::json& v) {
        return AutoPlayer::RunStep(runner, engine, app, v);
    });
    runner.RegisterDumpSection("manager", [&engine, &app] { return DumpManager(engine, app); });
    runner.RegisterDumpSection("cells", [&engine, &app] { return DumpCells(engine, app); });
    runner.RegisterDumpSection("dialogs", [&engine] { return nlohmann::json(ShownDialogs(engine.World())); });
    runner.RegisterDumpSection("startup", [&engine] { return DumpStartup(engine.World()); });
    runner.RegisterDumpSection("keyPlay", [&app] { return DumpKeyPlay(app); });
    runner.RegisterDumpSection("leaderboard", [&app] { return DumpLeaderBoard(app); });
    runner.RegisterDumpSection("platform", [&engine] { return DumpPlatform(engine); });
    runner.RegisterDumpSection("share", [&app] { return DumpShare(app); });
    runner.RegisterDumpSection("stats", [&engine] { return DumpStats(engine); });
    runner.RegisterDumpSection("menuDaily", [&engine] { return DumpMenuDaily(engine); });
    runner.RegisterDumpSection("daily", [&engine, &app] { return DumpDaily(engine, app); });
    runner.RegisterStep("leaderboard_wait",
                        [&runner, &app](const nlohmann::json& v) { return WaitForLeaderBoard(runner, app, v); });
    runner.RegisterStep("web_wait",
                        [&runner, &engine](const nlohmann::json& v) { return WaitForWeb(runner, engine.http(), v); });
    runner.RegisterStep("drag",
                        [&runner, &engine, &app](const nlohmann::json& v) { return Drag(runner, engine, app, v); });
    // The replay step plays its file on the rules alone and takes just the runner, while the
    // viewer's steps need the engine to find the viewer in the scene.
    RegisterReplayRunner(runner);
    RegisterReplayViewRunner(runner, engine);
    RegisterHintRunner(runner, engine, app);
    // The menu's way into a game: the mode is set up, then the scene loads. "mode" is 8, 9, 10, 11 or
    // "daily" (with an optional "date", today's in UTC without one).
    runner.SetLoadStepHandler(
        [&engine, &app](const std::string& scene, const nlohmann::json& step) -> std::optional<std::string> {
            // Every refusal in this handler comes before InitStatic and LoadScene, so a refused
            // step leaves the mode and the scene as they were. Keep new checks above those calls.
            if (!engine.HasScene(scene)) return "unknown scene: " + scene;
            const auto mode = step.find("mode");
            const auto date = step.find("date");
            // A string can only mean the daily challenge and a number one of the plain modes, so
            // the type of "mode" picks the branch and any other string is refused next.
            const bool daily = mode != step.end() && mode->is_string();
            if (daily && mode->get<std::string>() != "daily")
                return "mode must be 8, 9, 10, 11 or \"daily\", got \"" + mode->get<std::string>() + "\"";
            if (date != step.end() && !daily) return "date goes with \"mode\": \"daily\"";
            // The game scene plays the mode set up last; before any there is no board to open.
            if (mode == step.end() && scene == "GamePlay" && !app.idTypeGame)
                return std::string("the game scene needs a mode (8, 9, 10, 11 or \"daily\"): none has been set up yet");
            if (daily) {
                model::DailyDate day = DailyGame::Today();
                if (date != step.end()) {
                    // A date that does not parse ends the step with the parser's reason; it does
                    // not fall back to today.
                    const model::DateParse parsed = model::ParseDailyDate(date->get<std::string>());
                    if (!parsed.date) return "date: " + parsed.reason;
                    day = *parsed.date;
                }
                app.InitStatic(engine);
                DailyGame::SetUp(app, day);
            } else if (mode != step.end()) {
                // Reached for a mode that is not a string. It is set up whichever scene is named.
                // A step with no mode skips both branches, so loading "GamePlay" again plays the
                // mode already set.
                const int id = mode->get<int>();
                const std::optional<model::Mode> chosen = model::ModeFromId(id);
                if (!chosen) return "mode must be 8, 9, 10, 11 or \"daily\", got " + std::to_string(id);
                // The menu has read the stored settings and tutorial step before any mode is chosen.
                app.InitStatic(engine);
                app.Init(*chosen);
            }
            engine.LoadScene(scene);
            return std::nullopt;
        });
}
