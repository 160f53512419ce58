#include "CommandLine.h"

namespace tess::scores {

namespace {

bool SplitListen(const std::string& value, ServerOptions& options) {
  const auto colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = value.substr(0, colon);
  const std::string port = value.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || port.empty() || port.size() > 5) return false;
  int number = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  if (number > 65535) return false;
  options.host = host;
  options.port = number;
  return true;
}

}  // namespace

ParsedOptions ParseCommandLine(const std::vector<std::string>& args) {
  ServerOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--listen" || arg == "--db") {
      if (i + 1 >= args.size()) return {std::nullopt, arg + " needs a value"};
      const std::string& value = args[++i];
      if (arg == "--db") {
        if (value.empty()) return {std::nullopt, "--db needs a path"};
        options.dbPath = value;
      } else if (!SplitListen(value, options)) {
        return {std::nullopt, "--listen wants HOST:PORT, got '" + value + "'"};
      }
    } else {
      return {std::nullopt, "unknown option '" + arg + "'"};
    }
  }
  return {options, {}};
}

std::string UsageText() {
  return "Usage: tessaroo-scores [--listen HOST:PORT] [--db PATH]\n"
         "  --listen HOST:PORT  address to serve on (default 127.0.0.1:8787; port 0 picks a free one)\n"
         "  --db PATH           SQLite database file, created if missing (default ./tessaroo-scores.db)\n"
         "  --help              show this text\n";
}

}  // namespace tess::scores
