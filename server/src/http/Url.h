#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tess::scores::http {

// Decoded query parameters; a key may repeat.
using QueryParams = std::multimap<std::string, std::string>;

struct Target {
    std::string path;        // percent-decoded
    std::string_view query;  // as sent, without the '?'
};

// Splits a request target (origin form "/p?q" or absolute form "http://host/p?q") into its decoded path
// and its query. nullopt when the path holds a broken escape.
std::optional<Target> SplitTarget(std::string_view target);

// "a=1&b=x+y%21": pairs split on '&', '+' read as a space, %XX decoded; a key without '=' has an empty
// value. nullopt when an escape is broken.
std::optional<QueryParams> ParseQuery(std::string_view query);

// %XX decoded, and '+' as a space when `plusIsSpace`; nullopt on a broken escape.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace);

}  // namespace tess::scores::http
