// Saved games: written on every application pause, restored per mode, discarded at game over and on
// a restart, and a broken record set aside.
#include "flow_fixture.h"

namespace {

// Follows a game from the running board into the preferences as JSON and back again. Tests that
// restore a game store its text before Build, because the load happens during the opening that
// LoadGame waits out. Tests that save one play or set up a state first, then trigger a pause, a
// save, a restart or a game over and parse what was stored. Record supplies the usual sample:
// three filled cells and two pieces, in slots 0 and 2, so slot 1 is empty. The best score has its
// own key and outlives the game record.
GameData Record(int score, int countStep) {
    GameData d;
    d.score = score;
    d.countStep = countStep;
    d.cells = {{0, 0, 2, 1, 0, 0}, {0, 1, 3, 1, 0, 0}, {4, 5, 5, 1, 0, 0}};
    d.blocks = {{6, 0, 1}, {3, 2, 4}};
    return d;
}

TEST_F(FlowFixture, EveryPauseWritesTheGameAsItIsThen) {
    Build(8);
    LoadGame();
    SetTray({0, 3});
    Fill(2, 2, 4);
    manager->SetScore(40);
    E().ApplicationPause(true);
    const std::string first = Prefs().GetString(app.KEY_GAME_DATA, "");
    auto saved = GameData::FromJson(first, 8, 14);
    ASSERT_TRUE(saved) << first;
    EXPECT_EQ(saved->score, 40);
    EXPECT_EQ(saved->cells, (std::vector<GameData::CellData>{{2, 2, 4, 1, 0, 0}}));
    EXPECT_EQ(saved->blocks, (std::vector<GameData::BlockData>{{0, 0, 0}, {3, 1, 0}}));

    // The second pause must write again and replace the first record, not keep it because one is
    // already stored.
    E().ApplicationPause(false);
    Fill(6, 6);
    // SetScore adds to the score instead of replacing it: 40 + 5 gives the 45 expected below.
    manager->SetScore(5);
    E().ApplicationPause(true);
    saved = GameData::FromJson(Prefs().GetString(app.KEY_GAME_DATA, ""), 8, 14);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->score, 45);
    EXPECT_EQ(saved->cells.size(), 2u);
}

TEST_F(FlowFixture, PauseDuringTheOpeningKeepsTheWaitingSavedGame) {
    const std::string text = Record(77, 0).ToJson();
    Prefs().SetString("MapData0808", text);
    Build(8);
    // Five frames are far less than the opening, which takes over two seconds on this board, so
    // the saved game is still waiting to be read. Writing the empty board now would destroy it.
    Step(5);
    E().ApplicationPause(true);
    EXPECT_EQ(Prefs().GetString("MapData0808", ""), text);
}

TEST_F(FlowFixture, PauseAfterGameOverWritesNothing) {
    Build(8);
    LoadGame();
    manager->SetScore(12);
    manager->GameOverFunction();
    // Game over has already removed the record; a pause after it must not store the finished game
    // again, or it would come back at the next start.
    E().ApplicationPause(true);
    EXPECT_FALSE(Prefs().HasKey(app.KEY_GAME_DATA));
}

// The keys are spelled out here instead of being read from the app, so a changed key fails the
// test: players' stored games and bests would no longer be found under it.
struct ModeCase {
    int mode;
    const char* key;
    const char* bestKey;
    int countStepAfter;  // only the bomb mode takes the saved step counter
};

