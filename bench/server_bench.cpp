// Loopback throughput and latency of tessaroo-scores, and the database size at 100,000 devices.
// Usage: server_bench [--seconds N]
#include <curl/curl.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "src/ScoreServer.h"
#include "src/SqliteScoreStore.h"

using namespace tess::scores;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kClientThreads = 8;

struct Figures {
  long requests = 0;
  long failures = 0;
  double seconds = 0;
  double p50Ms = 0;
  double p99Ms = 0;
};

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// Eight clients, each on a kept-alive connection, reporting random scores for `devices` devices.
Figures Drive(int port, int devices, double seconds) {
  std::atomic<bool> stop = false;
  std::vector<std::vector<double>> latencies(kClientThreads);
  std::vector<long> failures(kClientThreads, 0);
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  for (int t = 0; t < kClientThreads; ++t) {
    threads.emplace_back([&, t] {
      CURL* curl = curl_easy_init();
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
      std::mt19937 random(static_cast<unsigned>(t * 7919 + 1));
      char url[512];
      while (!stop.load(std::memory_order_relaxed)) {
        const int device = static_cast<int>(random() % static_cast<unsigned>(devices));
        const int score = static_cast<int>(random() % 200000);
        std::snprintf(url, sizeof url,
                      "http://127.0.0.1:%d%s?ime=bench-%d&name_game=GemTiles2DTarsel&mode_game=Normal&score=%d"
                      "&player_name=Player%%20%d&avt=0&around=4",
                      port, kSubmitPath, device, score, device);
        curl_easy_setopt(curl, CURLOPT_URL, url);
        const auto begin = Clock::now();
        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        latencies[t].push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        if (code != CURLE_OK || status != 200) ++failures[t];
      }
      curl_easy_cleanup(curl);
    });
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (auto& t : threads) t.join();

  Figures f;
  f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (int t = 0; t < kClientThreads; ++t) {
    all.insert(all.end(), latencies[t].begin(), latencies[t].end());
    f.failures += failures[t];
  }
  f.requests = static_cast<long>(all.size());
  if (!all.empty()) {
    std::sort(all.begin(), all.end());
    f.p50Ms = all[all.size() / 2];
    f.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  }
  return f;
}

void Print(const char* label, const Figures& f) {
  std::printf("%-44s %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  (%ld requests, %ld failed)\n", label,
              static_cast<double>(f.requests) / f.seconds, f.p50Ms, f.p99Ms, f.requests, f.failures);
}

std::uintmax_t FileSize(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3.0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(0.5, std::atof(argv[i + 1]));
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const auto dir = std::filesystem::temp_directory_path() / ("tess-scores-bench-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(dir);
  const auto quiet = [](const std::string&) {};

  std::printf("%d client threads, %.1f s per run, loopback\n", kClientThreads, seconds);

  // Which is better for concurrent submits: one connection behind a lock, or a pool?
  for (int connections : {1, 4, 8}) {
    const auto db = dir / ("pool" + std::to_string(connections) + ".db");
    std::string error;
    auto store = SqliteScoreStore::Open(db.string(), connections, error);
    if (!store) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    ScoreServer server(*store, quiet);
    if (!server.Start("127.0.0.1", 0)) return 1;
    char label[64];
    std::snprintf(label, sizeof label, "1,000 devices, %d SQLite connection%s", connections, connections == 1 ? "" : "s");
    Print(label, Drive(server.Port(), 1000, seconds));
  }

  // Size at 100,000 devices, filled through the store, then the same load on that board.
  const auto db = dir / "big.db";
  std::string error;
  auto store = SqliteScoreStore::Open(db.string(), SqliteScoreStore::kDefaultConnections, error);
  if (!store) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Rising scores keep each new device at the top, so the fill itself stays cheap.
  std::mt19937 random(42);
  std::vector<std::int64_t> scores(100000);
  for (auto& score : scores) score = static_cast<std::int64_t>(random() % 200000);
  std::sort(scores.begin(), scores.end());
  const auto fillStart = Clock::now();
  for (int i = 0; i < 100000; ++i) {
    Submission s;
    s.ime = "bench-" + std::to_string(i);
    s.nameGame = "GemTiles2DTarsel";
    s.modeGame = "Normal";
    s.score = scores[static_cast<std::size_t>(i)];
    s.playerName = "Player " + std::to_string(i);
    if (!store->Submit(s).outcome.ok()) {
      std::fprintf(stderr, "fill failed at %d\n", i);
      return 1;
    }
  }
  const double fillSeconds = std::chrono::duration<double>(Clock::now() - fillStart).count();
  {
    sqlite3* handle = nullptr;
    if (sqlite3_open(db.string().c_str(), &handle) == SQLITE_OK) {
      sqlite3_exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    sqlite3_close(handle);
  }
  std::printf("100,000 devices filled in %.1f s; database %.2f MB (+ WAL %.2f MB)\n", fillSeconds,
              static_cast<double>(FileSize(db)) / 1e6, static_cast<double>(FileSize(db.string() + "-wal")) / 1e6);
  {
    ScoreServer server(*store, quiet);
    if (!server.Start("127.0.0.1", 0)) return 1;
    Print("100,000 devices, 8 SQLite connections", Drive(server.Port(), 100000, seconds));
  }

  store.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  curl_global_cleanup();
  return 0;
}
