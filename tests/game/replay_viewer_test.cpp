// The replay viewer on the manual clock: a game recorded through the rules is shown move by move at its
// recorded pace and reaches the recorded score and board in exactly the time its pace gives; pause
// holds it; a file that does not hold shows its short message; the game-over dialog exports the replay
// to the cache folder with its path on the clipboard.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Scripts/context/AppContext.h"
#include "Scripts/model/Digest.h"
#include "Scripts/progress/ReplayStore.h"
#include "Scripts/replay/ReplayFiles.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/replay/ReplayViewerPanel.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/share/ShareNativeManager.h"
#include "Scripts/share/ShareNotice.h"
#include "Scripts/stats/StatsBook.h"
#include "Scripts/stats/StatsPanel.h"
#include "Scripts/stats/StatsScreen.h"
#include "Scripts/stats/StatsText.h"
#include "app/runner/ReplayRunner.h"
#include "app/runner/ReplayViewRunner.h"
#include "common/recorded_games.h"
#include "engine/core/Log.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Text.h"
#include "screens_fixture.h"

namespace {

using replayview::Run;
using replayview::Speed;

using testgames::PlayedGame;

// Fixture with a replay viewer built into its canvas. The tests open replay files on it, advance
// the manual clock frame by frame and read what it shows. Write puts a replay where the game
// itself looks for them, while WriteText makes arbitrary files, such as damaged ones, in the
// temporary folder.
class ReplayViewerTest : public ScreensFixture {
protected:
    ReplayViewerTest() {
        viewer = &BuildReplayViewer(*canvas, app);
        Step(1);
    }
    // Stores into the replay folder under the app's data directory, which is why the game-over
    // dialog and the statistics find these games without being given a path. value() throws when
    // the write fails, so a test never goes on with a path that was not written.
    std::filesystem::path Write(const progress::Replay& replay) {
        const progress::ReplayStore store(replayview::ReplayFolder(E().paths().DataDir()));
        return store.Write(replay).value();
    }
    std::filesystem::path WriteText(const std::string& name, const std::string& text) {
        const std::filesystem::path file = TempDir() / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(file) << text;
        return file;
    }
    // Frames until the playback has shown `moves` moves (at most `limit`).
    int FramesUntil(size_t moves, int limit) {
        // Steps before it looks, so the result counts the frame on which the move appeared and is
        // at least 1. A playback must be open, since GetPlayback() is dereferenced on every frame.
        // Running out of frames gives -1, which no expected count equals.
        for (int frames = 1; frames <= limit; ++frames) {
            Step(1);
            if (viewer->GetPlayback()->Played() >= moves) return frames;
        }
        return -1;
    }