class FlowRestore : public FlowFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FlowRestore, SavedGameComesBackUnderItsModesKey) {
    const ModeCase& m = GetParam();
    Prefs().SetString(m.key, Record(120, 3).ToJson());
    // Higher than the saved score of 120, so restoring must leave both the best and the new-best
    // flag alone.
    Prefs().SetInt(m.bestKey, 500);
    Build(m.mode);
    LoadGame();
    EXPECT_EQ(manager->score, 120);
    EXPECT_EQ(manager->bestScore, 500);
    EXPECT_FALSE(manager->isHighScore);
    // The record holds 3 steps; the modes that ignore the counter start at 0.
    EXPECT_EQ(manager->countStep, m.countStepAfter);
    EXPECT_TRUE(cells->IsActiveCell(0, 0));
    EXPECT_TRUE(cells->IsActiveCell(4, 5));
    EXPECT_EQ(Filled(), 3);
    const auto tray = Tray();
    // Slot 1 was empty when the game was saved and must stay so: a tray that still holds pieces is
    // not topped up. The second piece found is therefore the one from slot 2.
    ASSERT_EQ(tray.size(), 2u);
    EXPECT_EQ(tray[0]->id, 6);
    EXPECT_EQ(tray[1]->idPosInBot, 2);
    EXPECT_EQ(tray[1]->idSprite, 4);
    EXPECT_TRUE(Prefs().HasKey(m.key)) << "restoring does not delete the saved game";
}

