#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace tess::scores {

using LogSink = std::function<void(const std::string& line)>;

// Writes each line to stderr.
LogSink StderrLog();

// "GET /path 200 0.42ms": the query (which carries the device id) is never part of it, and the
// path is cut short and stripped of anything that could forge a log line.
std::string RequestLogLine(std::string_view method, std::string_view path, int status,
                           std::chrono::nanoseconds duration);

}  // namespace tess::scores
