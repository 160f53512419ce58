#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tess::scores {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::string dbPath = "./tessaroo-scores.db";
  bool help = false;
};

struct ParsedOptions {
  std::optional<ServerOptions> options;
  std::string error;
};

// Reads --listen HOST:PORT (an IPv6 host in brackets), --db PATH and --help.
ParsedOptions ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace tess::scores
