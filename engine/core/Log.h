#pragma once
// Plain log lines to stderr, with an optional capture the headless runner reads for its dumps.
#include <functional>
#include <string>
#include <vector>

namespace tess {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(const std::string& line) { Write(LogLevel::Info, line); }
    static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
    static void Error(const std::string& line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, const std::string& line);

    // Lines written since the last call, oldest first (the runner's "log" member).
    static std::vector<std::string> TakeCaptured();
    static void SetCapture(bool on);
    static void SetQuiet(bool quiet);  // stops echoing to stderr (tests)
};

}  // namespace tess
