/*
 * Sends the server requests it must turn down and checks both the JSON error and that the database
 * is unchanged. QueryWith spoils one key of a valid report, HostileQueries lists the spoiled
 * reports, and the fixture stores a device first and keeps a dump of the database to compare with.
 * The valid report would raise that device from 10 to 999 and rename it, so a refusal that still
 * wrote something would show. The last test stands apart, with its own server over a failing
 * store.
 */
#include <nlohmann/json.hpp>

#include "ServerHarness.h"

namespace tess::scores::testing {
namespace {

using nlohmann::json;

// A would-be change of a stored device: were any of these accepted, the dump would differ.
constexpr const char* kValid[][2] = {{"ime", "dev-1"}, {"name_game", "G"},         {"mode_game", "Normal"},
                                     {"score", "999"}, {"player_name", "Changed"}, {"avt", "5"},
                                     {"around", "4"}};

// The valid query with `key` set to an already percent-encoded value; a null value drops the key.
std::string QueryWith(const std::string& key, const char* raw) {
    // The raw value goes in without encoding, so a case can carry escaped bytes that are not valid
    // text or even a second key, as "999&score=1" does. An empty string keeps the key with no
    // value, "ime=", while null leaves the key out.
    std::string query;
    for (const auto& [k, v] : kValid) {
        if (k == key && !raw) continue;
        if (!query.empty()) query += '&';
        query += std::string(k) + "=" + (k == key ? raw : v);
    }
    return query;
}

struct Hostile {
    const char* what;
    std::string query;
};

// Apart from the empty query, a case spoils one key, so the 400 can be put down to it. The bounds
// are tested by what must already fail: 65 characters for an id, 25 for a player name, 1000000001
// for a score, 100 for avt and 21 for around.
std::vector<Hostile> HostileQueries() {
    std::vector<Hostile> cases = {
        {"sql in ime", QueryWith("ime", "x%27%20OR%20%271%27%3D%271")},
        {"sql terminator in ime", QueryWith("ime", "dev-1%27%3B%20DELETE%20FROM%20scores%3B--")},
        {"ime too long", QueryWith("ime", std::string(65, 'a').c_str())},
        {"ime empty", QueryWith("ime", "")},
        {"ime with nul", QueryWith("ime", "dev-1%00")},
        {"ime non ascii", QueryWith("ime", "d%C3%A9v")},
        {"name_game bad utf8", QueryWith("name_game", "G%FF")},
        {"name_game overlong slash", QueryWith("name_game", "%C0%AF")},
        {"name_game newline", QueryWith("name_game", "G%0A")},
        {"name_game too long", QueryWith("name_game", std::string(65, 'g').c_str())},
        {"mode_game C1 control", QueryWith("mode_game", "N%C2%85")},
        {"mode_game empty", QueryWith("mode_game", "")},
        {"score negative", QueryWith("score", "-1")},
        {"score plus sign", QueryWith("score", "%2B999")},
        {"score plus as space", QueryWith("score", "+999")},
        {"score leading space", QueryWith("score", "%20999")},
        {"score too high", QueryWith("score", "1000000001")},
        {"score huge", QueryWith("score", "184467440737095516160000")},
        {"score fraction", QueryWith("score", "999.5")},
        {"score sql", QueryWith("score", "999%20OR%201%3D1")},
        {"score empty", QueryWith("score", "")},
        {"player_name too long", QueryWith("player_name", std::string(25, 'n').c_str())},
        {"player_name bad utf8", QueryWith("player_name", "%FF%FE%FD")},
        {"player_name surrogate", QueryWith("player_name", "%ED%A0%80")},
        {"player_name tab", QueryWith("player_name", "a%09b")},
        {"player_name crlf", QueryWith("player_name", "a%0D%0Ab")},
        {"player_name nul", QueryWith("player_name", "a%00")},
        {"player_name empty", QueryWith("player_name", "")},
        {"avt too high", QueryWith("avt", "100")},
        {"avt negative", QueryWith("avt", "-1")},
        {"avt text", QueryWith("avt", "x")},
        {"around too high", QueryWith("around", "21")},
        {"around huge", QueryWith("around", "99999999999")},
        {"repeated score", QueryWith("score", "999&score=1")},
        {"no query", ""},
    };
    // Leaves out one key at a time, around included. The label is the same for these, so the query
    // in the trace tells them apart.
    for (const auto& [key, value] : kValid) {
        cases.push_back({"missing", QueryWith(key, nullptr)});
        (void)value;
    }
    return cases;
}

class ServerRefusal : public ServerTest {
protected:
    // The base SetUp comes first because the request needs its server. The dump is taken after the
    // 200, so it holds the stored device and its score of 10.
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_EQ(GetTarget(std::string(kSubmitPath) + "?" +
                            "ime=dev-1&name_game=G&mode_game=Normal&score=10&player_name=Orig&avt=1&around=4")
                      .status,
                  200);
        before_ = DatabaseDump();
    }

