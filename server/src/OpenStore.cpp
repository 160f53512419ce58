/*
 * Turns an address into a ScoreStore, SQLite or Redis by the alternative the variant holds. The
 * SQLite branch hands on the error of Open; the Redis branch sets none, because its lanes connect
 * only on their first exchange.
 */
#include "OpenStore.h"

#include <filesystem>

#include "RedisScoreStore.h"
#include "SqliteScoreStore.h"

namespace tess::scores {

std::unique_ptr<ScoreStore> OpenStore(const StoreAddress& address, OpenMode mode, const std::string& redisPassword,
                                      std::string& error) {
    if (const auto* sqlite = std::get_if<SqliteAddress>(&address)) {
        std::error_code ignored;
        // A check that fails also counts as missing, since this overload then returns false
        // instead of throwing.
        if (mode == OpenMode::MustExist && !std::filesystem::exists(sqlite->path, ignored)) {
            error = "no database at " + sqlite->path;
            return nullptr;
        }
        return SqliteScoreStore::Open(sqlite->path, SqliteScoreStore::kDefaultConnections, error);
    }
    const auto& redis = std::get<RedisAddress>(address);
    RedisSettings settings;
    settings.host = redis.host;
    settings.port = redis.port;
    settings.database = redis.database;
    settings.password = redisPassword;
    return std::make_unique<RedisScoreStore>(settings);
}

}  // namespace tess::scores
