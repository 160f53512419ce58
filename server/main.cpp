// tessaroo-scores: the leaderboard server the game talks to.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "src/CommandLine.h"
#include "src/RequestLog.h"
#include "src/ScoreServer.h"
#include "src/SqliteScoreStore.h"

int main(int argc, char** argv) {
  using namespace tess::scores;

  const auto parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "tessaroo-scores: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    return 2;
  }
  const ServerOptions& options = *parsed.options;
  if (options.help) {
    std::printf("%s", UsageText().c_str());
    return 0;
  }

  // Block the stop signals before any thread starts so that only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::string error;
  auto store = SqliteScoreStore::Open(options.dbPath, SqliteScoreStore::kDefaultConnections, error);
  if (!store) {
    std::fprintf(stderr, "tessaroo-scores: %s\n", error.c_str());
    return 1;
  }

  ScoreServer server(*store, StderrLog());
  if (!server.Start(options.host, options.port)) return 1;
  std::fprintf(stderr, "tessaroo-scores: listening on %s:%d, database %s\n", options.host.c_str(), server.Port(),
               options.dbPath.c_str());

  int signal = 0;
  sigwait(&stopSignals, &signal);
  std::fprintf(stderr, "tessaroo-scores: stopping\n");
  server.Stop();
  return 0;
}
