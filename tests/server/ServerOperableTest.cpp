/*
 * Checks what an operator sees of a running score server over HTTP: its health, its metrics in
 * Prometheus text format and how it stops with a request in hand. The counting test uses the
 * fixture's server and store, while the other two also start a second server, over a store that
 * fails or one that holds submissions. In the stopping test two threads and the test body meet
 * through GatedStore: the client enters the store, the stop begins, the port closes, and then the
 * gate opens.
 */
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <thread>

#include "ServerHarness.h"

namespace tess::scores::testing {
namespace {

class ServerOperable : public ServerTest {
protected:
    // A scrape is itself a request the server counts, so a second call sees the first one under
    // path /metrics.
    std::string Metrics() {
        const auto reply = HttpGet(base_ + "/metrics");
        EXPECT_EQ(reply.status, 200);
        EXPECT_NE(reply.headers.find("Content-Type: text/plain; version=0.0.4"), std::string::npos) << reply.headers;
        return reply.body;
    }
};

TEST_F(ServerOperable, HealthSaysWhetherTheStoreAnswers) {
    const auto healthy = HttpGet(base_ + "/healthz");
    EXPECT_EQ(healthy.status, 200);
    EXPECT_EQ(nlohmann::json::parse(healthy.body), nlohmann::json({{"status", "ok"}}));

    FailingStore gone(StoreOutcome::Unavailable("redis: Connection refused"));
    std::vector<std::string> lines;
    ScoreServer server(gone, [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    const auto sick = HttpGet(base + "/healthz");
    EXPECT_EQ(sick.status, 503);
    EXPECT_NE(sick.headers.find("Retry-After: 1\r\n"), std::string::npos);
    EXPECT_TRUE(nlohmann::json::parse(sick.body).contains("error"));
    const auto submit = HttpGet(base + kSubmitPath + "?" + Query(Report{}));
    // An Unavailable outcome gives 503, while the Failed one in ServerStorageFailure gives 500.
    // The body is a fixed text and leaves out the store's own message about Redis.
    EXPECT_EQ(submit.status, 503);
    EXPECT_EQ(nlohmann::json::parse(submit.body), nlohmann::json({{"error", "storage unavailable"}}));
    const auto metrics = HttpGet(base + "/metrics");
    EXPECT_EQ(metrics.status, 200);
    EXPECT_NE(metrics.body.find("tessaroo_store_up 0\n"), std::string::npos);
    EXPECT_NE(metrics.body.find("tessaroo_store_errors_total 2\n"), std::string::npos) << metrics.body;
    server.Stop();
}

TEST_F(ServerOperable, MetricsCountRequestsLatencyAndDevicesPerBoard) {
    Report a;
    a.ime = "a";
    Report b = a;
    b.ime = "b";
    // The same device on a second board: id a counts once on each, so the default board has two
    // devices and this one has one.
    Report quoted = a;
    quoted.nameGame = "Say \"hi\"\\";
    EXPECT_EQ(Submit(a).status, 200);
    EXPECT_EQ(Submit(b).status, 200);
    EXPECT_EQ(Submit(quoted).status, 200);
    EXPECT_EQ(GetTarget(std::string(kSubmitPath) + "?ime=x").status, 400);
    EXPECT_EQ(GetTarget("/elsewhere").status, 404);
    EXPECT_EQ(HttpGet(base_ + "/healthz").status, 200);

    const std::string text = Metrics();
    // Three accepted reports and one with 400 make the 4 in the submit path's histogram. The
    // quoted name ends in a backslash, and label values need both quotes and backslashes escaped.
    // An unknown path is counted as other, not under its own name.
    for (const std::string expected : {
             "# TYPE tessaroo_requests_total counter\n",
             "tessaroo_requests_total{path=\"/qv3/qv3inapp/public/get_send_score\",status=\"200\"} 3\n",
             "tessaroo_requests_total{path=\"/qv3/qv3inapp/public/get_send_score\",status=\"400\"} 1\n",
             "tessaroo_requests_total{path=\"other\",status=\"404\"} 1\n",
             "tessaroo_requests_total{path=\"/healthz\",status=\"200\"} 1\n",
             "# TYPE tessaroo_request_duration_seconds histogram\n",
             "tessaroo_request_duration_seconds_bucket{path=\"/qv3/qv3inapp/public/get_send_score\",le=\"+Inf\"} 4\n",
             "tessaroo_request_duration_seconds_count{path=\"/qv3/qv3inapp/public/get_send_score\"} 4\n",
             "tessaroo_store_errors_total 0\n",
             "tessaroo_store_up 1\n",
             "tessaroo_boards 2\n",
             "tessaroo_board_devices{name_game=\"GemTiles2DTarsel\",mode_game=\"Normal\"} 2\n",
             "tessaroo_board_devices{name_game=\"Say \\\"hi\\\"\\\\\",mode_game=\"Normal\"} 1\n",
         }) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
    }
    // Buckets only grow towards +Inf.
    std::uint64_t last = 0;
    // Stays on one path's buckets, since another path would begin again at a low count. The value
    // starts two characters past the closing brace, and stoull stops at the line end.
    for (std::size_t at = text.find("_bucket{path=\"/qv3"); at != std::string::npos;
         at = text.find("_bucket{path=\"/qv3", at + 1)) {
        const auto value = std::stoull(text.substr(text.find("} ", at) + 2));
        EXPECT_GE(value, last);
        last = value;
    }
    // The scrape itself shows up in the next one.
    EXPECT_NE(Metrics().find("tessaroo_requests_total{path=\"/metrics\",status=\"200\"} 1\n"), std::string::npos);
}

// Holds submissions until opened, so that one can be in flight while the server stops.
class GatedStore final : public ScoreStore {
public:
    explicit GatedStore(ScoreStore& inner) : inner_(inner) {}
    SubmitResult Submit(const Submission& submission) override {
        {
            // The block ends before the inner call, so the mutex is not held while the real store
            // works.
            std::unique_lock lock(mutex_);
            ++entered_;
            // One condition variable serves both the waiting test and the held submissions, hence
            // notify_all.
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        }
        return inner_.Submit(submission);
    }
    void WaitForOneInside() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_ > 0; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::optional<std::int64_t> Best(const std::string& i, const std::string& g, const std::string& m) override {
        return inner_.Best(i, g, m);
    }
    StoreOutcome Ping() override { return inner_.Ping(); }
    BoardRows Top(const std::string& g, const std::string& m, std::int64_t n) override { return inner_.Top(g, m, n); }
    BoardList Boards() override { return inner_.Boards(); }
    RemoveResult Remove(const std::string& i) override { return inner_.Remove(i); }
    StoreOutcome Export(const EntrySink& sink) override { return inner_.Export(sink); }
    StoreOutcome Import(const EntrySource& source) override { return inner_.Import(source); }

private:
    ScoreStore& inner_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

TEST_F(ServerOperable, StoppingFinishesTheRequestsInHandButTakesNoNewOnes) {
    GatedStore gate(*store_);
    ScoreServer server(gate, [](const std::string&) {});
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    const int port = server.Port();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + kSubmitPath + "?" + Query(Report{});

    HttpReply inFlight;
    std::thread client([&] { inFlight = HttpGet(url); });
    // Stopping before the request has reached the store could turn it away instead of finishing
    // it.
    gate.WaitForOneInside();
    // Stop waits for the held submission, so calling it on this thread would block before Open is
    // reached.
    std::thread stopper([&] { server.Stop(); });

    // The listener goes while the submission is still held.
    bool refused = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!refused && std::chrono::steady_clock::now() < giveUp) {
        RawClient probe(port);
        refused = !probe.connected();
    }
    // An ASSERT would return with two threads still joinable, and destroying those ends the
    // program.
    EXPECT_TRUE(refused);

    gate.Open();
    client.join();
    stopper.join();
    EXPECT_EQ(inFlight.status, 200);
    EXPECT_NE(inFlight.headers.find("Connection: close"), std::string::npos) << inFlight.headers;
    // The default report scores 0; a report that was dropped would give no value at all.
    EXPECT_EQ(store_->Best("dev-1", "GemTiles2DTarsel", "Normal"), 0);
}

}  // namespace
}  // namespace tess::scores::testing
