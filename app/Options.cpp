/*
 * Parses the command line into an Options value and supplies the usage and version texts.
 * ParseOptions reads the arguments from left to right, stops at the first mistake and leaves its
 * message in error; checks on combinations follow the loop. Nothing is printed here, so the caller
 * has to look at error before using the other fields.
 */
#include "app/Options.h"

#include <cstdlib>

namespace {
// Accepts digits alone, so an empty string, a sign or a blank is refused, which strtoull by itself
// would let pass. Nineteen digits at most keep the value in range: 9999999999999999999 is still
// below the 64-bit limit of 18446744073709551615. On failure out is unchanged.
bool ParseUnsigned(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 19) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return true;
}
}  // namespace

const char* UsageText() {
    return "usage: tessaroo [--mode MODE | --daily [YYYY-MM-DD] | --replay FILE] [--data-dir DIR] [--settings FILE]\n"
           "                [--resources DIR] [--window WxH] [--screenshot FILE.png [--screenshot-after SECONDS]]\n"
           "       tessaroo --headless --script FILE [--seed N] [--data-dir DIR] [--settings FILE] [--resources DIR]\n"
           "       tessaroo --version | --help\n"
           "MODE is 8 or classic (8x8), 10 or big (10x10), 9 or timed, 11 or bomb.\n";
}

std::string VersionText() { return std::string("tessaroo ") + TESS_VERSION + "\n"; }

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read it as an option. When none is left it sets error and returns false, and the
        // caller's break then ends the whole loop.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--resources") {
            if (!value(v)) break;
            o.resourcesDir = v;
        } else if (a == "--script") {
            if (!value(o.script)) break;
        } else if (a == "--seed") {
            if (!value(v)) break;
            uint64_t s = 0;
            if (!ParseUnsigned(v, s)) {
                o.error = "--seed takes a whole number";
                break;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(v)) break;
            o.dataDir = v;
        } else if (a == "--settings") {
            if (!value(v)) break;
            o.settingsFile = v;
        } else if (a == "--screenshot") {
            if (!value(v)) break;
            o.screenshot = v;
        } else if (a == "--screenshot-after") {
            if (!value(v)) break;
            char* end = nullptr;
            o.screenshotAfter = std::strtod(v.c_str(), &end);
            // An end still at the start means no number was read; anything but the terminator
            // there means trailing text, as in 5s. The range test is negated as a whole so that
            // nan, which strtod accepts, is refused too.
            if (end == v.c_str() || *end != '\0' || !(o.screenshotAfter >= 0 && o.screenshotAfter <= 3600)) {
                o.error = "--screenshot-after takes seconds from 0 to 3600";
                break;
            }
        } else if (a == "--window") {
            if (!value(v)) break;
            // Splits at the first x: 540x1170 gives 540 and 1170, while 540x1170x2 fails because
            // 1170x2 is not all digits. The upper limit of 8192 also keeps the casts to int in
            // range.
            const size_t x = v.find('x');
            uint64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) || !ParseUnsigned(v.substr(x + 1), h) ||
                w < 90 || h < 160 || w > 8192 || h > 8192) {
                o.error = "--window takes WIDTHxHEIGHT, for example 540x1170";
                break;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--replay") {
            if (!value(v)) break;
            o.replay = v;
        } else if (a == "--mode") {
            if (!value(v)) break;
            std::optional<model::Mode> mode = model::ModeFromWord(v);
            // Comparing whole strings first keeps text such as 8abc away from atoi, which would
            // read it as 8.
            if (!mode && (v == "8" || v == "9" || v == "10" || v == "11"))
                mode = model::ModeFromId(std::atoi(v.c_str()));
            if (!mode) {
                o.error = "--mode takes 8, 9, 10, 11, classic, timed, big or bomb";
                break;
            }
            o.mode = mode;
        } else if (a == "--daily") {
            // The day is optional: today's (UTC) without one; a past day is practice.
            o.daily = model::DailyDate{};
            // The next argument is taken as the day unless it begins with two dashes, so in
            // "--daily --seed 5" the seed option is left for the next round.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                const model::DateParse day = model::ParseDailyDate(args[++i]);
                if (!day.date) {
                    o.error = "--daily takes a day as YYYY-MM-DD: " + day.reason;
                    break;
                }
                o.daily = *day.date;
                o.dailyDateGiven = true;
            }
        } else {
            o.error = "unknown option: " + a;
            break;
        }
    }
    // Checked after the loop so that the order of the options does not matter.
    if (o.error.empty() && o.mode && o.daily) o.error = "--mode and --daily cannot go together";
    if (o.error.empty() && o.replay && (o.mode || o.daily)) o.error = "--replay goes with neither --mode nor --daily";
    // Help and version are exempt because main answers them before it would start the runner.
    if (o.error.empty() && o.headless && o.script.empty() && !o.help && !o.version)
        o.error = "--headless needs --script FILE";
    return o;
}
