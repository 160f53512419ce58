#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "ServerHarness.h"

namespace tess::scores::testing {
namespace {

using namespace std::chrono_literals;

class ServerHardening : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        before_ = DatabaseDump();
    }

    std::string SubmitTarget(const std::string& ime = "dev-1", const std::string& score = "5") const {
        Report r;
        r.ime = ime;
        r.score = score;
        return std::string(kSubmitPath) + "?" + Query(r);
    }

    std::string Get(const std::string& target, const std::string& headers = "") const {
        return "GET " + target + " HTTP/1.1\r\nHost: test\r\n" + headers + "\r\n";
    }

    // Sends `bytes` on a fresh connection and reads one response.
    RawResponse Exchange(const std::string& bytes) {
        RawClient client(server_->Port());
        EXPECT_TRUE(client.connected());
        client.Send(bytes);
        return client.Read();
    }

    std::string before_;
};

struct Malformed {
    const char* what;
    std::string bytes;
    int status;
    bool closes = true;  // refusals of the framing close; a well-framed bad request keeps the connection
};

// Each of these is refused with the status given, gets a JSON error, closes the connection and stores
// nothing.
TEST_F(ServerHardening, RefusesMalformedAndOversizedRequests) {
    const std::string target = SubmitTarget();
    const std::string head = "GET " + target + " HTTP/1.1\r\nHost: test\r\n";
    const std::string bigChunked = [] {
        std::string body;
        for (int i = 0; i < 16; ++i) body += "400\r\n" + std::string(1024, 'b') + "\r\n";
        return body + "0\r\n\r\n";
    }();
    const std::vector<Malformed> cases = {
        {"a header line without a colon", head + "NoColonHere\r\n\r\n", 400},
        {"a space before the colon", head + "X-A : b\r\n\r\n", 400},
        {"a folded header line", head + "X-A: b\r\n c\r\n\r\n", 400},
        {"two different Content-Length headers", head + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", 400},
        {"a Content-Length that is not a number", head + "Content-Length: 3x\r\n\r\nabc", 400},
        {"Content-Length beside chunked", head + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         400},
        {"a transfer coding the server does not know", head + "Transfer-Encoding: gzip\r\n\r\n", 501},
        {"a 16 KiB chunked body", head + "Transfer-Encoding: chunked\r\n\r\n" + bigChunked, 413},
        {"a malformed chunk size", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"a chunk without its CRLF", head + "Transfer-Encoding: chunked\r\n\r\n3\r\nabcX\r\n", 400},
        {"a body declared over 8 KiB", head + "Content-Length: 8193\r\n\r\n", 413},
        {"a header block over 8 KiB", head + "X-Pad: " + std::string(8 * 1024, 'p') + "\r\n\r\n", 431},
        {"more than 100 header lines",
         head +
             [] {
                 std::string h;
                 for (int i = 0; i < 101; ++i) h += "X-" + std::to_string(i) + ": v\r\n";
                 return h;
             }() +
             "\r\n",
         431},
        {"no Host on HTTP/1.1", "GET " + target + " HTTP/1.1\r\n\r\n", 400},
        {"two Host headers", head + "Host: other\r\n\r\n", 400},
        {"a control character in a header",
         head + "X-A: a\x01"
                "b\r\n\r\n",
         400},
        {"a bare line feed", "GET " + target + " HTTP/1.1\nHost: test\n\n", 400},
        {"HTTP/2.0 as text", "GET " + target + " HTTP/2.0\r\nHost: test\r\n\r\n", 505},
        {"a request line that is not one", "GARBAGE\r\n\r\n", 400},
        {"a target that is not a path", "GET qv3 HTTP/1.1\r\nHost: test\r\n\r\n", 400},
        {"a broken escape in the path", "GET /qv3%zz HTTP/1.1\r\nHost: test\r\n\r\n", 400, false},
        {"a broken escape in the query", "GET " + std::string(kSubmitPath) + "?ime=%4 HTTP/1.1\r\nHost: test\r\n\r\n",
         400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto response = Exchange(c.bytes);
        EXPECT_EQ(response.status, c.status) << response.head;
        const auto body = nlohmann::json::parse(response.body, nullptr, false);
        EXPECT_TRUE(body.is_object() && body.contains("error")) << response.body;
        EXPECT_EQ(response.closed, c.closes);
        EXPECT_EQ(DatabaseDump(), before_);
    }
}

TEST_F(ServerHardening, ServesRequestsRightAtTheLimits) {
    const std::string target = SubmitTarget("dev-1", "7");
    // Field lines of exactly 8 KiB (each with its CRLF), then the blank line.
    const std::string host = "Host: test\r\n";
    const std::string padPrefix = "X-Pad: ";
    const std::string pad = padPrefix + std::string(8 * 1024 - host.size() - padPrefix.size() - 2, 'p') + "\r\n";
    EXPECT_EQ(Exchange("GET " + target + " HTTP/1.1\r\n" + host + pad + "\r\n").status, 200);

    // A chunked body of exactly 8 KiB, with extensions and a trailer, is read and set aside.
    std::string chunked = "Transfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 8; ++i) chunked += "400;ext=1\r\n" + std::string(1024, 'b') + "\r\n";
    chunked += "0\r\nX-Trailer: t\r\n\r\n";
    EXPECT_EQ(Exchange(Get(SubmitTarget("dev-2", "8"), "").substr(0, Get(SubmitTarget("dev-2", "8")).size() - 2) +
                       chunked)
                  .status,
              200);
    // The same length twice, and an absolute target.
    EXPECT_EQ(Exchange(Get(SubmitTarget("dev-3", "9"), "Content-Length: 2\r\nContent-Length: 2\r\n") + "ab").status,
              200);
    EXPECT_EQ(Exchange("GET http://test" + SubmitTarget("dev-4", "10") + " HTTP/1.1\r\nHost: test\r\n\r\n").status,
              200);
    EXPECT_EQ(store_->Best("dev-2", "GemTiles2DTarsel", "Normal"), 8);
    EXPECT_EQ(store_->Best("dev-4", "GemTiles2DTarsel", "Normal"), 10);
}

TEST_F(ServerHardening, AHugeHeaderBlockIsCutOffEarly) {
    // Seen before: 512 MiB of short header lines answered 200 after about 1 GB of memory. Now the
    // server answers 431 once past 8 KiB and stops reading soon after; the client cannot even send it all.
    RawClient client(server_->Port());
    ASSERT_TRUE(client.Send("GET " + SubmitTarget() + " HTTP/1.1\r\nHost: test\r\n"));
    const std::string lines = [] {
        std::string block;
        for (int i = 0; i < 4096; ++i) block += "X-A: b\r\n";
        return block;  // 32 KiB
    }();
    bool refusedToTakeMore = false;
    for (int i = 0; i < 16 * 1024 && !refusedToTakeMore; ++i) refusedToTakeMore = !client.Send(lines);  // up to 512 MiB
    EXPECT_TRUE(refusedToTakeMore);
    const auto response = client.Read();
    EXPECT_EQ(response.status, 431);
    EXPECT_EQ(DatabaseDump(), before_);
}

TEST_F(ServerHardening, OnlyGetStoresAndOtherMethodsGet405WithAllow) {
    const std::string url = base_ + SubmitTarget();
    for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "HEAD"}) {
        SCOPED_TRACE(method);
        const auto reply = HttpRequest(method, url, std::string(method) == "HEAD" ? "" : "x");
        EXPECT_EQ(reply.status, 405);
        EXPECT_NE(reply.headers.find("Allow: GET\r\n"), std::string::npos) << reply.headers;
        EXPECT_EQ(DatabaseDump(), before_);
    }
    const auto head = HttpRequest("HEAD", url);
    EXPECT_TRUE(head.body.empty());
    // The operator paths also answer HEAD, and say so.
    EXPECT_EQ(HttpRequest("HEAD", base_ + "/healthz").status, 200);
    const auto post = HttpRequest("POST", base_ + "/metrics", "x");
    EXPECT_EQ(post.status, 405);
    EXPECT_NE(post.headers.find("Allow: GET, HEAD\r\n"), std::string::npos) << post.headers;
    EXPECT_EQ(HttpGet(url).status, 200);
    EXPECT_NE(DatabaseDump(), before_);
}

