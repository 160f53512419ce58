// The runner's {"replay": FILE} step and its dump member: the rules' score and board, or the reason.
#include <sstream>

#include "app/runner/ReplayRunner.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/Json.h"
#include "engine/scene_engine_fixture.h"
#include "progress_fixture.h"

namespace {

// Drives the scenario runner with small JSON scripts and reads the outcome from what it dumps. Run
// wraps the steps into a script and returns the runner's exit code, and Dumped picks the "replay"
// member out of the dump of that same run. The replay support must be registered before a script
// uses it, which the constructor sees to.
class ReplayRunnerTest : public tess::testing::EngineFixture {
protected:
    // All members exist before the constructor's body runs, so out_ can be handed over here
    // although it is declared after runner_.
    ReplayRunnerTest() : runner_(E(), *screen_) {
        RegisterReplayRunner(runner_);
        runner_.SetDumpOutput(out_);
    }
    // Both streams are emptied first, so a dump or an error left by an earlier run cannot satisfy
    // a later check.
    int Run(const nlohmann::json& steps) {
        out_.str("");
        err_.str("");
        return runner_.Run(nlohmann::json{{"steps", steps}}.dump(), err_);
    }
    // Gives null both when the output does not parse and when the dump has no "replay" member, so
    // the callers need no separate check.
    nlohmann::json Dumped() const { return tess::ParseJson(out_.str()).value_or(nlohmann::json())["replay"]; }

    tess::ScenarioRunner runner_;
    std::ostringstream out_, err_;
};

TEST_F(ReplayRunnerTest, AReplayFilePlaysAgainToTheRulesScoreAndBoard) {
    EXPECT_EQ(Run({{{"dump", "-"}}}), 0);
    EXPECT_TRUE(Dumped().is_null()) << "no replay played yet";

    progresstest::Played played =
        progresstest::PlayReplay({model::GameSetup::Standard(model::Mode::Timed, 44), model::RewardVideo::Ready,
                                  modeltest::OfferChoice::Watch, 1},
                                 progresstest::kMay1);
    const std::string file = (dir_ / "game.json").string();
    tess::testing::WriteFile(file, progress::ReplayToText(played.replay));
    ASSERT_EQ(Run({{{"replay", file}}, {{"dump", "-"}}}), 0) << err_.str();
    const nlohmann::json dump = Dumped();
    EXPECT_EQ(dump["file"], file);
    EXPECT_EQ(dump["mode"], "timed");
    EXPECT_EQ(dump["score"], played.replay.log.score);
    EXPECT_TRUE(dump["refused"].is_null());
    const model::Board board = model::ReplayLog(played.replay.log).game->GetGame().GetBoard();
    // Empty cells are listed too: 8 x 8 = 64 entries, each naming its row as "i" and its column as
    // "j".
    ASSERT_EQ(dump["board"].size(), 64u);
    for (const nlohmann::json& cell : dump["board"]) {
        const model::CellPos at{cell["i"].get<int>(), cell["j"].get<int>()};
        EXPECT_EQ(cell["status"], static_cast<int>(board.Status(at)));
        EXPECT_EQ(cell["IdSprite"], board.Colour(at));
    }

    // A file whose score was raised is refused, and the dump says so instead of a score.
    played.replay.log.score += 72;
    tess::testing::WriteFile(file, progress::ReplayToText(played.replay));
    // The refused file still ends with exit code 0: a refusal is a result to be dumped, whereas a
    // malformed step stops the script with code 2.
    ASSERT_EQ(Run({{{"replay", file}}, {{"dump", "-"}}}), 0);
    EXPECT_TRUE(Dumped()["score"].is_null());
    EXPECT_EQ(Dumped()["board"], nlohmann::json::array());
    EXPECT_NE(Dumped()["refused"].get<std::string>().find("the record says a score of"), std::string::npos);
}

TEST_F(ReplayRunnerTest, AStepWithoutAPathStopsTheScript) {
    // A number where the path belongs is a mistake in the script itself, so it is reported on the
    // error stream.
    EXPECT_EQ(Run({{{"replay", 3}}}), 2);
    EXPECT_NE(err_.str().find("expected the path of a replay file"), std::string::npos) << err_.str();
}

}  // namespace
