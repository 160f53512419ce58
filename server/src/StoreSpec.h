#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tess::scores {

struct SqliteSpec {
    std::string path;
};

struct RedisSpec {
    std::string host;
    int port = 6379;
    int database = 0;
};

using StoreSpec = std::variant<SqliteSpec, RedisSpec>;

struct ParsedStoreSpec {
    std::optional<StoreSpec> spec;
    std::string error;
};

// "sqlite:PATH" or "redis://HOST[:PORT][/DB]" (an IPv6 host in brackets).
ParsedStoreSpec ParseStoreSpec(std::string_view text);

// The spec as the log shows it.
std::string Describe(const StoreSpec& spec);

}  // namespace tess::scores
