#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "HttpRequest.h"
#include "HttpResponse.h"

namespace tess::scores::http {

using Clock = std::chrono::steady_clock;
using Now = std::function<Clock::time_point()>;

struct ServerConfig {
    Limits limits;
    std::chrono::milliseconds headerTimeout{5000};  // from a request's first byte to its blank line
    std::chrono::milliseconds bodyTimeout{5000};    // from the blank line to the end of the body
    std::chrono::milliseconds idleTimeout{5000};    // a kept-alive connection waiting for its next request
    std::chrono::milliseconds writeTimeout{10000};  // for an answer to leave
    std::chrono::milliseconds drainTimeout{10000};  // on Stop, for requests being handled
    int workers = 16;
    std::size_t maxConnections = 4096;
    Now now;  // the deadlines' clock; the steady clock when empty
};

// HTTP/1.1 over TCP. A pool of workers waits on every connection at once; whichever gets a
// connection's event reads it, runs the handler and writes the answer, so a request never changes
// threads. Reads and writes never block: a slow or stalled client costs a socket and a small buffer
// until its deadline, never a worker.
class HttpServer {
public:
    // Runs on a worker, many at once.
    using Handler = std::function<Response(const Request& request, const std::string& peerAddress)>;
    // The answer to a request the server refuses by itself (malformed, too large, too slow); runs on a
    // worker, many at once. `method` and `target` are empty when the request line was not read.
    using RefusalHandler =
        std::function<Response(const Refusal& refusal, std::string_view method, std::string_view target)>;

    HttpServer(ServerConfig config, Handler handler, RefusalHandler refusals);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // Binds host:port (port 0 picks a free one) and listens. A port another socket listens on is an
    // error: false with `error` saying why.
    bool Listen(const std::string& host, int port, std::string& error);
    int Port() const;

    // Starts the workers; after Listen.
    void Start();
    // Stops accepting, lets the requests being handled finish and answer (up to the drain time-out),
    // then closes every connection and joins. Safe to call twice.
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tess::scores::http
