// The end of a game on disk: a kill before, between or after the end's writes, followed by a start,
// leaves the game counted exactly once (or, killed before anything was written, still saved to go on).
#include <functional>

#include "Scripts/progress/EndOfGame.h"
#include "engine/io/PrefStore.h"
#include "progress_fixture.h"

namespace {

namespace fs = std::filesystem;
using progress::EndKeys;
using progress::PlayKind;
using progress::ReplayStore;
using progresstest::kMay1;
using progresstest::Played;

const EndKeys kClassicKeys{"MapData0808", "BEST0808", "MapData0808Record"};

EndKeys KeysFor(const progress::Replay& replay) {
    return replay.Kind() == PlayKind::Classic ? kClassicKeys : EndKeys{};
}

// One data folder: the file-backed preferences and the replay folder, as the game opens them at start.
struct DataFolder {
    explicit DataFolder(const fs::path& root) : prefs(root / "prefs.json"), replays(root / "replays") {
        EXPECT_TRUE(prefs.Load());
    }
    tess::PrefStore prefs;
    ReplayStore replays;
};

class EndOfGameTest : public progresstest::ProgressTest {
protected:
    fs::path Root() const { return dir / "data"; }

    void Finish(DataFolder& data, const Played& game) {
        progress::FinishGame(data.prefs, data.replays, game.replay, game.tally, kClassicKeys);
    }
};

TEST_F(EndOfGameTest, AKillAtAnyPointOfTheEndNeitherLosesNorDoublesTheGame) {
    const Played earlier[] = {progresstest::PlayClassic(1, kMay1), progresstest::PlayClassic(2, kMay1 + 600000)};
    const Played last = progresstest::PlayClassic(3, kMay1 + 1200000);
    ASSERT_GT(last.replay.log.score, 0);
    {
        DataFolder data(Root());
        for (const Played& game : earlier) Finish(data, game);
        // The last game was saved when the player paused it, and has now ended.
        data.prefs.SetString("MapData0808", "{\"score\": 40}");
        data.prefs.SetString("MapData0808Record", "{}");
        data.prefs.SetInt("BEST0808", 1);
        ASSERT_TRUE(data.prefs.Flush());

        // What a kill leaves on disk: before the end's first write and after each of its steps.
        int kills = 0;
        const auto killHere = [&](auto) {
            fs::copy(Root(), dir / ("kill-" + std::to_string(kills++)), fs::copy_options::recursive);
        };
        killHere(0);
        const progress::EndResult end =
            progress::FinishGame(data.prefs, data.replays, last.replay, last.tally, kClassicKeys, killHere);
        EXPECT_TRUE(end.counted && end.flushed && end.replayFile);
        ASSERT_EQ(kills, 4);
    }
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("killed after step " + std::to_string(k));
        DataFolder data(dir / ("kill-" + std::to_string(k)));
        progress::RecoverFinishedGames(data.prefs, data.replays, KeysFor);
        const progress::StatsRecord record = progress::ReadStats(data.prefs);
        const progress::ModeStats& classic = record.Of(PlayKind::Classic);
        if (k == 0) {
            // Nothing of the end was written: the game is as it was, saved, and goes on when resumed.
            EXPECT_EQ(record.games, 2);
            EXPECT_TRUE(data.prefs.HasKey("MapData0808") && data.prefs.HasKey("MapData0808Record"));
            continue;
        }
        EXPECT_EQ(record.games, 3);
        EXPECT_TRUE(record.Counted(last.replay.Id()));
        EXPECT_EQ(classic.played, 3);
        EXPECT_EQ(classic.lastScores, (std::vector<int64_t>{earlier[0].replay.log.score, earlier[1].replay.log.score,
                                                            last.replay.log.score}));
        EXPECT_EQ(classic.lines, earlier[0].tally.lines + earlier[1].tally.lines + last.tally.lines);
        EXPECT_FALSE(data.prefs.HasKey("MapData0808") || data.prefs.HasKey("MapData0808Record"))
            << "the finished game cannot be resumed";
        EXPECT_EQ(data.prefs.GetInt("BEST0808"),
                  std::max({earlier[0].replay.log.score, earlier[1].replay.log.score, last.replay.log.score}));
        EXPECT_TRUE(fs::exists(data.replays.Folder() / ReplayStore::FileName(last.replay)));

        // Another start finds nothing more, and the same game ending again is not counted again.
        EXPECT_EQ(progress::RecoverFinishedGames(data.prefs, data.replays, KeysFor), 0);
        EXPECT_FALSE(progress::FinishGame(data.prefs, data.replays, last.replay, last.tally, kClassicKeys).counted);
        EXPECT_EQ(progress::ReadStats(data.prefs), record);
    }
}

TEST_F(EndOfGameTest, AGameKilledAtTheContinuationOfferIsCountedAtTheNextStart) {
    modeltest::PlayPlan plan{model::GameSetup::Standard(model::Mode::Classic, 8), model::RewardVideo::Ready,
                             modeltest::OfferChoice::Stop};
    const Played atOffer = progresstest::PlayReplay(plan, kMay1);
    ASSERT_EQ(atOffer.replay.log.end, model::GameEnd::Offer);
    {
        DataFolder data(Root());
        ASSERT_TRUE(progress::JournalOffer(data.prefs, data.replays, atOffer.replay));
    }
    DataFolder data(Root());
    EXPECT_EQ(progress::RecoverFinishedGames(data.prefs, data.replays, KeysFor), 1);
    const progress::StatsRecord record = progress::ReadStats(data.prefs);
    EXPECT_EQ(record.Of(PlayKind::Classic).lastScores, std::vector<int64_t>{atOffer.replay.log.score});
    EXPECT_EQ(data.prefs.GetInt("BEST0808"), atOffer.replay.log.score);
}

TEST_F(EndOfGameTest, RecoveryCountsOnlyWhatReplaysAndLeavesUnfinishedGamesAlone) {
    DataFolder data(Root());
    const Played good = progresstest::PlayClassic(4, kMay1);
    Played forged = progresstest::PlayClassic(5, kMay1 + 1000);
    forged.replay.log.score += 1000;
    forged.replay.sequence = 2;
    Played good2 = good;
    good2.replay.sequence = 1;
    ASSERT_TRUE(data.replays.Write(good2.replay));
    ASSERT_TRUE(data.replays.Write(forged.replay));
    ASSERT_TRUE(progress::SaveUnfinished(data.replays, progresstest::PlayClassic(6, kMay1 + 2000, 10).replay));
    // Two games waiting means the record was lost, not one end cut short: saved games stay.
    data.prefs.SetString("MapData0808", "{\"score\": 40}");
    data.prefs.SetString("MapData0808Record", "{}");

    EXPECT_EQ(progress::RecoverFinishedGames(data.prefs, data.replays, KeysFor), 1);
    const progress::StatsRecord record = progress::ReadStats(data.prefs);
    EXPECT_EQ(record.games, 1);
    EXPECT_TRUE(record.Counted(good.replay.Id()));
    EXPECT_TRUE(data.prefs.HasKey("MapData0808") && data.prefs.HasKey("MapData0808Record"));
    const std::vector<std::string> lines = tess::Log::TakeCaptured();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("is not counted: the record says a score of"), std::string::npos) << lines[0];
}

}  // namespace
