#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "StoreAddress.h"

namespace tess::scores {

enum class Command { Serve, Export, Import, Remove, Top };

struct ServerOptions {
    Command command = Command::Serve;
    bool help = false;
    StoreAddress store = SqliteAddress{"./tessaroo-scores.db"};
    // serve
    std::string host = "127.0.0.1";
    int port = 8787;
    int workers = 16;
    int devicePerMinute = 60;
    int addressPerMinute = 600;
    std::size_t maxConnections = 4096;
    bool accessLog = true;
    // export (--output, empty for standard output) and import (the file to read)
    std::string file;
    // remove
    std::string ime;
    // top
    std::string nameGame;
    std::string modeGame;
    int count = 20;
};

struct ParsedOptions {
    std::optional<ServerOptions> options;
    std::string error;
};

// [serve] [--listen HOST:PORT] [--store S | --db PATH] [--workers N] [--device-limit N]
// [--address-limit N] [--max-connections N]; export|import|remove|top with their own options; --help.
ParsedOptions ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace tess::scores
