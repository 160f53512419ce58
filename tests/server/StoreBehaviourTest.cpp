/*
 * Holds the SQLite and Redis stores to one set of rules by running the same tests against each. A
 * device keeps its best score per board, equal scores rank by who reached them first, and its
 * latest name and avatar apply across its boards. The table in Cases drives the ranking test; the
 * others cover board lists, removal, renames, and export and import, with one carrying boards
 * between the two kinds of store. Several tests submit a score of 0 for a known device, which
 * leaves its best alone and returns the current ranking.
 */
#include <map>

#include "StoreFixture.h"

namespace tess::scores::testing {
namespace {

// The before reports go in first, in order, and the fields after probe are what its reply must
// hold. best is the device's stored best, which can be higher than the probe's own score. top and
// around list player names; a report made without a name shows up under its id.
struct StoreCase {
    const char* what;
    std::vector<Submission> before;
    Submission probe;
    std::int64_t best;
    std::int64_t position;
    std::vector<std::string> top;
    std::vector<std::string> around;
};

// The first is the highest: with 25 and "p" this gives p1 with 999 down to p25 with 975.
std::vector<Submission> Descending(int count, const std::string& prefix) {
    std::vector<Submission> subs;
    for (int i = 1; i <= count; ++i) subs.push_back(Sub(prefix + std::to_string(i), 1000 - i));
    return subs;
}

std::vector<std::string> Sequence(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

const std::vector<StoreCase>& Cases() {
    // The fourth argument of Sub sets how many rows to show on either side of the device, 4 if
    // left out: p25 in place 25 therefore gets p21 to p25, with nothing below it. In the late tie,
    // d1 reaches 500 after d2 and d3, so it is third, and one row around it gives d3 and d1.
    static const std::vector<StoreCase> cases = {
        {"a first report ranks first", {}, Sub("d1", 100), 100, 1, {"d1"}, {"d1"}},
        {"a higher score ranks above", {Sub("d1", 100)}, Sub("d2", 200), 200, 1, {"d2", "d1"}, {"d2", "d1"}},
        {"equal scores: who got there first ranks higher",
         {Sub("d1", 500), Sub("d2", 500), Sub("d3", 500)},
         Sub("d2", 500, "", 1),
         500,
         2,
         {"d1", "d2", "d3"},
         {"d1", "d2", "d3"}},
        {"reaching an equal score later ranks below it",
         {Sub("d1", 300), Sub("d2", 500), Sub("d3", 500), Sub("d1", 500)},
         Sub("d1", 0, "", 1),
         500,
         3,
         {"d2", "d3", "d1"},
         {"d3", "d1"}},
        {"a lower score never lowers the best",
         {Sub("d1", 900), Sub("d2", 800)},
         Sub("d1", 100),
         900,
         1,
         {"d1", "d2"},
         {"d1", "d2"}},
        {"the same score again keeps the earlier place",
         {Sub("d1", 500), Sub("d2", 500)},
         Sub("d1", 500),
         500,
         1,
         {"d1", "d2"},
         {"d1", "d2"}},
        {"a score of zero is a score", {Sub("d1", 5)}, Sub("d2", 0), 0, 2, {"d1", "d2"}, {"d1", "d2"}},
        {"the highest score there is",
         {Sub("d1", 999999999)},
         Sub("d2", 1000000000),
         1000000000,
         1,
         {"d2", "d1"},
         {"d2", "d1"}},
        {"the top list stops at twenty", Descending(25, "p"), Sub("p25", 975), 975, 25, Sequence("p", 1, 20),
         Sequence("p", 21, 25)},
        {"around rows stop at the top of the board",
         Descending(6, "p"),
         Sub("p1", 999, "", 2),
         999,
         1,
         Sequence("p", 1, 6),
         {"p1", "p2", "p3"}},
        {"around rows stop at the bottom",
         Descending(6, "p"),
         Sub("p6", 0, "", 3),
         994,
         6,
         Sequence("p", 1, 6),
         {"p3", "p4", "p5", "p6"}},
        {"around 0 is the row alone", Descending(6, "p"), Sub("p3", 0, "", 0), 997, 3, Sequence("p", 1, 6), {"p3"}},
        {"each game and mode is a board of its own",
         {Sub("d1", 100), Sub("d2", 200, "", 4, "G", "Timed"), Sub("d4", 300, "", 4, "H", "Normal")},
         Sub("d3", 50),
         50,
         2,
         {"d1", "d3"},
         {"d1", "d3"}},
        {"names with ':' or braces keep boards apart",
         {Sub("d1", 100, "", 4, "a:b", "c"), Sub("d2", 200, "", 4, "a", "b:c"), Sub("d3", 300, "", 4, "{a}", "%b")},
         Sub("d4", 150, "", 4, "a:b", "c"),
         150,
         1,
         {"d4", "d1"},
         {"d4", "d1"}},
        {"odd player names come back as sent",
         {Sub("d1", 100, "a|b \"q\" {x} 10%"), Sub("d2", 90, "x');DROP TABLE scores;--")},
         Sub("d3", 80, "Zoë 🙂"),
         80,
         3,
         {"a|b \"q\" {x} 10%", "x');DROP TABLE scores;--", "Zoë 🙂"},
         {"a|b \"q\" {x} 10%", "x');DROP TABLE scores;--", "Zoë 🙂"}},
        {"the latest name is the device's on every board",
         {Sub("d1", 100, "Old", 4, "G", "Timed"), Sub("d1", 50, "Old")},
         Sub("d1", 0, "New"),
         50,
         1,
         {"New"},
         {"New"}},
    };
    return cases;
}

class StoreBehaviour : public BothStores {};

TEST_P(StoreBehaviour, RanksAsTheTableSays) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Each case gets a store of its own, so rows from earlier ones cannot mix in. The index
        // comes from the element's address, which works because Cases returns the same vector each
        // time.
        store_ = MakeStore(GetParam(), std::string("case-") + std::to_string(&c - Cases().data()));
        ASSERT_TRUE(store_);
        for (const auto& s : c.before) Submit(s);
        const auto result = Submit(c.probe);
        EXPECT_EQ(result.score, c.best);
        EXPECT_EQ(result.position, c.position);
        // The avatar is the probe's even where its score was too low to count.
        EXPECT_EQ(result.avt, c.probe.avt);
        EXPECT_EQ(Names(result.top), c.top);
        EXPECT_EQ(Names(result.around), c.around);
        // Places count from 1 without gaps; the rows around may begin further down but must follow
        // on from one another.
        for (std::size_t i = 0; i < result.top.size(); ++i) EXPECT_EQ(result.top[i].position, static_cast<int>(i) + 1);
        for (std::size_t i = 1; i < result.around.size(); ++i) {
            EXPECT_EQ(result.around[i].position, result.around[i - 1].position + 1);
        }
        // Asks the store again, so a reply that was right but not stored fails.
        EXPECT_EQ(store_->Best(c.probe.ime, c.probe.nameGame, c.probe.modeGame), c.best);
    }
}

TEST_P(StoreBehaviour, KeepsAvatarsScoresAndTheBoardList) {
    Submit(Sub("d1", 300, "One", 4, "G", "Normal", 7));
    Submit(Sub("d2", 200, "Two", 4, "G", "Normal", 99));
    Submit(Sub("d3", 100, "Three", 4, "G", "Timed", 1));
    const auto top = store_->Top("G", "Normal", 10);
    ASSERT_TRUE(top.outcome.ok()) << top.outcome.error;
    ASSERT_EQ(top.rows.size(), 2u);
    EXPECT_EQ(top.rows[0].avt, 7);
    EXPECT_EQ(top.rows[1].avt, 99);
    EXPECT_EQ(top.rows[1].score, 200);
    EXPECT_EQ(top.rows[1].position, 2);
    EXPECT_EQ(store_->Top("G", "Normal", 1).rows.size(), 1u);
    EXPECT_TRUE(store_->Top("nothing", "here", 5).rows.empty());
    // d1 has a score on the Normal board, and that must not answer for Timed.
    EXPECT_EQ(store_->Best("d1", "G", "Timed"), std::nullopt);

    const auto boards = store_->Boards();
    ASSERT_TRUE(boards.outcome.ok()) << boards.outcome.error;
    ASSERT_EQ(boards.boards.size(), 2u);
    EXPECT_EQ(boards.boards[0].nameGame, "G");
    EXPECT_EQ(boards.boards[0].modeGame, "Normal");
    EXPECT_EQ(boards.boards[0].devices, 2);
    EXPECT_EQ(boards.boards[1].modeGame, "Timed");
    EXPECT_EQ(boards.boards[1].devices, 1);
    EXPECT_TRUE(store_->Ping().ok());
}

TEST_P(StoreBehaviour, RemovingADeviceTakesItOffEveryBoard) {
    Submit(Sub("d1", 500));
    Submit(Sub("cheat", 900, "Cheat"));
    Submit(Sub("cheat", 900, "Cheat", 4, "G", "Timed"));
    Submit(Sub("d2", 500));
    Submit(Sub("d3", 100, "", 4, "G", "Timed"));

    const auto removed = store_->Remove("cheat");
    ASSERT_TRUE(removed.outcome.ok()) << removed.outcome.error;
    EXPECT_EQ(removed.boards, 2);
    EXPECT_EQ(store_->Best("cheat", "G", "Normal"), std::nullopt);
    EXPECT_EQ(store_->Best("cheat", "G", "Timed"), std::nullopt);
    // Removing again finds nothing and gives 0, the same as for an id that was not seen before.
    EXPECT_EQ(store_->Remove("cheat").boards, 0);
    EXPECT_EQ(store_->Remove("nobody").boards, 0);

    // The others close up and keep their order.
    const auto d2 = Submit(Sub("d2", 0, "", 4));
    EXPECT_EQ(d2.position, 2);
    EXPECT_EQ(Names(d2.top), (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(Submit(Sub("d3", 0, "", 4, "G", "Timed")).position, 1);
    EXPECT_EQ(store_->Boards().boards.size(), 2u);

    // Coming back, the device starts afresh, name included.
    const auto back = Submit(Sub("cheat", 10, "Back"));
    EXPECT_EQ(back.position, 3);
    EXPECT_EQ(back.around.back().playerName, "Back");
}

// The top rows a submission gets back change with a rename on another board, a removal and an import,
// however often they were read before.
TEST_P(StoreBehaviour, TopRowsFollowRenamesRemovalsAndImports) {
    for (const char* mode : {"Normal", "Timed"}) {
        Submit(Sub("d1", 500, "Old", 4, "G", mode, 1));
        Submit(Sub("d2", 400, "Two", 4, "G", mode));
    }
    // Reads the Timed rows once before anything changes, so rows remembered from here would give a
    // stale answer below.
    EXPECT_EQ(Names(Submit(Sub("d2", 0, "Two", 4, "G", "Timed")).top), (std::vector<std::string>{"Old", "Two"}));
    Submit(Sub("d1", 0, "New", 4, "G", "Normal", 2));  // renamed through the other board
    // The report is about d2, yet d1's row must show the name and avatar set through Normal.
    const auto timed = Submit(Sub("d2", 0, "Two", 4, "G", "Timed"));
    EXPECT_EQ(Names(timed.top), (std::vector<std::string>{"New", "Two"}));
    EXPECT_EQ(timed.top[0].avt, 2);

    ASSERT_TRUE(store_->Remove("d1").outcome.ok());
    EXPECT_EQ(Names(Submit(Sub("d2", 0, "Two", 4, "G", "Timed")).top), (std::vector<std::string>{"Two"}));

    std::vector<BoardEntry> entries = {{"G", "Timed", "d3", 900, "Three", 0}};
    ASSERT_TRUE(ImportAll(*store_, entries).ok());
    EXPECT_EQ(Names(Submit(Sub("d2", 0, "Two", 4, "G", "Timed")).top), (std::vector<std::string>{"Three", "Two"}));
}

TEST_P(StoreBehaviour, ExportAndImportCarryBoardsAcrossStoresWithTheirTies) {
    // Ties whose order is not the order of the device ids, names with odd characters, several boards.
    Submit(Sub("zz", 500, "Zed \"z\""));
    Submit(Sub("aa", 500, "A|a"));
    Submit(Sub("mm", 700, "Em"));
    Submit(Sub("aa", 700, "A|a"));  // reaches 700 after mm
    Submit(Sub("bb", 10, "Bee", 4, "G:x", "{M}"));
    Submit(Sub("zz", 20, "Zed \"z\"", 4, "G:x", "{M}", 5));

    const std::vector<BoardEntry> exported = ExportAll(*store_);
    // aa's move from 500 to 700 replaces its entry, which leaves three devices on one board and
    // two on the other.
    ASSERT_EQ(exported.size(), 5u);

    // The copy is of the other kind, so the two runs of this test cover both directions.
    const StoreKind other = GetParam() == StoreKind::Sqlite ? StoreKind::Redis : StoreKind::Sqlite;
    auto copy = MakeStore(other, "copy");
    ASSERT_TRUE(copy);
    ASSERT_TRUE(ImportAll(*copy, exported).ok());

    for (const auto& [game, mode] : std::vector<std::pair<std::string, std::string>>{{"G", "Normal"}, {"G:x", "{M}"}}) {
        const auto original = store_->Top(game, mode, 10);
        const auto copied = copy->Top(game, mode, 10);
        ASSERT_EQ(copied.rows.size(), original.rows.size());
        for (std::size_t i = 0; i < original.rows.size(); ++i) {
            EXPECT_EQ(copied.rows[i].playerName, original.rows[i].playerName) << game << " row " << i;
            EXPECT_EQ(copied.rows[i].score, original.rows[i].score);
            EXPECT_EQ(copied.rows[i].avt, original.rows[i].avt);
        }
    }
    // Em and A|a tie at 700 and mm got there first, though aa sorts before it. The names are
    // spelled out because the comparison above would pass if both stores had the same wrong order.
    EXPECT_EQ(Names(copy->Top("G", "Normal", 10).rows), (std::vector<std::string>{"Em", "A|a", "Zed \"z\""}));

    // The copy ranks new reports as the original would, and importing again changes nothing.
    EXPECT_EQ(ExportAll(*copy).size(), exported.size());
    ASSERT_TRUE(ImportAll(*copy, exported).ok());
    EXPECT_EQ(Names(copy->Top("G", "Normal", 10).rows), (std::vector<std::string>{"Em", "A|a", "Zed \"z\""}));
    // The newcomer ties at 700 with mm and aa and comes after both, ahead of zz with 500.
    EXPECT_EQ(copy->Submit(Sub("new", 700)).position, 3);
    EXPECT_EQ(store_->Submit(Sub("new", 700)).position, 3);
}

TEST_P(StoreBehaviour, ImportKeepsBetterStoredBests) {
    Submit(Sub("d1", 900, "Kept"));
    Submit(Sub("d2", 100));
    // A higher imported score does replace the stored one, as d2 shows by going from 100 to 950.
    std::vector<BoardEntry> entries = {{"G", "Normal", "d1", 800, "Imported", 3},
                                       {"G", "Normal", "d2", 950, "Up", 4},
                                       {"G", "Normal", "d3", 900, "Third", 0}};
    ASSERT_TRUE(ImportAll(*store_, entries).ok());
    const auto top = store_->Top("G", "Normal", 10);
    // d1 keeps 900 (the import's 800 is lower) and its place before d3's later 900; the names are the
    // import's.
    EXPECT_EQ(Names(top.rows), (std::vector<std::string>{"Up", "Imported", "Third"}));
    EXPECT_EQ(top.rows[1].score, 900);
    EXPECT_EQ(top.rows[1].avt, 3);
}

// Runs the tests above once per kind; a new store kind must be added here to be held to the same
// rules.
INSTANTIATE_TEST_SUITE_P(Stores, StoreBehaviour, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), KindName);

}  // namespace
}  // namespace tess::scores::testing
