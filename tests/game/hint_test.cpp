// Hints: the solver's best next placement shown on the board for two seconds, limited per game by the
// player's setting; and the runner's hint step, its dump and its two built-in players.
#include <algorithm>
#include <set>
#include <sstream>

#include "Scripts/flow/GameRecord.h"
#include "Scripts/hint/HintGhost.h"
#include "Scripts/hint/HintLimit.h"
#include "Scripts/model/Solver.h"
#include "Scripts/visual/ViewSettings.h"
#include "app/runner/AutoPlayer.h"
#include "app/runner/RunnerHooks.h"
#include "common/TempDir.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Text.h"
#include "flow_fixture.h"

namespace {

class Hints : public FlowFixture {
protected:
    // The default of 4 for countHelp means the tutorial is done, so a plain game starts; 0 puts
    // the game at the first lesson. The mode and tutorial state have to be settled in Build,
    // before LoadGame lays the board, and the ghost can be fetched only once the manager exists.
    void Start(int mode = 8, int countHelp = 4) {
        Build(mode, countHelp);
        LoadGame();
        ghost = manager->parts.hint.get();
        ASSERT_TRUE(ghost);
    }
    tess::Button& HintButton() {
        tess::Node* n = World().Find("ButtonHint");
        EXPECT_TRUE(n);
        return *n->GetComponent<tess::Button>();
    }
    // The badge text follows the count when a frame runs, so the tests step once after a change
    // before they read it.
    std::string Badge() { return HintButton().GetNode().Find("Count")->GetComponent<tess::Text>()->text; }
    // The ghost tiles on the board, as cells.
    std::vector<std::pair<int, int>> GhostCells() {
        // Reads the tiles from the scene rather than from the ghost's own state, so a hint
        // reported in one place and drawn in another is caught. A tile already marked for
        // destruction counts as gone. The list is sorted because the order of the child nodes
        // carries no meaning.
        std::vector<std::pair<int, int>> out;
        for (const auto& child : cells->GetNode().Children())
            if (child->name == "HintTile" && !child->IsDestroyPending()) {
                const BPoint p = app.layout.PosToMatrix(child->Position());
                out.emplace_back(p.x, p.y);
            }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The alphas the hint's tiles take over the next second.
    std::set<float> TileAlphas() {
        // Sixty frames make one second, half of a hint's life, so the tiles are there throughout.
        // The set keeps distinct values alone: a still tile leaves one entry however many frames
        // pass.
        std::set<float> alphas;
        for (int frame = 0; frame < 60; ++frame) {
            Step(1);
            for (const auto& child : cells->GetNode().Children())
                if (child->name == "HintTile" && !child->IsDestroyPending())
                    alphas.insert(child->GetComponent<tess::SpriteRenderer>()->color.a);
        }
        return alphas;
    }
    // The tray slot whose backdrop glows, or -1.
    int GlowingSlot() {
        for (int k = 0; k < 3; ++k) {
            tess::Node* glow = bot->Find("Slot" + std::to_string(k))->Find("HintSlot");
            if (glow && !glow->IsDestroyPending()) return k;
        }
        return -1;
    }
    // The same position as the rules see it, built from what the test put on the board.
    model::Position Position(const std::vector<std::pair<int, int>>& filled) const {
        // Must be given the same cells as FillCells, or the solver and the game look at different
        // boards. The tray is not part of it and goes to the solver separately.
        model::Position p(app.layout.MATRIX_N);
        for (const auto& [i, j] : filled) p.board.Set({i, j}, model::CellStatus::Jewel, 0);
        p.score = manager->score;
        return p;
    }
    void FillCells(const std::vector<std::pair<int, int>>& filled) {
        for (const auto& [i, j] : filled) Fill(i, j);
    }
    // A real game's runner, with the game's steps and dump members.
    int Run(const nlohmann::json& steps) {
        // Returns the runner's result: 0 when the steps ran, 2 when a step was refused, with the
        // reason in errors. Both streams keep growing over several runs in one test.
        RegisterRunnerHooks(*runner, E(), app);
        runner->SetDumpOutput(dumps);
        return runner->Run(nlohmann::json{{"steps", steps}}.dump(), errors);
    }
    std::vector<nlohmann::json> Dumps() {
        std::vector<nlohmann::json> out;
        std::istringstream in(dumps.str());
        // The dumps stand one after another in the stream with no list around them. Skipping white
        // space before the end check keeps a trailing newline from being parsed as one more value.
        // Reading works on a copy of the text, so a second call sees the same dumps again.
        while (in >> std::ws && !in.eof()) {
            nlohmann::json j;
            in >> j;
            out.push_back(j);
        }
        return out;
    }

    // Belongs to the manager's parts and is set by Start. Once a scene is loaded again it refers
    // to the old manager's ghost, so it must be fetched anew before use.
    HintGhost* ghost = nullptr;
    std::stringstream dumps;
    std::ostringstream errors;
};

struct LimitCase {
    const char* name;
    std::optional<int> stored;  // HINTS_PER_GAME, or absent
    // Asks beyond the limit return false, so with the default of 3 the five asks give true, true,
    // true, false, false.
    int shown;                  // of five asked for
    std::string badgeAfter;
    bool pressableAfter;
};

class HintLimits : public Hints, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HintLimits, EachGameShowsUpToItsLimitAndANewGameStartsAgain) {
    const LimitCase& c = GetParam();
    if (c.stored) Prefs().SetInt(hint::KEY_HINTS_PER_GAME, *c.stored);
    Start();
    int shown = 0;
    for (int ask = 0; ask < 5; ++ask) {
        shown += manager->ShowHint() ? 1 : 0;
        // Waits until the hint has gone. An ask made while one is showing is refused for that
        // reason, which would hide whether the limit was reached.
        Seconds(HintGhost::SHOWN_FOR + 0.1);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(manager->hintsUsed, c.shown);
    Step(1);
    EXPECT_EQ(Badge(), c.badgeAfter);
    EXPECT_EQ(HintButton().interactable, c.pressableAfter);

    // A restart is a new game with the whole allowance again.
    const std::optional<int> fresh =
        manager->HintsLeft() ? std::optional<int>(c.shown + *manager->HintsLeft()) : std::nullopt;
    // The allowance is worked out before the restart as shown plus left: 3 + 0 for the default, 1
    // + 0 for "one", and no number for unlimited. After the restart the same figure must be left
    // with nothing used.
    manager->ResetButton();
    Seconds(3);
    EXPECT_EQ(manager->hintsUsed, 0);
    EXPECT_EQ(manager->HintsLeft(), fresh);
    // With a limit of 0 even a new game's first ask is refused.
    EXPECT_EQ(manager->ShowHint(), c.shown > 0);
}

// The stored 500 is outside the accepted range and falls back to the default 3 instead of being
// cut to the largest limit. The names become part of the test names, where letters, digits and
// underscores are allowed, hence out_of_range.
INSTANTIATE_TEST_SUITE_P(Settings, HintLimits,
                         ::testing::Values(LimitCase{"default", std::nullopt, 3, "0", false},
                                           LimitCase{"unlimited", hint::kStoredUnlimited, 5, "\u221e", true},
                                           LimitCase{"none", 0, 0, "0", false}, LimitCase{"one", 1, 1, "0", false},
                                           LimitCase{"out_of_range", 500, 3, "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hints, TheHintIsTheSolversFirstMoveForTheBoardAndTray) {
    Start();
    // Row 0 lacks its last two cells and column 0 its top three: only some placements clear a line.
    std::vector<std::pair<int, int>> filled;
    // Row 0 is filled at columns 0 to 5 and column 0 at rows 0 to 4. The domino at (0,6) would
    // finish the row and the standing bar at (5,0) the column, so the tray offers two competing
    // clears.
    for (int j = 0; j < 6; ++j) filled.emplace_back(0, j);
    for (int i = 1; i < 5; ++i) filled.emplace_back(i, 0);
    filled.emplace_back(3, 4);
    FillCells(filled);
    SetTray({9, 1, 4});  // L, lying domino, standing bar of three
    // The same three shapes in the same slots as SetTray above. The order matters because the
    // plan's trayIndex is compared with the slot of the shown hint.
    const std::vector<model::Piece> tray = {{model::ShapeId::L, 0, 0},
                                            {model::ShapeId::DominoLying, 0, 1},
                                            {model::ShapeId::BarThreeStanding, 0, 2}};
    model::Solver solver(8);
    const model::Plan plan = solver.Best(Position(filled), tray);
    // An empty plan has no first move to read, so the test stops here in that case.
    ASSERT_GT(plan.length, 0);
    const model::SolverMove& best = plan.moves[0];

    ASSERT_TRUE(manager->ShowHint());
    const auto shown = ghost->Current();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->slot, static_cast<int>(best.trayIndex));
    EXPECT_EQ(std::make_pair(shown->row, shown->col), std::make_pair(best.anchor.row, best.anchor.col));
    std::vector<std::pair<int, int>> expected;
    const model::Shape& shape = model::ShapeOf(best.shape);
    // A shape's tiles are offsets from its anchor: with the anchor at (0,6), a tile at offset
    // (0,1) lies on cell (0,7).
    for (int k = 0; k < shape.tileCount; ++k)
        expected.emplace_back(best.anchor.row + shape.tiles[static_cast<size_t>(k)].row,
                              best.anchor.col + shape.tiles[static_cast<size_t>(k)].col);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(GhostCells(), expected);
    EXPECT_EQ(GlowingSlot(), shown->slot);
}

TEST_F(Hints, ABombAboutToGoOffIsSeen) {
    Prefs().SetBool(Data::KEY_TIP_BOMB, true);  // no tip in front of the board
    Start(11);
    // Rows 0 and 7 each lack their last two cells; the bomb on row 7 has one move left, so only the
    // domino finishing row 7 saves the game (without the bomb both rows are alike).
    for (int j = 0; j < 6; ++j) {
        Fill(0, j);
        Fill(7, j);
    }
    // The cell is already filled by the loop and now takes the bomb status; the bomb itself, with
    // its count of 1, is created on it afterwards.
    cells->SetActiveCell(true, 2, model::CellStatus::Bomb, 7, 2);
    cells->CreateBomb(7, 2, 1);
    SetTray({0, 1, 0});
    ASSERT_TRUE(manager->ShowHint());
    // Slot 1 holds the domino, and its anchor (7,6) covers (7,6) and (7,7), the two gaps of the
    // bomb's row.
    EXPECT_EQ(ghost->Current(), (HintGhost::Shown{1, 7, 6}));
}

TEST_F(Hints, AHintLastsExactlyTwoSecondsOnTheClock) {
    Start();
    E().input.Push({tess::InputEventType::Key, {}, "h"});
    Step(1);  // H is read in this frame and the hint shows in it
    ASSERT_TRUE(ghost->Current());
    const size_t tiles = GhostCells().size();
    EXPECT_GT(tiles, 0u);
    // The frame that read the key is where the time starts, so 119 more frames are 119/60 = 1.983
    // s and the next one makes 120/60 = 2 s. A hint that lasted one frame more or less would fail.
    Step(119);
    EXPECT_TRUE(ghost->Current()) << "1.983 s after it was asked for";
    EXPECT_EQ(GhostCells().size(), tiles);
    Step(1);
    EXPECT_FALSE(ghost->Current()) << "2 s after it was asked for";
    Step(1);
    EXPECT_TRUE(GhostCells().empty());
    EXPECT_EQ(GlowingSlot(), -1);
    EXPECT_EQ(manager->hintsUsed, 1);
}

// The ghost tiles breathe with full motion and stand still, at their strongest, with reduced motion.
TEST_F(Hints, AHintBreathesWithFullMotion) {
    Start();
    // Set after the game is built, so the hint has to follow the setting without a rebuild.
    view::SetMotion(Prefs(), view::Motion::Full);
    ASSERT_TRUE(manager->ShowHint());
    // A tile that merely switched between two strengths would give 2 values; more than 10 within
    // 60 frames needs a gradual change.
    EXPECT_GT(TileAlphas().size(), 10u);
}

TEST_F(Hints, AHintStandsStillWithReducedMotion) {
    Start();
    view::SetMotion(Prefs(), view::Motion::Reduced);
    ASSERT_TRUE(manager->ShowHint());
    // Comparing the whole set demands this one strength from each tile in each of the 60 frames.
    EXPECT_EQ(TileAlphas(), std::set<float>{0.85f});
    // Leaves full motion set, so a test that shares the setting does not start with reduced
    // motion.
    view::SetMotion(Prefs(), view::Motion::Full);
}

TEST_F(Hints, PlacingAPieceEndsTheHintAndTheCountIsKeptWithTheSavedGame) {
    Start();
    ASSERT_TRUE(manager->ShowHint());
    // Kept as a copy, because the placement below ends the hint and Current() is then empty.
    const HintGhost::Shown shown = *ghost->Current();
    ASSERT_TRUE(manager->ShowHint() == false) << "one hint at a time; the second ask is not counted";
    Block* piece = nullptr;
    // The hint names a tray slot, which is matched with the piece's own slot number and not with
    // its place in the list.
    for (Block* b : Tray())
        if (b->idPosInBot == shown.slot) piece = b;
    ASSERT_TRUE(piece);
    DragTo(*piece, shown.row, shown.col);
    EXPECT_FALSE(ghost->Current());
    EXPECT_EQ(manager->hintsUsed, 1);
    Seconds(1);
    // Pausing the application is what writes the saved game here; the second before it lets the
    // placement finish.
    manager->OnApplicationPause(true);
    const auto saved = GameData::FromJson(Prefs().GetString(app.KEY_GAME_DATA), 8, 14);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->hints, 1);

    // The next start resumes the game with the hints it has left.
    E().LoadScene("GamePlay");
    Step(1);
    // The old scene's manager and cells are gone after the load, so both are looked up again. The
    // ghost is not, and must not be used from here on.
    manager = Find<Manager>();
    cells = Find<Cells>();
    ASSERT_TRUE(manager && cells);
    LoadGame();
    EXPECT_EQ(manager->hintsUsed, 1);
    // The default 3 less the one restored from the save.
    EXPECT_EQ(manager->HintsLeft(), 2);
}

TEST_F(Hints, TheTutorialShowsNoButtonAndTakesNoHint) {
    Start(8, 0);
    Step(2);
    EXPECT_FALSE(HintButton().GetNode().activeSelf());
    // Hiding the button does not close the key, so the key is tried on its own.
    E().input.Push({tess::InputEventType::Key, {}, "h"});
    Step(1);
    EXPECT_FALSE(ghost->Current());
    EXPECT_EQ(manager->hintsUsed, 0);
}

TEST_F(Hints, TheButtonShowsOneAndCountsItDown) {
    Start();
    Step(1);
    ASSERT_TRUE(HintButton().GetNode().activeSelf());
    EXPECT_EQ(Badge(), "3");
    HintButton().Click();
    EXPECT_TRUE(ghost->Current());
    Step(1);
    EXPECT_EQ(Badge(), "2");
    // The game's record knows it was hinted (its replay and statistics say so).
    ASSERT_TRUE(manager->record && manager->record->Model());
    EXPECT_EQ(manager->record->Model()->Hints(), 1);
}

TEST_F(Hints, ThePausePanelsRowChangesTheLimitAtOnce) {
    Start();
    // One hint is used before the limit changes, so the checks below can tell a changed limit from
    // a fresh allowance: 5 - 1 = 4 are left, not 5.
    ASSERT_TRUE(manager->ShowHint());
    tess::Node* row = World().Find("SettingHints");
    ASSERT_TRUE(row);
    tess::Text* value = row->Find("Value")->GetComponent<tess::Text>();
    Step(1);
    EXPECT_EQ(value->text, "3");
    // The row's text and the stored value change within the click itself, with no frame between;
    // the badge on the board needs the Step further down.
    row->GetComponent<tess::Button>()->Click();
    EXPECT_EQ(value->text, "5");
    EXPECT_EQ(Prefs().GetInt(hint::KEY_HINTS_PER_GAME, 0), 5);
    EXPECT_EQ(manager->HintsLeft(), 4) << "the hint already shown still counts";
    row->GetComponent<tess::Button>()->Click();
    EXPECT_EQ(value->text, "Unlimited");
    EXPECT_EQ(Prefs().GetInt(hint::KEY_HINTS_PER_GAME, 0), hint::kStoredUnlimited);
    Step(1);
    EXPECT_EQ(Badge(), "\u221e");
}

TEST_F(Hints, TheRunnerAsksForOneAndTheDumpCarriesIt) {
    Start();
    // The first dump is taken while the hint is up, the second after a wait as long as the hint's
    // life, when the member must be null and not absent or stale.
    ASSERT_EQ(Run({{{"hint", true}}, {{"dump", "-"}}, {{"wait", 2}}, {{"dump", "-"}}}), 0) << errors.str();
    const auto d = Dumps();
    ASSERT_EQ(d.size(), 2u);
    const auto shown = d[0]["hint"];
    ASSERT_TRUE(shown.is_object()) << d[0]["hint"];
    EXPECT_TRUE(shown["slot"].is_number_integer() && shown["slot"] >= 0 && shown["slot"] <= 2) << shown;
    EXPECT_TRUE(shown["row"].is_number_integer() && shown["col"].is_number_integer()) << shown;
    EXPECT_EQ(d[0]["manager"]["hintsUsed"], 1);
    EXPECT_EQ(d[0]["manager"]["hintsLeft"], 2);
    EXPECT_TRUE(d[1]["hint"].is_null());
    // The step takes true alone: false is refused with 2 and does not mean "take the hint away".
    EXPECT_EQ(Run({{{"hint", false}}}), 2);
    EXPECT_NE(errors.str().find("expected true"), std::string::npos) << errors.str();
}

// Each built-in player is reached through the runner: its first placement is the one it would choose.
TEST_F(Hints, TheRunnersAutoplayPlaysTheSolverOrTheGreedyPlayer) {
    // The greedy rule takes the first spot found that clears most and leaves fewest holes; the solver
    // plans the whole tray.
    const std::vector<std::pair<int, int>> filled = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 5}, {4, 4}};
    // Filled in the order of the loop: the solver's board first, the greedy player's second.
    std::vector<std::set<std::pair<int, int>>> boards;
    for (const char* player : {"solver", "greedy"}) {
        // Each player gets a newly built game, so the second does not start from the board the
        // first one left.
        Start();
        FillCells(filled);
        SetTray({5, 3, 9});
        // The new pieces move into the tray first; the wait lets them arrive before the runner
        // plays one.
        manager->BlocksIn();
        Seconds(0.6);
        dumps.str({});
        ASSERT_EQ(Run({{{"autoplay", {{"turns", 1}, {"player", player}}}}, {{"dump", "-"}}}), 0) << errors.str();
        std::set<std::pair<int, int>> board;
        const nlohmann::json after = Dumps().back();
        for (const auto& c : after["cells"])
            if (c["status"] != 0) board.emplace(c["i"].get<int>(), c["j"].get<int>());
        boards.push_back(board);
    }
    model::Solver solver(8);
    const std::vector<model::Piece> tray = {{model::ShapeId::SmallCorner, 0, 0},
                                            {model::ShapeId::BarThreeLying, 0, 1},
                                            {model::ShapeId::L, 0, 2}};
    model::Position start = Position(filled);
    // The manager's score now includes what the greedy player's turn earned, while the solver's
    // own turn began at 0. The position has to match that start.
    start.score = 0;
    const model::SolverMove best = solver.Best(start, tray).moves[0];
    // Old cells plus the piece's tiles give the whole board because no line can be cleared here:
    // row 0 is the fullest with 3 cells, and a bar of three laid in it makes 6 of 8.
    std::set<std::pair<int, int>> expected(filled.begin(), filled.end());
    const model::Shape& shape = model::ShapeOf(best.shape);
    for (int k = 0; k < shape.tileCount; ++k)
        expected.emplace(best.anchor.row + shape.tiles[static_cast<size_t>(k)].row,
                         best.anchor.col + shape.tiles[static_cast<size_t>(k)].col);
    EXPECT_EQ(boards[0], expected) << "the solver's first move";
    // If both chose the same spot, the test could not tell whether the player option has an
    // effect. A change to the board or tray above must keep their choices apart.
    EXPECT_NE(boards[1], boards[0]) << "the greedy player chooses otherwise here";
    EXPECT_EQ(Run({{{"autoplay", {{"turns", 1}, {"player", "clever"}}}}}), 2);
}

