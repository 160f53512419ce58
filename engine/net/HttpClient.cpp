/*
 * Holds what the HTTP clients share: a log of finished requests, filled through Record and emptied
 * by TakeRequestLog, and the encoding of query strings.
 */
#include "engine/net/HttpClient.h"

namespace tess {

std::vector<std::pair<std::string, int>> HttpClient::TakeRequestLog() {
    std::vector<std::pair<std::string, int>> out;
    out.swap(requestLog_);
    return out;
}

void HttpClient::Record(const std::string& url, int status) {
    // Bounded, in case nothing ever takes the log.
    if (requestLog_.size() >= 10000) requestLog_.erase(requestLog_.begin());
    requestLog_.emplace_back(url, status);
}

std::string PercentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        // Without the cast, bytes above 0x7F could be negative where char is signed and index
        // outside kHex. As an example, '/' is 0x2F and becomes "%2F".
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

// Pairs keep their order and repeated keys stay: {a,1},{b,x y} gives "a=1&b=x%20y". No leading '?'
// is added, and an empty list gives an empty string.
std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& kv) {
    std::string out;
    for (const auto& [key, value] : kv) {
        if (!out.empty()) out.push_back('&');
        out += PercentEncode(key);
        out.push_back('=');
        out += PercentEncode(value);
    }
    return out;
}

}  // namespace tess
