/*
 * Checks the stores' rankings against a simple in-memory model, and the score bands on their own.
 * Each random report goes to the store and to a BruteForceBoard; the model's order then gives the
 * expected best, position, top rows and neighbours. The model must see the same reports and
 * removals in the same order as the store, since ties are settled by who reached the score first.
 * The band test needs no store and compares BandsAbove and TieBandsBefore with plain comparisons.
 */
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "StoreFixture.h"
#include "src/RankBands.h"

namespace tess::scores::testing {
namespace {

// The ranking by definition: every device's best and when it reached it, in order.
class BruteForceBoard {
public:
    // Returns the device's best after the report.
    std::int64_t Submit(const std::string& ime, std::int64_t score) {
        const auto it = bests_.find(ime);
        if (it == bests_.end() || score > it->second.score) {
            // The set key is rebuilt from the old best, so this must run before bests_ is
            // overwritten, or the old row would stay behind. A device with 5 reached at tick 3
            // that reports 9 at tick 7 loses {-5, 3, ime} and gains {-9, 7, ime}. An equal score
            // changes nothing, so the device keeps its earlier place among ties.
            if (it != bests_.end()) order_.erase({-it->second.score, it->second.reached, ime});
            bests_[ime] = Best{score, clock_};
            order_.insert({-score, clock_, ime});
        }
        // Ticks on every report, improved or not, so no two rows share a `reached` value and the
        // device id in the tuple never has to break a tie.
        ++clock_;
        return bests_[ime].score;
    }
    void Remove(const std::string& ime) {
        const auto it = bests_.find(ime);
        if (it == bests_.end()) return;
        // Nothing of the device is kept: its next report counts as a first one and lines up behind
        // those already tied on that score.
        order_.erase({-it->second.score, it->second.reached, ime});
        bests_.erase(it);
    }