INSTANTIATE_TEST_SUITE_P(Modes, FlowRestore,
                         ::testing::Values(ModeCase{8, "MapData0808", "BEST0808", 0},
                                           ModeCase{10, "MapData", "BEST", 0},
                                           ModeCase{11, "MapData0808B", "BEST0808B", 3}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(FlowFixture, SavedScoreAboveTheBestRaisesIt) {
    Prefs().SetString("MapData0808", Record(900, 0).ToJson());
    Prefs().SetInt("BEST0808", 500);
    Build(8);
    LoadGame();
    // The saved 900 beats the stored 500, so loading alone raises the best and sets the flag,
    // before any piece is placed.
    EXPECT_EQ(manager->bestScore, 900);
    EXPECT_TRUE(manager->isHighScore);
}

TEST_F(FlowFixture, OtherModesGameIsNotRestored) {
    // This key belongs to mode 10, while the game built below is mode 8 and reads MapData0808.
    Prefs().SetString("MapData", Record(120, 0).ToJson());
    Build(8);
    LoadGame();
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(Tray().size(), 3u);
}

TEST_F(FlowFixture, SavedGameWithAnEmptyTrayGetsANewTray) {
    GameData d = Record(300, 0);
    // With no piece to place the game could not go on, so loading has to deal three new ones while
    // keeping the score of 300.
    d.blocks.clear();
    Prefs().SetString("MapData0808", d.ToJson());
    Build(8);
    LoadGame();
    EXPECT_EQ(Tray().size(), 3u);
    EXPECT_FALSE(app.session.isGameOver);
    EXPECT_EQ(manager->score, 300);
}

struct BrokenCase {
    const char* name;
    std::string text;
};

class FlowBroken : public FlowFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(FlowBroken, UnreadableSavedGameIsSetAsideAndAFreshGameStarts) {
    Prefs().SetString("MapData0808", GetParam().text);
    Build(8);
    // Drops what was logged while the scene was built, so the count at the end covers the load
    // alone.
    tess::Log::TakeCaptured();
    LoadGame();
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(Tray().size(), 3u);
    // The text is kept exactly as it was, under the same key with a suffix, so storing the fresh
    // game does not lose it.
    EXPECT_EQ(Prefs().GetString("MapData0808.unreadable", ""), GetParam().text);
    // The fresh game is stored in its place.
    auto fresh = GameData::FromJson(Prefs().GetString("MapData0808", ""), 8, 14);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->score, 0);
    EXPECT_EQ(fresh->blocks.size(), 3u);
    // The search also matches a line naming the .unreadable key, so the expected total of 1 means
    // the whole event is reported once, neither silently nor twice.
    int lines = 0;
    for (const auto& line : tess::Log::TakeCaptured()) lines += line.find("MapData0808") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

// Each text breaks one kind of rule: the JSON must parse and hold its lists, and its values must
// be in range. On the 8 x 8 board rows run from 0 to 7, so i = 8 is off it; slots run from 0 to 2,
// so a fourth piece has to share one. A score of 1000000001 is one above the cap.
INSTANTIATE_TEST_SUITE_P(
    Texts, FlowBroken,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"score\": 12, \"cells\": ["}, BrokenCase{"NoLists", "{\"score\": 12}"},
        BrokenCase{"ShapeOutOfRange", R"({"score":1,"cells":[],"blocks":[{"id":40,"idPosInBot":0,"idTypeJewel":0}]})"},
        BrokenCase{"SlotOutOfRange", R"({"score":1,"cells":[],"blocks":[{"id":1,"idPosInBot":3,"idTypeJewel":0}]})"},
        BrokenCase{"CellOffBoard", R"({"score":1,"cells":[{"i":8,"j":0,"idSprite":0,"status":1}],"blocks":[]})"},
        // What no game can hold: two pieces in one tray slot, a cell listed twice.
        BrokenCase{
            "TwoPiecesInOneSlot",
            R"({"score":10,"cells":[],"blocks":[{"id":1,"idPosInBot":1,"idTypeJewel":0},{"id":2,"idPosInBot":1,"idTypeJewel":3}]})"},
        BrokenCase{
            "FourPieces",
            R"({"score":10,"cells":[],"blocks":[{"id":1,"idPosInBot":0,"idTypeJewel":0},{"id":1,"idPosInBot":1,"idTypeJewel":0},{"id":1,"idPosInBot":2,"idTypeJewel":0},{"id":0,"idPosInBot":2,"idTypeJewel":0}]})"},
        BrokenCase{
            "CellTwice",
            R"({"score":10,"cells":[{"i":2,"j":3,"idSprite":0,"status":1},{"i":2,"j":3,"idSprite":4,"status":3,"count":5}],"blocks":[]})"},
        // Stored unsigned by JSON: read as signed it loaded as -1000000000.
        BrokenCase{"ScoreWrapsAsSigned", R"({"score":18446744072709551616,"cells":[],"blocks":[]})"},
        BrokenCase{"NegativeScore", R"({"score":-5,"cells":[],"blocks":[]})"},
        BrokenCase{"ScoreAboveTheCap", R"({"score":1000000001,"cells":[],"blocks":[]})"},
        BrokenCase{"HugeTimeLeft", R"({"score":1,"countTimeLeft":1e300,"cells":[],"blocks":[]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A restart replaces the stored game by the new one; game over discards it.
TEST_F(FlowFixture, GameOverAndRestartDiscardTheSavedGame) {
    Build(8);
    LoadGame();
    Fill(4, 4);
    manager->SetScore(25);
    manager->SaveGameData();
    ASSERT_TRUE(Prefs().HasKey(app.KEY_GAME_DATA));
    manager->ResetButton();
    Seconds(2);
    // The record found now belongs to the new game: the 25 points and the cell at (4, 4) are gone.
    auto stored = GameData::FromJson(Prefs().GetString(app.KEY_GAME_DATA, ""), 8, 14);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->score, 0);
    EXPECT_TRUE(stored->cells.empty());

    // Makes sure a record exists, so its absence below is the work of game over.
    manager->SaveGameData();
    manager->SetScore(30);
    manager->GameOverFunction();
    EXPECT_FALSE(Prefs().HasKey(app.KEY_GAME_DATA));
    // Only the game is discarded; the 30 points stay as the best.
    EXPECT_EQ(Prefs().GetInt(app.KEY_BEST_SCORE, 0), 30);
}

TEST_F(FlowFixture, LeaderboardBestIsShownWithoutTouchingTheNewBestFlag) {
    Build(8);
    LoadGame();
    manager->SynchronizedBestScore(4000);
    EXPECT_EQ(manager->bestScore, 4000);
    // The flag stands for a best reached in this game, so one that comes from the leaderboard
    // leaves it unset.
    EXPECT_FALSE(manager->isHighScore);
    Seconds(2.5);
    EXPECT_EQ(ui->Best(), 4000);
}

TEST_F(FlowFixture, ResumeFromBackgroundPacesAds) {
    Build(8);
    LoadGame();
    app.isViewVideo = true;
    app.isAllowShowVideo = false;
    // The return after a video only uses up isViewVideo; it takes the next return to allow videos
    // again.
    E().ApplicationPause(false);
    EXPECT_FALSE(app.isViewVideo);
    EXPECT_FALSE(app.isAllowShowVideo) << "one flag per return";
    E().ApplicationPause(false);
    EXPECT_TRUE(app.isAllowShowVideo);
}

}  // namespace

namespace {

// A bomb game stored with a bomb already at 0 moves (a finished game): it is not resumed as one that
// goes on; the bomb goes off at once and the game ends.
TEST_F(FlowFixture, ABombGameStoredWithASpentBombEndsAtOnce) {
    GameData d = Record(90, 2);
    // Status 3 is a bomb, here with no moves left.
    d.cells.push_back({5, 5, 1, 3, 0, 0});
    Prefs().SetString("MapData0808B", d.ToJson());
    Build(11);
    LoadGame();
    // The end is decided by the load itself, with no piece placed and play already paused; the
    // game-over flag is checked after a further 1.1 seconds.
    EXPECT_TRUE(manager->EndDecided());
    EXPECT_TRUE(app.session.isPauseGame);
    Seconds(1.1);
    EXPECT_TRUE(app.session.isGameOver);
    EXPECT_FALSE(Prefs().HasKey("MapData0808B"));
}

}  // namespace

namespace {

// The stored best never goes down, whichever way the game goes on or ends: a best reached by placed
// pieces survives a restart and a new game, and a lower best from the leaderboard changes nothing.
struct BestPath {
    const char* name;
    // A plain function pointer: the lambdas capture nothing and act only through the manager they
    // are given.
    void (*act)(Manager&);
    int storedAfter;
    int bestAfter;
};

class FlowBest : public FlowFixture, public ::testing::WithParamInterface<BestPath> {};

TEST_P(FlowBest, TheStoredBestNeverGoesDown) {
    Prefs().SetInt("BEST0808", 500);
    Build(8);
    LoadGame();
    manager->SetScore(700);
    manager->SaveGameData();  // as after the placed piece that reached 700
    // The paths prove nothing unless the best has first gone from 500 to 700 in the store, so the
    // test stops here otherwise.
    ASSERT_EQ(Prefs().GetInt("BEST0808", 0), 700);
    GetParam().act(*manager);
    Seconds(2.5);
    EXPECT_EQ(Prefs().GetInt("BEST0808", 0), GetParam().storedAfter);
    EXPECT_EQ(manager->bestScore, GetParam().bestAfter);
}

// The leaderboard's 600 lies between the old best of 500 and the new 700, so comparing it with the
// outdated value would show up as a drop.
INSTANTIATE_TEST_SUITE_P(Paths, FlowBest,
                         ::testing::Values(BestPath{"Restart", [](Manager& m) { m.ResetButton(); }, 700, 700},
                                           BestPath{"Replay",
                                                    [](Manager& m) {
                                                        m.GameOverFunction();
                                                        m.RePlayButton();
                                                    },
                                                    700, 700},
                                           BestPath{"LowerLeaderboardBest",
                                                    [](Manager& m) { m.SynchronizedBestScore(600); }, 700, 700},
                                           BestPath{"GameOverBelowTheStoredBest",
                                                    [](Manager& m) {
                                                        // Puts the best in memory below the stored one. Game
                                                        // over must not write this 100 over the 700, and it
                                                        // does not work the best out again from the score,
                                                        // so memory still holds 100 afterwards.
                                                        m.bestScore = 100;
                                                        m.GameOverFunction();
                                                    },
                                                    700, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
