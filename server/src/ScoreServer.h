#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Metrics.h"
#include "RateLimiter.h"
#include "RequestLog.h"
#include "Routes.h"
#include "ScoreStore.h"
#include "http/HttpServer.h"

namespace tess::scores {

inline constexpr std::size_t kMaxTargetBytes = 4 * 1024;
inline constexpr std::size_t kMaxBodyBytes = 8 * 1024;

struct ServerSettings {
    http::ServerConfig http;
    int devicePerMinute = 60;    // submissions per device; 0: no limit
    int addressPerMinute = 600;  // submissions per client address; 0: no limit
    bool accessLog = true;       // one line per request; errors are logged either way
};

// The HTTP face of a ScoreStore: the submit path, /healthz and /metrics. The store must outlive the
// server.
class ScoreServer {
public:
    ScoreServer(ScoreStore& store, LogSink log, ServerSettings settings = {});
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;
    ~ScoreServer();

    // Binds host:port (port 0 picks a free one) and starts serving; false with `error` when it cannot
    // listen there (a port in use included).
    bool Start(const std::string& host, int port, std::string& error);
    // The same, logging why it could not.
    bool Start(const std::string& host, int port);
    // Stops accepting, answers the requests in hand, closes and joins. Safe to call twice.
    void Stop();

    int Port() const { return port_; }

private:
    http::Response Handle(const http::Request& request, const std::string& peer);
    http::Response Refused(const http::Refusal& refusal, std::string_view method, std::string_view target);
    http::Response Serve(Route route, const std::string& method, std::string_view query, const std::string& peer);
    http::Response Submit(std::string_view query, const std::string& peer);
    http::Response Health();
    void Finish(Route route, std::string_view method, std::string_view path, int status,
                std::chrono::nanoseconds duration);

    ScoreStore& store_;
    LogSink log_;
    bool accessLog_;
    RateLimiter devices_;
    RateLimiter addresses_;
    Metrics metrics_;
    std::unique_ptr<http::HttpServer> http_;
    int port_ = -1;
};

}  // namespace tess::scores
