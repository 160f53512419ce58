/*
 * Writes each line to stderr and, when capture is on, into a buffer. One mutex guards the switches
 * and the buffer, so lines from different threads stay whole and in one order. Echo and capture
 * are independent: a quiet log can still capture.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace tess {
namespace {
// The log is the one process-wide sink: lines may come from the HTTP worker thread too.
struct LogState {
    std::mutex mutex;
    bool capture = false;
    bool quiet = false;
    std::vector<std::string> captured;
};
// Built on first use, so a log call made during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.quiet) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
    // With 100000 lines held, new ones are left out of the capture until TakeCaptured empties it.
    if (s.capture && s.captured.size() < 100000) s.captured.push_back(std::string(Prefix(level)) + line);
}

std::vector<std::string> Log::TakeCaptured() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::string> out;
    out.swap(s.captured);
    return out;
}

void Log::SetCapture(bool on) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Switching capture off keeps the lines already held.
    s.capture = on;
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quiet = quiet;
}

}  // namespace tess
