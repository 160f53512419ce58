#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "RequestLog.h"
#include "ScoreStore.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tess::scores {

class WideBacklogServer;

inline constexpr const char* kSubmitPath = "/qv3/qv3inapp/public/get_send_score";
inline constexpr std::size_t kMaxTargetBytes = 4 * 1024;
inline constexpr std::size_t kMaxBodyBytes = 8 * 1024;

// The HTTP face of a ScoreStore. Serves from its own listening thread and httplib's worker pool.
// The store must outlive the server.
class ScoreServer {
 public:
  ScoreServer(ScoreStore& store, LogSink log);
  ScoreServer(const ScoreServer&) = delete;
  ScoreServer& operator=(const ScoreServer&) = delete;
  ~ScoreServer();

  // Binds host:port (port 0 picks a free one) and starts serving; false when binding fails.
  bool Start(const std::string& host, int port);
  // Stops accepting, finishes and joins. Safe to call twice.
  void Stop();
  // Blocks until the listening thread ends (after Stop, or when listening fails).
  void Wait();

  int Port() const { return port_; }

 private:
  void HandleSubmit(const httplib::Request& req, httplib::Response& res);
  void MarkStart();
  std::chrono::nanoseconds TakeElapsed();

  ScoreStore& store_;
  LogSink log_;
  std::unique_ptr<WideBacklogServer> http_;
  std::thread listener_;
  std::atomic<bool> listening_ = false;
  int port_ = -1;

  // httplib runs each request start to finish on one worker, so the start time is kept per thread.
  std::mutex startsMutex_;
  std::unordered_map<std::thread::id, std::chrono::steady_clock::time_point> starts_;
};

}  // namespace tess::scores
