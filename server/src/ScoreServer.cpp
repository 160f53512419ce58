#include "ScoreServer.h"

#include <httplib.h>

#include <exception>

#include "ReplyJson.h"
#include "SubmissionParser.h"
#include "WideBacklogServer.h"

namespace tess::scores {

namespace {

constexpr const char* kJson = "application/json";

void SendError(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(ErrorJson(message), kJson);
}

// A declared body length over the limit; an unparsable length counts as over.
bool BodyTooLarge(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return false;
  const std::string value = req.get_header_value("Content-Length");
  if (value.empty() || value.size() > 18) return true;
  std::size_t length = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return true;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  return length > kMaxBodyBytes;
}

const char* Reason(int status) {
  switch (status) {
    case 400: return "bad request";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 408: return "request timeout";
    case 413: return "request body too large";
    case 414: return "request target too long";
    case 431: return "request headers too large";
    case 500: return "internal error";
    default: return "error";
  }
}

}  // namespace

ScoreServer::ScoreServer(ScoreStore& store, LogSink log)
    : store_(store), log_(log ? std::move(log) : StderrLog()), http_(std::make_unique<WideBacklogServer>()) {
  http_->set_payload_max_length(kMaxBodyBytes);
  // Headers and body go out in separate writes; without this the second waits for a delayed ACK.
  http_->set_tcp_nodelay(true);
  http_->set_read_timeout(5, 0);
  http_->set_write_timeout(5, 0);

  http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    MarkStart();
    if (req.target.size() > kMaxTargetBytes) {
      SendError(res, 414, "request target too long");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (BodyTooLarge(req)) {
      SendError(res, 413, "request body too large");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  http_->Get(kSubmitPath, [this](const httplib::Request& req, httplib::Response& res) { HandleSubmit(req, res); });

  // Statuses httplib sets by itself (404, 413, 414, 400 for unreadable requests) get a JSON body too.
  http_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    res.set_content(ErrorJson(Reason(res.status)), kJson);
    return httplib::Server::HandlerResponse::Handled;
  }));

  http_->set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
    std::string what = "unknown";
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    log_("error: request failed: " + what);
    SendError(res, 500, "internal error");
  });

  http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    log_(RequestLogLine(req.method, req.path, res.status, TakeElapsed()));
  });
}

ScoreServer::~ScoreServer() { Stop(); }

bool ScoreServer::Start(const std::string& host, int port) {
  if (listener_.joinable()) return false;
  if (port == 0) {
    port_ = http_->bind_to_any_port(host);
  } else {
    port_ = http_->bind_to_port(host, port) ? port : -1;
  }
  if (port_ <= 0) {
    port_ = -1;
    log_("error: cannot listen on " + host + ":" + std::to_string(port));
    return false;
  }
  if (!http_->WidenBacklog()) log_("warning: could not widen the connection backlog");
  listening_ = true;
  listener_ = std::thread([this] {
    if (!http_->listen_after_bind()) log_("error: listening stopped unexpectedly");
    listening_ = false;
  });
  // Stop() only takes effect once the loop runs, so do not hand control back before that.
  while (!http_->is_running() && listening_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void ScoreServer::Stop() {
  http_->stop();
  Wait();
}

void ScoreServer::Wait() {
  if (listener_.joinable()) listener_.join();
}

void ScoreServer::HandleSubmit(const httplib::Request& req, httplib::Response& res) {
  auto parsed = ParseSubmission(req.params);
  if (!parsed.submission) {
    SendError(res, 400, parsed.error);
    return;
  }
  const auto result = store_.Submit(*parsed.submission);
  if (!result.ok) {
    log_("error: storage: " + result.error);
    SendError(res, 500, "storage unavailable");
    return;
  }
  res.status = 200;
  res.set_content(BoardReplyJson(result), kJson);
}

void ScoreServer::MarkStart() {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(startsMutex_);
  starts_[std::this_thread::get_id()] = now;
}

std::chrono::nanoseconds ScoreServer::TakeElapsed() {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(startsMutex_);
  const auto it = starts_.find(std::this_thread::get_id());
  if (it == starts_.end()) return std::chrono::nanoseconds{0};
  const auto elapsed = now - it->second;
  starts_.erase(it);
  return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed);
}

}  // namespace tess::scores
