/*
 * Turns the text of a request target into a decoded path and a multimap of query parameters.
 * SplitTarget decodes the path but leaves the query as sent, because ParseQuery must find '&' and
 * '=' before it decodes each part. Both go through PercentDecode, and one broken escape makes the
 * whole result nullopt.
 */
#include "Url.h"

namespace tess::scores::http {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must exist: "%4" has size 2 and fails here, while "%41" passes and gives
            // 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += plusIsSpace && c == '+' ? ' ' : c;
        }
    }
    return out;
}

std::optional<Target> SplitTarget(std::string_view target) {
    const auto scheme = target.find("://");
    // A leading '/' rules out the absolute form, so a "://" later in the query changes nothing.
    if (!target.empty() && target.front() != '/' && scheme != std::string_view::npos) {
        const auto pathStart = target.find_first_of("/?", scheme + 3);
        target = pathStart == std::string_view::npos ? std::string_view("/") : target.substr(pathStart);
    }
    const auto mark = target.find('?');
    auto path = PercentDecode(target.substr(0, mark), false);
    if (!path) return std::nullopt;
    Target out;
    out.path = path->empty() || path->front() != '/' ? "/" + *path : std::move(*path);
    // A view into the caller's text, which must outlive the Target.
    if (mark != std::string_view::npos) out.query = target.substr(mark + 1);
    return out;
}

std::optional<QueryParams> ParseQuery(std::string_view query) {
    QueryParams params;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const auto pair = query.substr(0, amp);
        if (!pair.empty()) {
            // Only the first '=' splits, so "a=b=c" gives "a" the value "b=c".
            const auto equals = pair.find('=');
            auto key = PercentDecode(pair.substr(0, equals), true);
            auto value =
                PercentDecode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
            if (!key || !value) return std::nullopt;
            params.emplace(std::move(*key), std::move(*value));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return params;
}

}  // namespace tess::scores::http
