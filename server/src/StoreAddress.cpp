/*
 * Turns the text of the --store option into either an SQLite path or a Redis host, port and
 * database number, and turns such an address back into text. Parsing stops at the first problem
 * and returns no address, only a message that quotes the input and gives the reason. Everything
 * works on the strings alone, so no file or server is touched here.
 */
#include "StoreAddress.h"

namespace tess::scores {

namespace {

// The five-digit cap keeps the sum at 99999 or less, so it cannot overflow before the check
// against `maximum`. Signs and spaces are refused, as is empty text.
std::optional<int> SmallNumber(std::string_view digits, int maximum) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > maximum) return std::nullopt;
    return value;
}

ParsedStoreAddress Refuse(std::string_view text, const char* why) {
    return {std::nullopt,
            "--store wants sqlite:PATH or redis://HOST:PORT[/DB], got '" + std::string(text) + "' (" + why + ")"};
}

}  // namespace

ParsedStoreAddress ParseStoreAddress(std::string_view text) {
    constexpr std::string_view kSqlite = "sqlite:";
    constexpr std::string_view kRedis = "redis://";
    if (text.substr(0, kSqlite.size()) == kSqlite) {
        const auto path = text.substr(kSqlite.size());
        if (path.empty()) return Refuse(text, "no path");
        return {SqliteAddress{std::string(path)}, {}};
    }
    if (text.substr(0, kRedis.size()) != kRedis) return Refuse(text, "unknown kind");
    auto rest = text.substr(kRedis.size());
    RedisAddress address;
    // The database is cut off first, so what remains is only host and port; a trailing slash with
    // no number is refused.
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        const auto database = SmallNumber(rest.substr(slash + 1), 65535);
        if (!database) return Refuse(text, "the database is a number");
        address.database = *database;
        rest = rest.substr(0, slash);
    }
    std::string_view host = rest;
    // Brackets keep an IPv6 host's colons apart from the port's: "[::1]:7000" gives host "::1" and
    // leaves ":7000".
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return Refuse(text, "unclosed '['");
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return Refuse(text, "text after ']'");
    } else if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        rest = rest.substr(colon);
    } else {
        rest = {};
    }
    // What is left starts with ':'; when nothing is left, the port keeps its default.
    if (!rest.empty()) {
        const auto port = SmallNumber(rest.substr(1), 65535);
        if (!port || *port == 0) return Refuse(text, "the port is 1 to 65535");
        address.port = *port;
    }
    if (host.empty()) return Refuse(text, "no host");
    if (host.find('@') != std::string_view::npos)
        return Refuse(text, "give a password in TESSAROO_SCORES_REDIS_PASSWORD");
    address.host = std::string(host);
    return {address, {}};
}

std::string Describe(const StoreAddress& address) {
    if (const auto* sqlite = std::get_if<SqliteAddress>(&address)) return "sqlite:" + sqlite->path;
    const auto& redis = std::get<RedisAddress>(address);
    // A host with a colon gets its brackets back, so the result can be parsed again.
    const bool v6 = redis.host.find(':') != std::string::npos;
    return "redis://" + (v6 ? "[" + redis.host + "]" : redis.host) + ":" + std::to_string(redis.port) + "/" +
           std::to_string(redis.database);
}

}  // namespace tess::scores