    static bool IsJsonError(const std::string& body) {
        // The false turns exceptions off: text that is not JSON gives a discarded value, which is
        // not an object, and the result is false.
        const auto parsed = json::parse(body, nullptr, false);
        return parsed.is_object() && parsed.contains("error") && parsed.at("error").is_string();
    }

    std::string before_;
};

TEST_F(ServerRefusal, HostileReportsGet400AndChangeNothing) {
    // The baseline itself goes through, or the table proves nothing.
    ASSERT_NE(QueryWith("score", "999"), "");
    for (const auto& c : HostileQueries()) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.query);
        const auto reply = GetTarget(std::string(kSubmitPath) + "?" + c.query);
        EXPECT_EQ(reply.code, CURLE_OK);
        EXPECT_EQ(reply.status, 400);
        EXPECT_TRUE(IsJsonError(reply.body)) << reply.body;
        EXPECT_EQ(DatabaseDump(), before_);
    }
    // The unspoiled report is accepted and changes the dump, so the equal dumps above were not due
    // to a dump that misses changes.
    const auto accepted = GetTarget(std::string(kSubmitPath) + "?" + QueryWith("score", "999"));
    EXPECT_EQ(accepted.status, 200);
    EXPECT_NE(DatabaseDump(), before_);
}

TEST_F(ServerRefusal, TargetsOver4KiBGet414) {
    const std::string valid = std::string(kSubmitPath) + "?" + QueryWith("score", "999") + "&pad=";
    // total counts the whole target, path and query. It must not be less than valid.size(), or the
    // unsigned subtraction wraps round.
    const auto padded = [&](std::size_t total) { return valid + std::string(total - valid.size(), 'p'); };

    for (std::size_t total : {std::size_t{4097}, std::size_t{8000}, std::size_t{9000}, std::size_t{20000}}) {
        SCOPED_TRACE(total);
        const auto reply = GetTarget(padded(total));
        EXPECT_EQ(reply.status, 414);
        EXPECT_TRUE(IsJsonError(reply.body)) << reply.body;
        EXPECT_EQ(DatabaseDump(), before_);
    }
    // Exactly at the limit is still served.
    EXPECT_EQ(GetTarget(padded(4096)).status, 200);
    EXPECT_EQ(store_->Best("dev-1", "G", "Normal"), 999);
}

TEST_F(ServerRefusal, BodiesOver8KiBGet413) {
    const std::string url = base_ + kSubmitPath + "?" + QueryWith("score", "999");
    for (const char* method : {"GET", "POST"}) {
        SCOPED_TRACE(method);
        // 8193 bytes is one over, and the address carries a valid report, so the body is the sole
        // reason to refuse.
        const auto reply = HttpRequest(method, url, std::string(8 * 1024 + 1, 'b'));
        EXPECT_EQ(reply.status, 413);
        EXPECT_TRUE(IsJsonError(reply.body)) << reply.body;
        EXPECT_EQ(DatabaseDump(), before_);
    }
}

TEST_F(ServerRefusal, UnknownPathsGet404Json) {
    // Two of these miss the real path by one letter or one segment, so it must match whole.
    for (const char* target :
         {"/", "/qv3/qv3inapp/public/get_send_scores", "/qv3/qv3inapp/public/get_send_score/x", "/../../etc/passwd"}) {
        SCOPED_TRACE(target);
        const auto reply = GetTarget(std::string(target) + "?" + QueryWith("score", "999"));
        EXPECT_EQ(reply.status, 404);
        EXPECT_TRUE(IsJsonError(reply.body)) << reply.body;
    }
    EXPECT_EQ(DatabaseDump(), before_);
}

TEST(ServerStorageFailure, AnswersA500JsonErrorAndLogsIt) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    FailingStore store(StoreOutcome::Failed("disk I/O error"));
    std::vector<std::string> lines;
    std::mutex mutex;
    {
        // The inner scope destroys the server before lines is read, so no server thread can still
        // be logging. The mutex covers the calls made until then.
        ScoreServer server(store, [&](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        });
        ASSERT_TRUE(server.Start("127.0.0.1", 0));
        const auto reply = HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + kSubmitPath + "?" +
                                   QueryWith("score", "999"));
        EXPECT_EQ(reply.status, 500);
        EXPECT_EQ(json::parse(reply.body, nullptr, false), json({{"error", "storage unavailable"}}));
    }
    // Must stop the test if it fails, because the indexing below needs both entries: the store's
    // error, then the request with its 500.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("disk I/O error"), std::string::npos);
    EXPECT_NE(lines[1].find(" 500 "), std::string::npos);
    curl_global_cleanup();
}

}  // namespace
}  // namespace tess::scores::testing
