#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tess::scores {

struct SqliteAddress {
    std::string path;
};

struct RedisAddress {
    std::string host;
    int port = 6379;
    int database = 0;
};

using StoreAddress = std::variant<SqliteAddress, RedisAddress>;

struct ParsedStoreAddress {
    std::optional<StoreAddress> address;
    std::string error;
};

// "sqlite:PATH" or "redis://HOST[:PORT][/DB]" (an IPv6 host in brackets).
ParsedStoreAddress ParseStoreAddress(std::string_view text);

// The address as the log shows it.
std::string Describe(const StoreAddress& address);

}  // namespace tess::scores