TEST_F(ServerHardening, KeepsConnectionsAliveAndAnswersPipelinedRequestsInOrder) {
    RawClient client(server_->Port());
    ASSERT_TRUE(client.Send(Get(SubmitTarget("dev-1", "10"))));
    const auto first = client.Read();
    EXPECT_EQ(first.status, 200);
    EXPECT_FALSE(first.closed);
    ASSERT_TRUE(client.Send(Get(SubmitTarget("dev-2", "20")) + Get("/nowhere") + Get(SubmitTarget("dev-3", "30"))));
    EXPECT_EQ(client.Read().status, 200);
    EXPECT_EQ(client.Read().status, 404);
    const auto third = nlohmann::json::parse(client.Read().body);
    EXPECT_EQ(third.at("current_position"), 1);
    EXPECT_EQ(third.at("pre_player").size(), 3u);

    ASSERT_TRUE(client.Send(Get("/healthz", "Connection: close\r\n")));
    const auto last = client.Read();
    EXPECT_EQ(last.status, 200);
    EXPECT_TRUE(last.closed);
    // HTTP/1.0 closes unless asked to keep alive.
    const auto old = Exchange("GET /healthz HTTP/1.0\r\n\r\n");
    EXPECT_EQ(old.status, 200);
    EXPECT_TRUE(old.closed);
}

