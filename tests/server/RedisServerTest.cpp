/*
 * Runs real servers against a private Redis and talks to them over HTTP, to check what only shows
 * when the parts work together. One test has two servers share a board under concurrent reports
 * and compares the result with bests worked out beforehand. The other stops Redis under a running
 * server and starts it again. The fixture starts Redis before the test body, and the nodes are
 * built from its settings, so they have to be made after that.
 */
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>

#include "AllAtOnce.h"
#include "RedisProcess.h"
#include "ServerHarness.h"
#include "src/RedisScoreStore.h"

namespace tess::scores::testing {
namespace {

// The first test sends 400 reports from one address and expects 200 for all of them, so a rate
// limit must not step in.
ServerSettings Unlimited() {
    ServerSettings settings;
    settings.devicePerMinute = 0;
    settings.addressPerMinute = 0;
    return settings;
}

class RedisServer : public ::testing::Test {
protected:
    // curl's global setup comes before the test starts its clients, since it may not be safe once
    // other threads run. If Redis fails to start, the assertion makes GoogleTest skip the test
    // body but still call TearDown.
    void SetUp() override {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        ASSERT_TRUE(redis_.Start()) << redis_.error();
    }
    void TearDown() override { curl_global_cleanup(); }

    // A server with a store of its own, as on another machine.
    struct Node {
        // The log callback holds this, so a Node must stay where it was built; its mutex already
        // rules out copies. The store is declared before the server, which uses it, and so
        // outlives it.
        explicit Node(const RedisSettings& settings)
            : store(settings),
              server(
                  store, [this](const std::string& line) { Log(line); }, Unlimited()) {}
        void Log(const std::string& line) {
            // The servers answer concurrent requests, so log lines may arrive from several threads
            // at once.
            std::lock_guard lock(mutex);
            lines.push_back(line);
        }
        // Reads the port from the server, so it is of use only after Start: the tests ask for port
        // 0 and the system picks one.
        std::string Url(const Report& r) const {
            return "http://127.0.0.1:" + std::to_string(server.Port()) + kSubmitPath + "?" + Query(r);
        }
        RedisScoreStore store;
        ScoreServer server;
        std::mutex mutex;
        std::vector<std::string> lines;
    };

