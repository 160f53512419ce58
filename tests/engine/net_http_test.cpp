// The curl client against a real server on 127.0.0.1.
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/net/CurlHttpClient.h"

namespace tess {
namespace {

using namespace std::chrono_literals;

// The boundary is tested from both sides: /exact sends these 4096 bytes and must pass, /big sends
// one more and must be refused.
constexpr size_t kMaxBody = 4096;

// Runs a real server on its own thread while the test thread plays the game's main loop. The
// handlers run on server threads, so the flag they share with TearDown is guarded by the mutex.
class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        server.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_param_value("name"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        // Holds the answer back until TearDown sets the flag, or for 5 s at most, so a test that
        // gives up on the transfer does not leave this handler blocked for good.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex);
            released.wait_for(lock, 5s, [this] { return release; });
            res.set_content("late", "text/plain");
        });
        server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kMaxBody, 'e'), "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kMaxBody + 1, 'b'), "text/plain");
        });
        // No Content-Length: only counting in the write callback can stop it.
        server.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again with the bytes sent so far. Left alone it would end
            // after 263 chunks of 1000 bytes, the first offset past 64 * 4096 = 262144, so a
            // client that fails to stop still gets an end.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 64 * kMaxBody) {
                    sink.done();
                    return true;
                }
                std::string chunk(1000, 's');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Counts down by one redirect per request: /chain/3 goes through 2 and 1 to 0, which is
        // three redirects, and /chain/4 needs four.
        server.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int n = std::stoi(req.matches[1]);
            if (n == 0) {
                res.set_content("end of chain", "text/plain");
            } else {
                res.set_redirect("/chain/" + std::to_string(n - 1));
            }
        });
        server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // Binding comes before the thread starts, so the port is known here and Url() can use it.
        // Only listening, which blocks, moves to the thread.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits up to 500 * 2 ms = 1 s for the server to come up; a request sent earlier could
        // fail for a reason that has nothing to do with the client.
        for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(2ms);
        ASSERT_TRUE(server.is_running());
    }
    void TearDown() override {
        {
            // The flag changes under the mutex, so a handler that has just found it false cannot
            // miss the notification before it starts to wait.
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        released.notify_all();
        // The handlers are released before the stop and the join; otherwise a pending /slow could
        // hold up the end of the test for the rest of its 5 s. The join needs the stop first,
        // since listen_after_bind blocks until then.
        server.stop();
        // If SetUp failed before it started the thread, TearDown still runs, and joining an empty
        // thread object would throw.
        if (thread.joinable()) thread.join();
        Log::SetQuiet(false);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Runs frames until `count` callbacks came back (or 10 s passed); callbacks only run in here.
    std::vector<HttpResponse> Fetch(HttpClient& client, const std::vector<std::string>& urls) {
        // Sized up front and filled by index, so the results follow the order of the URLs
        // whichever transfer finishes first.
        std::vector<HttpResponse> got(urls.size());
        size_t done = 0;
        for (size_t i = 0; i < urls.size(); ++i)
            client.Get(urls[i], [&, i](const HttpResponse& r) {
                EXPECT_TRUE(delivering) << "callback outside DeliverCompleted";
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                got[i] = r;
                ++done;
            });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (done < urls.size() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
            // The flag is true only around this call, so a callback run from Get, or between two
            // frames, fails the check inside it.
            delivering = true;
            client.DeliverCompleted();
            delivering = false;
        }
        EXPECT_EQ(done, urls.size()) << "transfers did not finish";
        return got;
    }
    HttpResponse FetchOne(HttpClient& client, const std::string& url) { return Fetch(client, {url})[0]; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    bool delivering = false;
    // Taken when the fixture is constructed, on the thread that runs the test.
    std::thread::id mainThread = std::this_thread::get_id();
    // Copied into no client until a test builds one, so a test can tighten a value first. The last
    // number is what lets /chain/3 through and stops /chain/4.
    HttpLimits limits{2000, 5000, kMaxBody, 3};
};

TEST_F(HttpServerTest, OutcomesOfOneRequest) {
    CurlHttpClient client(limits);
    struct Case {
        const char* path;
        int status;
        std::string body;
        std::string errorPart;  // empty: success
    };
    // Refused redirects keep the status 302 of the last answer but no body. A 404 keeps its body
    // and still counts as an error. "rotocol" leaves out the first letter so that either case
    // matches.
    const Case cases[] = {
        {"/ok?name=Zo%C3%AB", 200, "hello Zoë", ""},
        {"/missing", 404, "no such thing", "HTTP 404"},
        {"/exact", 200, std::string(kMaxBody, 'e'), ""},
        {"/big", 0, "", "response too large"},
        {"/stream", 200, "", "response too large"},
        {"/chain/3", 200, "end of chain", ""},
        {"/chain/4", 302, "", "redirect"},
        {"/loop", 302, "", "redirect"},
        {"/to-file", 302, "", "rotocol"},
    };
    for (const auto& c : cases) {
        HttpResponse r = FetchOne(client, Url(c.path));
        if (c.errorPart.empty()) {
            EXPECT_TRUE(r.ok()) << c.path << ": " << r.error;
        } else {
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.path << ": \"" << r.error << "\"";
        }
        // The status of /big is not compared, so the 0 in its row is only a filler; its error and
        // its empty body are still checked.
        if (c.path != std::string("/big")) {
            EXPECT_EQ(r.status, c.status) << c.path;
        }
        EXPECT_EQ(r.body, c.body) << c.path;
    }
    // Delivered transfers are logged for the dumps, in order, once.
    auto log = client.TakeRequestLog();
    ASSERT_EQ(log.size(), std::size(cases));
    EXPECT_EQ(log[1], std::make_pair(Url("/missing"), 404));
    EXPECT_TRUE(client.TakeRequestLog().empty());
}

TEST_F(HttpServerTest, TotalTimeOutEndsASlowTransfer) {
    // Must be set before the client is built from the limits. 300 ms is far below the 5 s for
    // which /slow can hold its answer.
    limits.totalTimeoutMs = 300;
    CurlHttpClient client(limits);
    const auto start = std::chrono::steady_clock::now();
    HttpResponse r = FetchOne(client, Url("/slow"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("imed out"), std::string::npos) << r.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);  // well before the server would answer
}

TEST_F(HttpServerTest, RefusedConnectionAndForbiddenSchemes) {
    // A port that was just bound and closed has nobody listening.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one and getsockname writes it back into addr in
    // network byte order, which ntohs turns round for the URL.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    CurlHttpClient client(limits);
    auto got = Fetch(client, {closed, "file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"});
    for (const auto& r : got) {
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.body.empty());
    }
}

TEST_F(HttpServerTest, ManyTransfersEachCallbackOnceOnTheMainThread) {
    CurlHttpClient client(limits);
    std::vector<std::string> urls;
    // A different name in each URL shows up answers that were handed to the wrong callback.
    for (int i = 0; i < 20; ++i) urls.push_back(Url("/ok?name=" + std::to_string(i)));
    auto got = Fetch(client, urls);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(got[i].body, "hello " + std::to_string(i)) << got[i].error;
    EXPECT_EQ(client.TakeRequestLog().size(), 20u);
}

TEST_F(HttpServerTest, NothingIsDeliveredUntilAskedAndNothingAfterDestruction) {
    bool called = false;
    {
        // The inner scope destroys the client while the flag its callbacks refer to is still
        // alive, so a late callback would be seen by the last check.
        CurlHttpClient client(limits);
        client.Get(Url("/ok"), [&](const HttpResponse&) { called = true; });
        client.Get(Url("/slow"), [&](const HttpResponse&) { called = true; });
        // Give the fast one time to finish on the worker; it still waits for DeliverCompleted.
        std::this_thread::sleep_for(200ms);
        EXPECT_FALSE(called);
    }  // the slow transfer is abandoned here, the finished one never delivered
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tess