    // Set once in the constructor from the reference BuildReplayViewer returns; the fixture does
    // not delete it.
    ReplayViewer* viewer = nullptr;
};

// Whole frames of 1/60 s until `ms` of playback at `speed` have passed.
int FramesFor(int64_t ms, int speed) {
    const int64_t scaled = ms * 60;  // ms x frames per second
    const int64_t per = 1000LL * speed;
    // Integer division rounded up, because a move that falls due inside a frame shows only at that
    // frame's end. For example 1700 ms at 4x is 102000 / 4000 = 25.5, so 26 frames, while 1000 ms
    // at 4x is exactly 15.
    return static_cast<int>((scaled + per - 1) / per);
}

TEST_F(ReplayViewerTest, AtFourTimesTheGameReachesItsScoreAndBoardInExactlyTheTimeItsPaceGives) {
    const progress::Replay replay = PlayedGame(model::Mode::Bomb, 77);
    const size_t n = replay.log.moves.size();
    // The checks below read due[3] and use n - 1 as an index distinct from 0, 1 and 2, so a very
    // short game would not do.
    ASSERT_GT(n, 10u);
    // When each move comes at 1x: a second's lead-in, then each gap brought between 0.5 and 2.5 s.
    std::vector<int64_t> due{replayview::kLeadInMs};
    // Starts at the second move: the first comes right after the lead-in, whatever its recorded
    // time. The times are running totals, so due[2] is 1000 + 700 + 2500 = 4200 ms.
    for (size_t k = 1; k < n; ++k)
        due.push_back(due.back() +
                      std::clamp(replay.log.moves[k].ms - replay.log.moves[k - 1].ms, int64_t{500}, int64_t{2500}));
    EXPECT_EQ(due[1] - due[0], 700);   // 300 ms -> 0.7 s played as is
    EXPECT_EQ(due[2] - due[1], 2500);  // a 9 s think shortened
    EXPECT_EQ(due[3] - due[2], 500);   // a 0.1 s flick lengthened

    viewer->Open(Write(replay));
    ASSERT_NE(viewer->GetPlayback(), nullptr) << viewer->Message();
    EXPECT_EQ(app.idPopup, Popup::ReplayView);
    viewer->SetSpeed(Speed::X4);
    int frames = 0;
    // Frames are counted from the opening and compared with the total time, not gap by gap, so
    // rounding must not add up. At 4x the third move is due at 4200 ms, which is 63 frames;
    // rounding each gap up by itself would give 15 + 11 + 38 = 64.
    for (size_t k : {size_t{0}, size_t{1}, size_t{2}, n - 1}) {
        const int expected = FramesFor(due[k], 4);
        // The 100 spare frames let a late move still be found, so the failure reports how late it
        // came and not just -1.
        const int took = FramesUntil(k + 1, expected - frames + 100);
        frames += took;
        EXPECT_EQ(frames, expected) << "move " << k + 1;
        EXPECT_EQ(viewer->GetPlayback()->Played(), k + 1);
    }
    EXPECT_TRUE(viewer->GetPlayback()->AtEnd());
    EXPECT_EQ(viewer->GetPlayback()->GetGame().Score(), replay.log.score);
    // Once the last move's lines have faded, the board drawn is the rules' final board.
    Step(FramesFor(replayview::kClearShowMs, 4));
    const model::Game& game = viewer->GetPlayback()->GetGame();
    EXPECT_EQ(viewer->ShownBoard(), game.GetBoard());
    // The digest is compared with the one stored in the log, so the end position is checked
    // against the recording itself and not only against the viewer's own game.
    EXPECT_EQ(model::PositionDigest(game.GetPosition()), replay.log.digest);
    EXPECT_EQ(viewer->txtScore->text, stats::Grouped(replay.log.score));
}

TEST_F(ReplayViewerTest, PauseHoldsThePlaybackAndALitClearingShowsThePieceOnTheBoardItWasPlayedOn) {
    const progress::Replay replay = PlayedGame(model::Mode::Classic, 5);
    viewer->Open(Write(replay));
    ASSERT_NE(viewer->GetPlayback(), nullptr);
    viewer->SetSpeed(Speed::X2);
    ASSERT_EQ(FramesUntil(1, 100), FramesFor(replayview::kLeadInMs, 2));
    viewer->SetRun(Run::Paused);
    // 600 frames are ten seconds, or twenty seconds of playback at 2x, far beyond the 0.7 s gap to
    // the second move, so a pause that leaked time would show here.
    Step(600);
    EXPECT_EQ(viewer->GetPlayback()->Played(), 1u);
    EXPECT_EQ(viewer->txtPause->text, "Play");
    viewer->TogglePause();
    EXPECT_EQ(viewer->txtPause->text, "Pause");
    // The second move comes its gap (0.7 s at 1x) after the first, the paused time not counted.
    EXPECT_EQ(FramesUntil(2, 100), FramesFor(replayview::kLeadInMs + 700, 2) - FramesFor(replayview::kLeadInMs, 2));

    // The first move that clears lines: while lit, the board it was played on with the piece on it.
    int limit = 20000;
    // LastMove() is null until a move has been shown, so it is tested before it is read. Checking
    // after each single frame stops the loop on the frame the clearing move appears, while its
    // lines are still lit. If no clearing comes, limit ends at -1 and the assertion below fails.
    while (limit-- > 0 &&
           !(viewer->GetPlayback()->LastMove() && viewer->GetPlayback()->LastMove()->turn.placement.lines.Count() > 0))
        Step(1);
    ASSERT_GT(limit, 0);
    // This refers into the playback, so the expected board is built from it before any further
    // frame is stepped.
    const replayview::ShownMove& move = *viewer->GetPlayback()->LastMove();
    model::Board expected = move.before;
    expected.Place(model::ShapeOf(move.piece.shape), move.anchor, move.piece.colour);
    EXPECT_TRUE(viewer->GetPlayback()->ShowingClear());
    EXPECT_EQ(viewer->ShownBoard(), expected);
    Step(FramesFor(replayview::kClearShowMs, 2));
    EXPECT_EQ(viewer->ShownBoard(), viewer->GetPlayback()->GetGame().GetBoard());

    viewer->Close();
    EXPECT_EQ(app.idPopup, Popup::None);
}

TEST_F(ReplayViewerTest, AFileThatDoesNotHoldShowsItsMessageAndALogLine) {
    const progress::Replay replay = PlayedGame(model::Mode::Classic, 9);
    const std::string text = progress::ReplayToText(replay);
    progress::Replay raised = replay;
    // Only the claimed score changes; the moves stay valid, so the file reads well and fails only
    // when the game is played through and its score compared.
    raised.log.score += 10;
    // Copied from the raised replay on purpose: it has the same wrong score, but because it names
    // another game version the message must blame the version and not the rules.
    progress::Replay older = raised;
    older.gameVersion = "0.0.1";
    std::string version2 = text;
    // The 12 characters replaced are exactly the length of the searched text. If the text were not
    // found, replace would throw, as its position would be past the end.
    version2.replace(version2.find("\"version\": 1"), 12, "\"version\": 2");
    ASSERT_NE(version2, text);
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"cut.json", text.substr(0, text.size() / 2), "This replay is damaged."},
        {"v2.json", version2, "This replay comes from another version of the game."},
        {"older.json", progress::ReplayToText(older), "This replay comes from another version of the game."},
        {"raised.json", progress::ReplayToText(raised), "This replay does not follow the rules of the game."},
    };
    tess::Log::SetCapture(true);
    // Drops whatever was captured earlier, so the first file's lines start from an empty list.
    tess::Log::TakeCaptured();
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (const Case& c : cases) files.emplace_back(WriteText(c.name, c.text), c.message);
    // This file is never written, which gives the case of a path that cannot be opened.
    files.emplace_back(TempDir() / "missing.json", "This replay could not be opened.");
    for (const auto& [file, message] : files) {
        viewer->Open(file);
        Step(1);
        EXPECT_EQ(viewer->GetPlayback(), nullptr) << file;
        EXPECT_EQ(viewer->Message(), message) << file;
        EXPECT_EQ(viewer->txtMessage->text, message) << file;
        EXPECT_TRUE(viewer->message->ActiveInHierarchy()) << file;
        EXPECT_FALSE(viewer->playArea->ActiveInHierarchy()) << file;
        const std::vector<std::string> lines = tess::Log::TakeCaptured();
        const std::string line = "replay viewer: " + file.filename().string() + " refused";
        // The line holds the file's name, so only this file's refusal counts, and exactly one
        // means it is neither silent nor logged twice.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&line](const std::string& l) { return l.find(line) != std::string::npos; }),
                  1)
            << file;
    }
    // Capture is switched on through a static call and not through the fixture, so it is turned
    // off again here before other tests run.
    tess::Log::SetCapture(false);
}