    RedisProcess redis_;
};

TEST_F(RedisServer, TwoServersOnOneRedisKeepOneBoard) {
    Node a(redis_.Settings());
    Node b(redis_.Settings());
    ASSERT_TRUE(a.server.Start("127.0.0.1", 0));
    ASSERT_TRUE(b.server.Start("127.0.0.1", 0));

    constexpr int kClients = 16;
    constexpr int kReports = 25;
    constexpr int kDevices = 12;
    // Scores from a small set, so that many reports tie and the tie rule is put to the test.
    auto scoreOf = [](int client, int round) { return ((client * 31 + round * 17) % 9) * 100; };
    // Client 1 in round 2 scores (31 + 34) % 9 * 100 = 200. Only nine scores are possible, so
    // among twelve devices at least two must share a best. A new entry starts at 0, which is also
    // the lowest score.
    std::map<std::string, int> expected;
    for (int c = 0; c < kClients; ++c) {
        for (int r = 0; r < kReports; ++r) {
            auto& best = expected["dev-" + std::to_string((c + r) % kDevices)];
            best = std::max(best, scoreOf(c, r));
        }
    }
    std::atomic<int> failed = 0;
    AllAtOnce(kClients, [&](int c) {
        for (int r = 0; r < kReports; ++r) {
            Report report;
            report.ime = "dev-" + std::to_string((c + r) % kDevices);
            report.score = std::to_string(scoreOf(c, r));
            report.playerName = report.ime;
            // An odd sum goes to server a and an even one to b. As 12 is even, odd-numbered
            // devices report through a and even-numbered ones through b: client 3 in round 10
            // sends dev-1 to a. Several clients still race on one device, as client 0 in round 5
            // and client 5 in round 0 do on dev-5.
            const auto reply = HttpGet(((c + r) % 2 ? a : b).Url(report));
            const auto body = nlohmann::json::parse(reply.body, nullptr, false);
            // The reply gives the device's best, which another client may already have raised, so
            // it is compared with "less than" and not for equality. A body that isn't JSON parses
            // to a discarded value, and a missing score reads as -1; both count as failures.
            if (reply.status != 200 || !body.is_object() || body.value("score", -1) < scoreOf(c, r))
                failed.fetch_add(1);
        }
    });
    EXPECT_EQ(failed.load(), 0);
    // Asked through server a, though the even-numbered devices reported through b.
    for (const auto& [ime, best] : expected) EXPECT_EQ(a.store.Best(ime, "GemTiles2DTarsel", "Normal"), best) << ime;

    // Both servers show the same strict order: by score, and among equals in the order Redis recorded
    // the scores being reached (an export lists them so).
    Report probe;
    // A score of 0 can't raise a best and the name stays the same, so the probe reads the board
    // without changing it.
    probe.ime = "dev-0";
    probe.score = "0";
    probe.playerName = "dev-0";
    probe.around = "20";
    const auto fromA = nlohmann::json::parse(HttpGet(a.Url(probe)).body);
    const auto fromB = nlohmann::json::parse(HttpGet(b.Url(probe)).body);
    EXPECT_EQ(fromA.at("pre_player"), fromB.at("pre_player"));
    ASSERT_EQ(fromA.at("pre_player").size(), static_cast<std::size_t>(kDevices));
    std::map<std::string, std::size_t> reached;
    ASSERT_TRUE(a.store
                    .Export([&](const BoardEntry& e) {
                        // Since C++17 the right side is evaluated first, so the size is taken
                        // before the new entry is added and the first device gets 0.
                        reached[e.ime] = reached.size();
                        return true;
                    })
                    .ok());
    const auto& rows = fromA.at("pre_player");
    for (std::size_t i = 1; i < kDevices; ++i) {
        EXPECT_GE(rows[i - 1]["score"], rows[i]["score"]);
        EXPECT_EQ(rows[i]["rank"], static_cast<int>(i) + 1);
        if (rows[i - 1]["score"] == rows[i]["score"]) {
            // Devices reported under their own ime as the player name, which is why a row's name
            // can be looked up here.
            EXPECT_LT(reached.at(rows[i - 1]["player_name"]), reached.at(rows[i]["player_name"])) << i;
        }
    }
    a.server.Stop();
    b.server.Stop();
}

TEST_F(RedisServer, RedisGoingAwayGives503AndTheServerRecoversByItself) {
    Node node(redis_.Settings());
    ASSERT_TRUE(node.server.Start("127.0.0.1", 0));
    const std::string health = "http://127.0.0.1:" + std::to_string(node.server.Port()) + "/healthz";
    Report report;
    report.score = "10";
    ASSERT_EQ(HttpGet(node.Url(report)).status, 200);

    redis_.Stop();
    // Asked three times, so that later requests are seen to fail in the same way as the first.
    for (int i = 0; i < 3; ++i) {
        const auto down = HttpGet(node.Url(report));
        EXPECT_EQ(down.status, 503);
        EXPECT_EQ(nlohmann::json::parse(down.body, nullptr, false), nlohmann::json({{"error", "storage unavailable"}}));
        EXPECT_NE(down.headers.find("Retry-After: 1\r\n"), std::string::npos);
    }
    EXPECT_EQ(HttpGet(health).status, 503);

    ASSERT_TRUE(redis_.Start()) << redis_.error();  // same port, empty (it saves nothing)
    // There is no retry here: the first request after the restart must already succeed, although
    // the server's earlier connections ended with the old Redis.
    EXPECT_EQ(HttpGet(health).status, 200);
    report.score = "20";
    const auto back = HttpGet(node.Url(report));
    EXPECT_EQ(back.status, 200);
    EXPECT_EQ(nlohmann::json::parse(back.body).at("score"), 20);
    // The server is stopped before lines is read, as the loop below doesn't take the mutex.
    node.server.Stop();
    bool logged = false;
    for (const auto& line : node.lines) logged = logged || line.rfind("error: storage: redis: ", 0) == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace tess::scores::testing
