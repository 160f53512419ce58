/*
 * Drives a live score server over HTTP and checks what a submission returns: the stored best, the
 * player's position, the top list and the neighbours on either side. Reports go through SubmitOk,
 * which insists on a 200 and hands back the parsed reply, so the tests read positions and lists
 * straight from the JSON. Some tests also ask store_ directly, to tell what was saved from what
 * was merely replied. Ties depend on arrival, so the order of the submissions in a test is part of
 * its input.
 */
#include <nlohmann/json.hpp>

#include "ServerHarness.h"

namespace tess::scores::testing {
namespace {

using nlohmann::json;

class ServerBoard : public ServerTest {
protected:
    // Failures here are recorded but do not stop the test. Parsing is told not to throw, so a bad
    // body becomes a discarded value, and a later at() on it throws instead.
    json SubmitOk(const Report& report) {
        const auto reply = Submit(report);
        EXPECT_EQ(reply.code, CURLE_OK);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return json::parse(reply.body, nullptr, false);
    }

    // An empty name sends the ime as the name. The default "P" gives devices the same name, which
    // is fine where only positions or scores matter.
    json SubmitOk(const std::string& ime, int score, const std::string& name = "P", const std::string& around = "4") {
        Report r;
        r.ime = ime;
        r.score = std::to_string(score);
        r.playerName = name.empty() ? ime : name;
        r.around = around;
        return SubmitOk(r);
    }

