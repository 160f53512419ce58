/*
 * Turns HTTP requests into score store calls and their results into replies. Handle splits the
 * target, lets Serve choose the action by route and method, then passes the status and time taken
 * to Finish, which counts and perhaps logs them. Requests that the HTTP layer turns away come
 * through Refused instead and end in the same Finish, so both kinds show up in the metrics. Start
 * has to succeed before any of this runs, and the destructor stops the HTTP server.
 */
#include "ScoreServer.h"

#include "ReplyJson.h"
#include "SubmissionParser.h"
#include "http/Url.h"

namespace tess::scores {

namespace {

http::Response Json(int status, std::string body) {
    http::Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

http::Response Error(int status, const std::string& message) { return Json(status, ErrorJson(message)); }

http::Response NotAllowed(const char* allow) {
    auto response = Error(405, "method not allowed");
    response.headers.emplace_back("Allow", allow);
    return response;
}

http::Response TryLater(int status, const std::string& message, int seconds) {
    auto response = Error(status, message);
    response.headers.emplace_back("Retry-After", std::to_string(seconds));
    return response;
}

// Matches whole paths exactly, so "/healthz/" is Other and ends as a 404.
Route RouteOf(std::string_view path) {
    if (path == kSubmitPath) return Route::Submit;
    if (path == kHealthPath) return Route::Health;
    if (path == kMetricsPath) return Route::Metrics;
    return Route::Other;
}

// Overwrites these two limits whatever the caller's settings hold; the rest of the config passes
// through unchanged.
http::ServerConfig WithLimits(http::ServerConfig config) {
    config.limits.maxTargetBytes = kMaxTargetBytes;
    config.limits.maxBodyBytes = kMaxBodyBytes;
    return config;
}

}  // namespace

// An empty `log` is replaced by the stderr sink, so log_ can be called without a check. Both
// limiters take their clock from the HTTP settings, and the callbacks capture `this`, so the HTTP
// server must not call them once this object is gone.
ScoreServer::ScoreServer(ScoreStore& store, LogSink log, ServerSettings settings)
    : store_(store),
      log_(log ? std::move(log) : StderrLog()),
      accessLog_(settings.accessLog),
      devices_(settings.devicePerMinute, settings.http.now),
      addresses_(settings.addressPerMinute, settings.http.now),
      http_(std::make_unique<http::HttpServer>(
          WithLimits(settings.http),
          [this](const http::Request& request, const std::string& peer) { return Handle(request, peer); },
          [this](const http::Refusal& refusal, std::string_view method, std::string_view target) {
              return Refused(refusal, method, target);
          })) {}

ScoreServer::~ScoreServer() { Stop(); }

bool ScoreServer::Start(const std::string& host, int port, std::string& error) {
    // port_ is set only after Listen succeeds, so a failed Start may be repeated with another
    // address. Stop leaves it set, so a stopped server refuses to start again.
    if (port_ > 0) {
        error = "already serving";
        return false;
    }
    if (!http_->Listen(host, port, error)) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + error;
        return false;
    }
    port_ = http_->Port();
    http_->Start();
    return true;
}

bool ScoreServer::Start(const std::string& host, int port) {
    std::string error;
    if (Start(host, port, error)) return true;
    log_("error: " + error);
    return false;
}

void ScoreServer::Stop() { http_->Stop(); }

http::Response ScoreServer::Handle(const http::Request& request, const std::string& peer) {
    const auto started = std::chrono::steady_clock::now();
    const auto target = http::SplitTarget(request.target);
    const auto route = target ? RouteOf(target->path) : Route::Other;
    auto response = target ? Serve(route, request.method, target->query, peer) : Error(400, "malformed request target");
    // Only the path is handed on, never the query. A target that could not be split is counted as
    // Other with an empty path, logged as "-".
    Finish(route, request.method, target ? std::string_view(target->path) : std::string_view(), response.status,
           std::chrono::steady_clock::now() - started);
    return response;
}

http::Response ScoreServer::Serve(Route route, const std::string& method, std::string_view query,
                                  const std::string& peer) {
    const bool reads = method == "GET" || method == "HEAD";
    switch (route) {
        case Route::Submit:
            // A submission changes the board, so HEAD (which must not) is refused with the rest.
            return method == "GET" ? Submit(query, peer) : NotAllowed("GET");
        case Route::Health: return reads ? Health() : NotAllowed("GET, HEAD");
        case Route::Metrics: {
            if (!reads) return NotAllowed("GET, HEAD");
            auto response = Json(200, metrics_.Render(store_.Boards()));
            response.contentType = "text/plain; version=0.0.4; charset=utf-8";
            return response;
        }
        case Route::Other: break;
    }
    return Error(404, "not found");
}

http::Response ScoreServer::Submit(std::string_view query, const std::string& peer) {
    // The address limit comes before parsing, so malformed queries are held to it as well; the
    // device limit has to wait until parsing yields the ime.
    if (const auto wait = addresses_.Take(peer)) return TryLater(429, "too many requests", *wait);
    auto parsed = ParseSubmissionQuery(query);
    if (!parsed.submission) return Error(400, parsed.error);
    if (const auto wait = devices_.Take(parsed.submission->ime)) return TryLater(429, "too many requests", *wait);
    const auto result = store_.Submit(*parsed.submission);
    if (!result.outcome.ok()) {
        log_("error: storage: " + result.outcome.error);
        metrics_.CountStoreError();
        // Unavailable may pass, so the client is told to retry after a second; other store
        // failures give a 500 with no such hint. The store's own error text goes only to the log.
        if (result.outcome.status == StoreStatus::Unavailable) return TryLater(503, "storage unavailable", 1);
        return Error(500, "storage unavailable");
    }
    return Json(200, BoardReplyJson(result));
}

http::Response ScoreServer::Health() {
    const auto outcome = store_.Ping();
    if (outcome.ok()) return Json(200, R"({"status":"ok"})");
    log_("error: health: " + outcome.error);
    metrics_.CountStoreError();
    return TryLater(503, "storage unavailable", 1);
}

// The target may be empty or malformed here, and then the route is Other. No handler ran, so the
// duration is recorded as zero; the reply asks for the connection to be closed.
http::Response ScoreServer::Refused(const http::Refusal& refusal, std::string_view method, std::string_view target) {
    const auto split = target.empty() ? std::nullopt : http::SplitTarget(target);
    Finish(split ? RouteOf(split->path) : Route::Other, method,
           split ? std::string_view(split->path) : std::string_view(), refusal.status, std::chrono::nanoseconds{0});
    auto response = refusal.status == 503 ? TryLater(503, refusal.reason, 1) : Error(refusal.status, refusal.reason);
    response.close = true;
    return response;
}

void ScoreServer::Finish(Route route, std::string_view method, std::string_view path, int status,
                         std::chrono::nanoseconds duration) {
    // Counted even when the access log is off.
    metrics_.CountRequest(route, status, duration);
    if (accessLog_) log_(RequestLogLine(method, path, status, duration));
}

}  // namespace tess::scores
