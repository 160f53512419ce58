#pragma once

#include <memory>
#include <string>

#include "ScoreStore.h"
#include "StoreAddress.h"

namespace tess::scores {

enum class OpenMode { CreateIfMissing, MustExist };

// The store an address names. A SQLite file is created when missing only with CreateIfMissing; a Redis store
// opens without connecting (the first call connects). nullptr and `error` set on failure.
std::unique_ptr<ScoreStore> OpenStore(const StoreAddress& address, OpenMode mode, const std::string& redisPassword,
                                      std::string& error);

}  // namespace tess::scores