    // Device ids from first to last.
    std::vector<std::string> Order() const {
        std::vector<std::string> order;
        for (const auto& row : order_) order.push_back(std::get<2>(row));
        return order;
    }

private:
    struct Best {
        std::int64_t score;
        long reached;
    };
    std::map<std::string, Best> bests_;
    std::set<std::tuple<std::int64_t, long, std::string>> order_;  // minus the score, then who came first
    long clock_ = 0;
};

std::vector<std::string> Slice(const std::vector<std::string>& order, std::size_t first, std::size_t last) {
    // Only the end is clamped; a start at or past it gives an empty list. With three devices,
    // Slice(order, 1, 9) returns the last two.
    last = std::min(last, order.size());
    return first < last ? std::vector<std::string>(order.begin() + static_cast<long>(first),
                                                   order.begin() + static_cast<long>(last))
                        : std::vector<std::string>{};
}

class StoreRanking : public BothStores {};

// Random reports, mostly on three scores so that ties pile up into groups of hundreds (their ordinals
// then pass 256 and reach the second band level), some anywhere up to the largest score, a few removals. Every reply is
// checked against the brute-force ranking, and at the end every device's place.
TEST_P(StoreRanking, MatchesABruteForceRankingOverRandomReports) {
    constexpr int kDevices = 1000;
    constexpr int kReports = 3000;
    // The fixed seed repeats the same sequence on every run, so the report number in a failure
    // message is enough to find it again.
    std::mt19937 random(20240521);
    BruteForceBoard model;
    for (int i = 0; i < kReports; ++i) {
        const std::string ime = "dev-" + std::to_string(random() % kDevices);
        if (random() % 100 == 0) {
            ASSERT_TRUE(store_->Remove(ime).outcome.ok());
            model.Remove(ime);
            continue;
        }
        const std::int64_t score = random() % 100 < 85 ? static_cast<std::int64_t>(random() % 3)
                                                       : static_cast<std::int64_t>(random() % 1000000001);
        const int around = static_cast<int>(random() % 6);
        const auto result = Submit(Sub(ime, score, ime, around));
        const auto best = model.Submit(ime, score);
        const auto order = model.Order();
        // The device has just reported, so the find succeeds, and `place` counts from 0 while the
        // store's positions count from 1.
        const auto place = static_cast<std::size_t>(std::find(order.begin(), order.end(), ime) - order.begin());
        ASSERT_EQ(result.score, best) << "report " << i;
        ASSERT_EQ(result.position, static_cast<std::int64_t>(place) + 1) << "report " << i << " " << ime;
        ASSERT_EQ(Names(result.top), Slice(order, 0, kTopCount)) << "report " << i;
        // The window is cut at the top of the board: with place 2 and around 4 it runs from 0 to
        // 7, seven rows at most. The min keeps the unsigned subtraction from wrapping below zero.
        ASSERT_EQ(Names(result.around),
                  Slice(order, place - std::min<std::size_t>(place, static_cast<std::size_t>(around)),
                        place + static_cast<std::size_t>(around) + 1))
            << "report " << i;
    }
    const auto order = model.Order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A score of 0 can never beat a stored best, so this reads each position without
        // disturbing the order being checked.
        ASSERT_EQ(Submit(Sub(order[i], 0, order[i], 0)).position, static_cast<std::int64_t>(i) + 1) << order[i];
    }
}

// Reports on two boards whose names and avatars change now and then (through either board, also on a
// device's first report to a board): every row of every reply, on both boards, shows each device's
// latest name and avatar, and a rename never moves a row.
TEST_P(StoreRanking, RenamesShowOnEveryBoardWithoutMovingRows) {
    constexpr int kDevices = 120;
    constexpr int kReports = 1500;
    const std::vector<std::string> modes = {"Normal", "Timed"};
    std::mt19937 random(77);
    std::map<std::string, BruteForceBoard> boards;
    std::map<std::string, std::pair<std::string, int>> players;  // device -> latest name and avatar
    // players is updated before each report is sent, so at() finds every device that is on a
    // board.
    auto expected = [&](const std::vector<std::string>& imes) {
        std::vector<std::string> rows;
        for (const auto& ime : imes)
            rows.push_back(players.at(ime).first + "/" + std::to_string(players.at(ime).second));
        return rows;
    };
    auto shown = [](const std::vector<RankedPlayer>& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) out.push_back(row.playerName + "/" + std::to_string(row.avt));
        return out;
    };
    for (int i = 0; i < kReports; ++i) {
        const std::string ime = "dev-" + std::to_string(random() % kDevices);
        const std::string& mode = modes[random() % modes.size()];
        auto& player = players[ime];
        // An empty name means the device was just created by players[ime]. The id at the end of
        // each new name keeps names distinct between devices, so a swapped row cannot go
        // unnoticed.
        if (player.first.empty() || random() % 10 == 0) {
            player = {"Name " + std::to_string(random() % 1000) + " | " + ime, static_cast<int>(random() % 3)};
        }
        const std::int64_t score = static_cast<std::int64_t>(random() % 4) * 10;
        constexpr std::size_t around = 4;
        const auto result = Submit(Sub(ime, score, player.first, static_cast<int>(around), "G", mode, player.second));
        auto& board = boards[mode];
        ASSERT_EQ(result.score, board.Submit(ime, score)) << "report " << i;
        const auto order = board.Order();
        const auto place = static_cast<std::size_t>(std::find(order.begin(), order.end(), ime) - order.begin());
        ASSERT_EQ(result.position, static_cast<std::int64_t>(place) + 1) << "report " << i;
        ASSERT_EQ(shown(result.top), expected(Slice(order, 0, kTopCount))) << "report " << i;
        ASSERT_EQ(shown(result.around),
                  expected(Slice(order, place - std::min<std::size_t>(place, around), place + around + 1)))
            << "report " << i;
    }
    for (const auto& mode : modes) {
        // A board holds at most kDevices devices, so this limit asks for the whole board, beyond
        // the rows that the replies showed.
        const auto top = store_->Top("G", mode, kDevices);
        ASSERT_TRUE(top.outcome.ok()) << top.outcome.error;
        EXPECT_EQ(shown(top.rows), expected(boards[mode].Order())) << mode;
    }
}

// Each range covers a run of bands at one level, and the ranges together must hold a higher score
// once: a gap would give 0, an overlap 2. For value 100 the others include 99, 101, 300 and 14,
// for which `above` must be 0, 1, 1, 0 and `before` 1, 0, 0, 1. An equal number belongs to neither
// side.
TEST(RankBands, CountEachHigherScoreAndEachEarlierTieExactlyOnce) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // Half the rounds stay within 1 to 5000 and half range up to 1000000000. Tripling the
        // latter can pass 32 bits, hence the 64-bit type.
        const std::int64_t value = round < 1000 ? static_cast<std::int64_t>(random() % 5000) + 1
                                                : static_cast<std::int64_t>(random() % 1000000000) + 1;
        for (std::int64_t other :
             {value - 1, value + 1, value * 3, value / 7, static_cast<std::int64_t>(random() % 1000000001)}) {
            if (other < 0) continue;
            int above = 0;
            for (const auto& range : BandsAbove(value)) {
                const auto band = BandOf(other, range.level);
                above += range.first <= band && band <= range.last ? 1 : 0;
            }
            EXPECT_EQ(above, other > value ? 1 : 0) << value << " " << other;
            int before = 0;
            for (const auto& range : TieBandsBefore(value)) {
                const auto band = BandOf(other, range.level);
                before += range.first <= band && band <= range.last ? 1 : 0;
            }
            EXPECT_EQ(before, other < value ? 1 : 0) << value << " " << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreRanking, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), KindName);

}  // namespace
}  // namespace tess::scores::testing