TEST_F(ReplayViewerTest, GameOverExportsTheReplayToTheCacheFolderWithItsPathOnTheClipboard) {
    GameOver& gameOver = *BuildGameOverPanel(*canvas, app).GetComponent<GameOver>();
    gameOver.parts.replayViewer = viewer;  // as the game scene's builder hands it over
    Step(1);
    app.idTypeGame = model::Mode::Bomb;
    gameOver.ShowReplayButtons();
    EXPECT_FALSE(gameOver.watchButton->activeSelf());  // nothing recorded yet

    // With a classic and a bomb replay both stored, the export and the watch button below must
    // pick the bomb one, the mode set in idTypeGame.
    Write(PlayedGame(model::Mode::Classic, 1));
    const progress::Replay bomb = PlayedGame(model::Mode::Bomb, 2);
    const std::filesystem::path stored = Write(bomb);
    gameOver.ShowReplayButtons();
    EXPECT_TRUE(gameOver.watchButton->activeSelf());
    EXPECT_TRUE(gameOver.exportButton->activeSelf());

    gameOver.ExportReplayButton();
    // The export keeps the stored file's name and changes only the folder.
    const std::filesystem::path exported = E().paths().CacheDir() / stored.filename();
    EXPECT_EQ(platform->clipboard, exported.string());
    EXPECT_EQ(tess::ReadTextFile(exported), tess::ReadTextFile(stored));
    ASSERT_TRUE(app.share);
    EXPECT_EQ(app.share->Notice()->Message(), "Replay saved, its path copied!");

    gameOver.WatchReplayButton();
    // Watching opens the stored replay, not the copy just exported to the cache.
    EXPECT_EQ(viewer->File(), stored);
    ASSERT_NE(viewer->GetPlayback(), nullptr);
    EXPECT_EQ(viewer->GetPlayback()->MoveCount(), bomb.log.moves.size());
}