    static std::vector<std::string> Names(const json& list) {
        std::vector<std::string> names;
        for (const auto& p : list) names.push_back(p.at("player_name").get<std::string>());
        return names;
    }
};

TEST_F(ServerBoard, RanksByScoreThenByWhoGotThereFirst) {
    SubmitOk("d1", 500, "d1");
    SubmitOk("d2", 900, "d2");
    SubmitOk("d3", 500, "d3");
    SubmitOk("d4", 100, "d4");
    SubmitOk("d5", 700, "d5");

    // Resending d3's own 500 changes nothing and only fetches the board: d2 900, d5 700, d1 500,
    // d3 500, d4 100. That puts d3 fourth, and an around of 1 gives one row above, d3 itself and
    // one row below.
    const json reply = SubmitOk("d3", 500, "d3", "1");
    EXPECT_EQ(reply.at("score"), 500);
    EXPECT_EQ(reply.at("current_position"), 4);
    EXPECT_EQ(Names(reply.at("pre_player")), (std::vector<std::string>{"d2", "d5", "d1", "d3", "d4"}));
    EXPECT_EQ(Names(reply.at("around_player")), (std::vector<std::string>{"d1", "d3", "d4"}));

    for (const auto* list : {&reply.at("pre_player"), &reply.at("around_player")}) {
        for (const auto& p : *list) {
            // Both keys must carry the same number in every row of both lists.
            EXPECT_EQ(p.at("rank"), p.at("current_position"));
            EXPECT_TRUE(p.contains("avt"));
            EXPECT_TRUE(p.at("score").is_number_integer());
        }
    }
    EXPECT_EQ(reply.at("pre_player")[0].at("score"), 900);
    EXPECT_EQ(reply.at("pre_player")[3].at("rank"), 4);

    // Sending the same score again keeps the earlier place: d1 reached 500 before d3.
    EXPECT_EQ(SubmitOk("d1", 500, "d1").at("current_position"), 3);
}

TEST_F(ServerBoard, TopListStopsAtTwentyAndAroundListAtTheBoardEdges) {
    // Device i scores 1000 - i, so dev-1 leads with 999, dev-25 is last with 975, and a player's
    // number is also its rank.
    for (int i = 1; i <= 25; ++i) SubmitOk("dev-" + std::to_string(i), 1000 - i, "p" + std::to_string(i));

    // Position 25 lies outside the twenty rows of the top list, yet the reply still reports it.
    // With around at 4 the window would be ranks 21 to 29, and it is cut at 25.
    const json last = SubmitOk("dev-25", 975, "p25", "4");
    EXPECT_EQ(last.at("current_position"), 25);
    ASSERT_EQ(last.at("pre_player").size(), 20u);
    EXPECT_EQ(last.at("pre_player")[19].at("rank"), 20);
    EXPECT_EQ(Names(last.at("around_player")), (std::vector<std::string>{"p21", "p22", "p23", "p24", "p25"}));

    const json first = SubmitOk("dev-1", 999, "p1", "2");
    EXPECT_EQ(first.at("current_position"), 1);
    EXPECT_EQ(Names(first.at("around_player")), (std::vector<std::string>{"p1", "p2", "p3"}));

    // Zero neighbours still leaves the player's own row, even in the middle of the board.
    const json alone = SubmitOk("dev-13", 987, "p13", "0");
    EXPECT_EQ(Names(alone.at("around_player")), (std::vector<std::string>{"p13"}));
}

TEST_F(ServerBoard, EachGameAndModeHasItsOwnBoard) {
    SubmitOk("d1", 500);
    Report other;
    other.ime = "d2";
    other.score = "10";
    other.modeGame = "Timed";
    // A score of 10 comes first because d1's 500 sits on the Normal board; a shared board would
    // give position 2 and two rows.
    const json timed = SubmitOk(other);
    EXPECT_EQ(timed.at("current_position"), 1);
    EXPECT_EQ(timed.at("pre_player").size(), 1u);

    other.modeGame = "Normal";
    other.nameGame = "Block_mirkan_gemold";
    EXPECT_EQ(SubmitOk(other).at("pre_player").size(), 1u);
    // d2 has now played Timed in one game and Normal in another. Normal in the first game must
    // stay empty, which fails if the key leaves out either the game or the mode.
    EXPECT_EQ(store_->Best("d2", "GemTiles2DTarsel", "Normal"), std::nullopt);
    EXPECT_EQ(store_->Best("d2", "GemTiles2DTarsel", "Timed"), 10);
}

TEST_F(ServerBoard, ALowerScoreNeverLowersTheBest) {
    SubmitOk("d1", 900);
    SubmitOk("d2", 800);
    // The reply carries the stored best of 900, not the 400 just sent, and the position is worked
    // out from that best too.
    const json lower = SubmitOk("d1", 400);
    EXPECT_EQ(lower.at("score"), 900);
    EXPECT_EQ(lower.at("current_position"), 1);
    EXPECT_EQ(store_->Best("d1", "GemTiles2DTarsel", "Normal"), 900);

    EXPECT_EQ(SubmitOk("d2", 901).at("current_position"), 1);
    EXPECT_EQ(store_->Best("d2", "GemTiles2DTarsel", "Normal"), 901);
}

TEST_F(ServerBoard, NameAndAvatarFollowTheLatestReport) {
    Report r;
    r.ime = "d1";
    r.score = "300";
    r.playerName = "Old";
    r.avt = "1";
    SubmitOk(r);
    r.modeGame = "Timed";
    SubmitOk(r);

    r.modeGame = "Normal";
    // A score of 5 is below the best of 300, so this report changes the name and avatar only. It
    // shows that they are updated even when the score is not. The name mixes non-ASCII letters
    // with characters that have a meaning in a query string, so it must survive escaping and
    // decoding unchanged.
    r.score = "5";
    r.playerName = "Zoë & Co =#+ 10%";
    r.avt = "42";
    const json renamed = SubmitOk(r);
    EXPECT_EQ(renamed.at("score"), 300);
    EXPECT_EQ(renamed.at("avt"), 42);
    EXPECT_EQ(renamed.at("pre_player")[0].at("player_name"), "Zoë & Co =#+ 10%");
    EXPECT_EQ(renamed.at("pre_player")[0].at("avt"), 42);

    // The name belongs to the device, so its other boards show it too.
    r.modeGame = "Timed";
    r.playerName = "Zoë & Co =#+ 10%";
    r.score = "0";
    EXPECT_EQ(SubmitOk(r).at("pre_player")[0].at("player_name"), "Zoë & Co =#+ 10%");
}

TEST_F(ServerBoard, SqlInAcceptedTextIsStoredAsText) {
    const std::string name = "x');DROP TABLE scores;--";
    Report r;
    r.ime = "d1";
    r.score = "77";
    r.playerName = name;
    // If this text were pasted into a query, its quotes would end the literal and the OR would
    // match other rows. Bound as a value it is just an unusual mode name with a board of its own.
    r.modeGame = "Normal' OR '1'='1";
    const json reply = SubmitOk(r);
    EXPECT_EQ(reply.at("pre_player")[0].at("player_name"), name);
    EXPECT_EQ(store_->Best("d1", "GemTiles2DTarsel", "Normal' OR '1'='1"), 77);
    EXPECT_EQ(SubmitOk("d2", 1).at("current_position"), 1);  // the Normal board is untouched
}

TEST_F(ServerBoard, BestsSurviveARestart) {
    SubmitOk("d1", 1234);
    // The server goes first because it was built on *store_. Dropping the store as well means the
    // value read below can only come from the database file.
    server_.reset();
    store_.reset();

    std::string error;
    store_ = SqliteScoreStore::Open(dbPath_, 1, error);
    ASSERT_TRUE(store_) << error;
    EXPECT_EQ(store_->Best("d1", "GemTiles2DTarsel", "Normal"), 1234);
}

TEST_F(ServerBoard, LogsOneLinePerRequestWithoutTheDeviceOrQuery) {
    Report r;
    r.ime = "secret-device-42";
    r.score = "5";
    SubmitOk(r);
    // The %0A decodes to a line feed. Written raw it would split the log entry in two, so the log
    // must show it as \x0A.
    GetTarget("/no%0Awhere?ime=secret-device-42");
    server_->Stop();  // lines are written after the reply goes out; stopping joins the workers

    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // line begins with this prefix. The space after the path also proves that no query follows it.
    EXPECT_EQ(lines[0].rfind("GET /qv3/qv3inapp/public/get_send_score 200 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 2), "ms");
    EXPECT_EQ(lines[1].rfind("GET /no\\x0Awhere 404 ", 0), 0u) << lines[1];
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("secret-device-42"), std::string::npos) << line;
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace tess::scores::testing