struct StoredCase {
    const char* name;
    // Null means the key is never written, which differs from a stored 0. A string stands for a
    // setting of the wrong type.
    nlohmann::json stored;
    int perGame;  // -1: unlimited
};

class HintLimitStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(HintLimitStored, ReadsWhatTheSettingHolds) {
    const tess::testing::TempDir dir("tess-hint-limit");
    tess::PrefStore prefs(dir / "prefs.json");
    if (!GetParam().stored.is_null()) {
        const nlohmann::json& v = GetParam().stored;
        if (v.is_string())
            prefs.SetString(hint::KEY_HINTS_PER_GAME, v.get<std::string>());
        else
            prefs.SetInt(hint::KEY_HINTS_PER_GAME, v.get<int>());
    }
    // Stored() turns unlimited into -1, so limits of both kinds compare as plain numbers.
    EXPECT_EQ(hint::ReadHintLimit(prefs).Stored(), GetParam().perGame);
}

// The accepted values are -1 and 0 to 99. The cases sit on both sides of each edge: 99 is kept and
// 100 is not, -1 is unlimited and -2 is not; what is refused reads as 3.
INSTANTIATE_TEST_SUITE_P(Values, HintLimitStored,
                         ::testing::Values(StoredCase{"absent", nullptr, 3}, StoredCase{"unlimited", -1, -1},
                                           StoredCase{"zero", 0, 0}, StoredCase{"most", 99, 99},
                                           StoredCase{"too_many", 100, 3}, StoredCase{"negative", -2, 3},
                                           StoredCase{"text", "five", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HintLimit, TheSettingsControlGoesRoundItsChoices) {
    hint::HintLimit limit = hint::HintLimit::Default();
    std::vector<std::string> labels;
    // The label is taken before moving on, so six rounds show the five choices and the return to
    // the first.
    for (int k = 0; k < 6; ++k) {
        labels.push_back(limit.Label());
        limit = limit.Next();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "5", "Unlimited", "0", "1", "3"}));
    // A limit that is not one of the choices moves to the next larger one: 4 goes to 5, and 7,
    // above the largest number offered, goes to unlimited.
    EXPECT_EQ(hint::HintLimit::PerGame(7).Next(), hint::HintLimit::Unlimited());
    EXPECT_EQ(hint::HintLimit::PerGame(4).Next(), hint::HintLimit::PerGame(5));
    // Five used under a limit of 3 leaves 0, not -2, as can happen when the limit is lowered
    // during a game.
    EXPECT_EQ(hint::HintLimit::PerGame(3).Left(5), 0);
    EXPECT_EQ(hint::HintLimit::Unlimited().Left(5), std::nullopt);
}

}  // namespace