TEST_F(ServerHardening, StalledClientsDoNotHoldUpOthers) {
    // Seen before: 40 clients that sent half a request made a normal submit wait 9.7 s.
    std::vector<std::unique_ptr<RawClient>> stalled;
    for (int i = 0; i < 40; ++i) {
        stalled.push_back(std::make_unique<RawClient>(server_->Port()));
        ASSERT_TRUE(stalled.back()->Send(
            i % 2 ? "GET " + SubmitTarget("stall-" + std::to_string(i)) + " HTTP/1.1\r\nHo"
                  : Get(SubmitTarget("stall-" + std::to_string(i)), "Content-Length: 10\r\n") + "abc"));
    }
    Report r;
    r.ime = "normal";
    r.score = "42";
    EXPECT_EQ(Submit(r).status, 200);
    // They were all still waiting, not dropped to make room: each can finish and be served.
    for (std::size_t i = 0; i < stalled.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(stalled[i]->AnythingWaiting());
        ASSERT_TRUE(stalled[i]->Send(i % 2 ? "st: test\r\n\r\n" : "defghij"));
        EXPECT_EQ(stalled[i]->Read().status, 200);
    }
}

TEST_F(ServerHardening, SlowRequestsAndIdleConnectionsRunOutOfTime) {
    RawClient slowHead(server_->Port());
    ASSERT_TRUE(slowHead.Send("GET " + SubmitTarget("slow-1") + " HTTP/1.1\r\nHo"));
    RawClient slowBody(server_->Port());
    ASSERT_TRUE(slowBody.Send(Get(SubmitTarget("slow-2"), "Content-Length: 10\r\n") + "abc"));
    RawClient idle(server_->Port());
    ASSERT_TRUE(idle.Send(Get("/healthz")));
    ASSERT_EQ(idle.Read().status, 200);
    // The server starts the idle wait as it finishes writing; once it has answered someone else, it has.
    ASSERT_EQ(HttpGet(base_ + "/healthz").status, 200);

    // Just short of five seconds nobody is cut off (a request on another connection makes sure the
    // server has looked at the clock since).
    clock_.Advance(4900ms);
    EXPECT_EQ(HttpGet(base_ + "/healthz").status, 200);
    EXPECT_FALSE(slowHead.AnythingWaiting());
    EXPECT_FALSE(slowBody.AnythingWaiting());
    EXPECT_FALSE(idle.AnythingWaiting());

    clock_.Advance(200ms);
    const auto head = slowHead.Read();
    EXPECT_EQ(head.status, 408);
    EXPECT_TRUE(head.closed);
    const auto body = slowBody.Read();
    EXPECT_EQ(body.status, 408);
    EXPECT_TRUE(body.closed);
    EXPECT_TRUE(idle.ClosedByServer());
    EXPECT_EQ(DatabaseDump(), before_);
}