TEST_F(ReplayViewerTest, TheStatisticsWatchTheModesBestGameAndGoThroughItsLastGames) {
    // No game is entered in this book, yet the watch buttons appear further down once replays are
    // written: they depend on the stored replay files.
    StatsBook& book = canvas->AddComponent<StatsBook>();
    StatsScreen& stats = BuildStatsPanel(*canvas, app, book);
    app.idTypeGame = model::Mode::Classic;
    stats.Show();
    Step(1);
    EXPECT_FALSE(stats.watchLast->activeSelf());
    EXPECT_FALSE(stats.watchBest->activeSelf());

    // Three classic games saved one after another, and a bomb game.
    std::vector<std::filesystem::path> classic;
    std::vector<int> scores;
    for (uint64_t seed : {11, 12, 13}) {
        // The third argument grows by 1000 with each seed, which gives the three games a definite
        // order, seed 13 being the newest.
        const progress::Replay r =
            PlayedGame(model::Mode::Classic, seed, 1714571402123 + static_cast<int64_t>(seed) * 1000);
        classic.push_back(Write(r));
        scores.push_back(r.log.score);
    }
    Write(PlayedGame(model::Mode::Bomb, 14));
    const size_t best = static_cast<size_t>(std::max_element(scores.begin(), scores.end()) - scores.begin());
    // max_element returns the first of equal scores, so a tie would leave open which file counts
    // as the best. The seeds must give a single top score.
    ASSERT_EQ(std::count(scores.begin(), scores.end(), scores[best]), 1);

    stats.ShowKind(progress::PlayKind::Classic);
    ASSERT_TRUE(stats.watchLast->activeSelf());
    ASSERT_TRUE(stats.watchBest->activeSelf());
    stats.WatchBest();
    EXPECT_EQ(viewer->File(), classic[best]);
    EXPECT_EQ(app.idPopup, Popup::ReplayView);
    EXPECT_EQ(viewer->IdPopupPre(), Popup::Statistics);

    // Called while the viewer is still open from WatchBest. The popup to return to must remain the
    // statistics and not become the viewer itself, which the back key shows at the end.
    stats.WatchLast();
    // The list runs from newest to oldest and opens at its front, so there is no newer button at
    // first, and two steps older reach classic[0].
    EXPECT_EQ(viewer->Games(), (std::vector<std::filesystem::path>{classic[2], classic[1], classic[0]}));
    EXPECT_EQ(viewer->File(), classic[2]);
    EXPECT_FALSE(viewer->newerButton->activeSelf());
    viewer->ShowOlder();
    viewer->ShowOlder();
    EXPECT_EQ(viewer->File(), classic[0]);
    EXPECT_FALSE(viewer->olderButton->activeSelf());
    EXPECT_TRUE(viewer->newerButton->activeSelf());
    ASSERT_NE(viewer->GetPlayback(), nullptr);
    // Back from the viewer to the statistics.
    EXPECT_TRUE(viewer->BackKey(app.idPopup));
    EXPECT_EQ(app.idPopup, Popup::Statistics);

    stats.ShowKind(progress::PlayKind::Daily);
    EXPECT_FALSE(stats.watchLast->activeSelf());
    EXPECT_FALSE(stats.watchBest->activeSelf());
    stats.ShowKind(progress::PlayKind::Bomb);
    EXPECT_TRUE(stats.watchLast->activeSelf());
}

