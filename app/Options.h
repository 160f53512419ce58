#pragma once
// The few desktop options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/model/Daily.h"
#include "Scripts/model/Mode.h"

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string script;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    std::optional<std::string>
        resourcesDir;                 // --resources DIR: the shipped data instead of the folder beside the program
    std::optional<model::Mode> mode;  // --mode: 8, 9, 10, 11 or classic, timed, big, bomb
    std::optional<model::DailyDate> daily;  // --daily [YYYY-MM-DD]; today (UTC) unless a day is given
    bool dailyDateGiven = false;
    std::optional<std::string> replay;      // --replay FILE: watch that replay
    std::optional<std::string> screenshot;  // capture the window after screenshotAfter seconds, then quit
    double screenshotAfter = 2.0;
    int windowWidth = 0, windowHeight = 0;  // --window WxH; 0 fits the display
    std::string error;                      // set when the command line is wrong
};

Options ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
// "tessaroo 1.2.3" and a newline.
std::string VersionText();