TEST_F(ServerHardening, ASecondServerOnATakenPortIsRefused) {
    // Seen before: a second server on the same port also listened and the submissions split.
    ScoreServer second(*store_, [](const std::string&) {});
    std::string error;
    EXPECT_FALSE(second.Start("127.0.0.1", server_->Port(), error));
    EXPECT_NE(error.find("cannot listen on 127.0.0.1:" + std::to_string(server_->Port())), std::string::npos) << error;
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_EQ(Submit(Report{}).status, 200);
}

class RateLimitedServer : public ServerTest {
protected:
    ServerSettings Settings() override {
        auto settings = ServerTest::Settings();
        settings.devicePerMinute = 3;
        settings.addressPerMinute = 5;
        settings.http.now = [this] { return clock_.Now(); };
        return settings;
    }
    long SubmitAs(const std::string& ime) {
        Report r;
        r.ime = ime;
        return Submit(r).status;
    }
};

TEST_F(RateLimitedServer, AnswersTooManyRequestsPerDeviceAndPerAddress) {
    EXPECT_EQ(SubmitAs("a"), 200);
    EXPECT_EQ(SubmitAs("a"), 200);
    EXPECT_EQ(SubmitAs("a"), 200);
    Report r;
    r.ime = "a";
    const auto limited = Submit(r);
    EXPECT_EQ(limited.status, 429);
    EXPECT_NE(limited.headers.find("Retry-After: 20\r\n"), std::string::npos) << limited.headers;
    EXPECT_EQ(SubmitAs("b"), 200);                       // the fifth from this address
    EXPECT_EQ(SubmitAs("c"), 429);                       // the sixth
    EXPECT_EQ(HttpGet(base_ + "/healthz").status, 200);  // only submissions count

    // A device's allowance comes back at three a minute: one every twenty seconds.
    clock_.Advance(std::chrono::seconds(20));
    EXPECT_EQ(SubmitAs("a"), 200);
    EXPECT_EQ(SubmitAs("a"), 429);
}

TEST(RateLimiter, RefillsSteadilyUpToItsBurstAndForgetsQuietKeys) {
    ManualClock clock;
    RateLimiter limiter(60, [&] { return clock.Now(); });
    for (int i = 0; i < 60; ++i) ASSERT_EQ(limiter.Take("k"), std::nullopt) << i;
    EXPECT_EQ(limiter.Take("k"), 1);
    clock.Advance(std::chrono::milliseconds(2500));  // two and a half back
    EXPECT_EQ(limiter.Take("k"), std::nullopt);
    EXPECT_EQ(limiter.Take("k"), std::nullopt);
    EXPECT_EQ(limiter.Take("k"), 1);
    EXPECT_EQ(limiter.Take("other"), std::nullopt);
    clock.Advance(std::chrono::hours(1));  // never more than the burst
    for (int i = 0; i < 60; ++i) ASSERT_EQ(limiter.Take("k"), std::nullopt) << i;
    EXPECT_EQ(limiter.Take("k"), 1);
    // Thousands of keys seen once are forgotten a minute later, and limited afresh.
    for (int i = 0; i < 5000; ++i) limiter.Take("key-" + std::to_string(i));
    clock.Advance(std::chrono::minutes(1));
    for (int i = 0; i < 5000; ++i) limiter.Take("new-" + std::to_string(i));
    EXPECT_EQ(RateLimiter(0).Take("anything"), std::nullopt);
}

}  // namespace
}  // namespace tess::scores::testing
