/*
 * Builds the text of an access log line and a sink that prints to stderr; method and path come
 * from the client, so both are made printable before being joined.
 */
#include "RequestLog.h"

#include <cstdio>
#include <sstream>

namespace tess::scores {

namespace {

constexpr std::size_t kMaxLoggedChars = 200;

// Spaces are escaped too, which keeps the line at four space-separated fields: "/a b" becomes
// "/a\x20b". The limit counts bytes before escaping, so 200 escaped bytes give 800 characters.
std::string Printable(std::string_view text) {
    if (text.empty()) return "-";  // refused before its request line was read
    std::string out;
    for (char c : text.substr(0, kMaxLoggedChars)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x21 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (text.size() > kMaxLoggedChars) out += "...";
    return out;
}

}  // namespace

LogSink StderrLog() {
    return [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

std::string RequestLogLine(std::string_view method, std::string_view path, int status,
                           std::chrono::nanoseconds duration) {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.2fms", std::chrono::duration<double, std::milli>(duration).count());
    std::ostringstream line;
    line << Printable(method.substr(0, 16)) << ' ' << Printable(path) << ' ' << status << ' ' << ms;
    return line.str();
}

}  // namespace tess::scores