// The runner's steps drive the viewer as the tests above do, and its dump reads what the viewer shows.
TEST_F(ReplayViewerTest, TheRunnerOpensAReplaySetsItsSpeedAndPauseAndDumpsWhatTheViewerShows) {
    tess::ScenarioRunner runner(E(), *screen);
    RegisterReplayViewRunner(runner, E());
    std::ostringstream out, err;
    runner.SetDumpOutput(out);
    // Clears both streams first, so each call's dump and error text stand alone, and returns the
    // runner's exit code: 0 for success, 2 for the refused steps below.
    const auto run = [&](const nlohmann::json& steps) {
        out.str("");
        err.str("");
        return runner.Run(nlohmann::json{{"steps", steps}}.dump(), err);
    };
    // The return type drops the reference, so the caller gets a copy that outlives the parsed
    // document. With no viewer open the key reads as null.
    const auto dumped = [&] { return tess::ParseJson(out.str()).value_or(nlohmann::json())["replayView"]; };
    ASSERT_EQ(run({{{"dump", "-"}}}), 0);
    EXPECT_TRUE(dumped().is_null());
    EXPECT_EQ(run({{{"replay_speed", 2}}}), 2) << "no viewer open";
    EXPECT_NE(err.str().find("no replay viewer is open"), std::string::npos) << err.str();

    const progress::Replay replay = PlayedGame(model::Mode::Timed, 8);
    const std::filesystem::path file = Write(replay);
    // Half a second at 4x is 2000 ms of playback. The second move is due at 1700 ms and the third
    // at least 500 ms later, at 2200 ms or after, so exactly two moves have been shown when the
    // pause comes.
    ASSERT_EQ(run({{{"replay_view", file.string()}},
                   {{"replay_speed", 4}},
                   {{"wait", 0.5}},
                   {{"replay_pause", true}},
                   {{"dump", "-"}}}),
              0)
        << err.str();
    nlohmann::json view = dumped();
    EXPECT_EQ(view["file"], file.string());
    EXPECT_EQ(view["speed"], 4);
    EXPECT_EQ(view["paused"], true);
    EXPECT_EQ(view["move"], 2);  // due at 0.25 s and 0.425 s at 4x
    EXPECT_EQ(view["moves"], replay.log.moves.size());
    EXPECT_TRUE(view["message"].is_null());
    EXPECT_EQ(view["idPopupPre"], 0);

    // MoveTimes gives milliseconds at 1x; dividing by 4000 turns them into seconds at 4x, so a
    // last move at 60000 ms gives 15 s, plus 0.1 s to spare. The half second already played adds
    // to the margin.
    const double toEnd = static_cast<double>(replayview::MoveTimes(replay.log.moves).back()) / 4000 + 0.1;
    ASSERT_EQ(run({{{"replay_pause", false}}, {{"wait", toEnd}}, {{"dump", "-"}}}), 0) << err.str();
    view = dumped();
    EXPECT_EQ(view["move"], replay.log.moves.size());
    EXPECT_EQ(view["atEnd"], true);
    EXPECT_EQ(view["score"], replay.log.score);
    // The expected board comes from running the log through the rules separately, so the dump is
    // not compared with the viewer's own state.
    EXPECT_EQ(view["board"], BoardCells(model::ReplayLog(replay.log).game->GetGame().GetBoard()));

    EXPECT_EQ(run({{{"replay_speed", 3}}}), 2);
    EXPECT_NE(err.str().find("expected 1, 2 or 4"), std::string::npos) << err.str();
    const std::filesystem::path damaged = WriteText("damaged.json", "{\"format\": ");
    // Opened over the finished replay: the dump must show the message and a null score, with
    // nothing left from the game before.
    ASSERT_EQ(run({{{"replay_view", damaged.string()}}, {{"dump", "-"}}}), 0);
    EXPECT_EQ(dumped()["message"], "This replay is damaged.");
    EXPECT_TRUE(dumped()["score"].is_null());
}

}  // namespace
