#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "SqliteConnection.h"

namespace tess::scores {

// Copies the write-ahead log back into the database on a thread and connection of its own, a moment
// after writes, so that the connection serving submissions never stops to do it. Passive: it never
// makes a writer or a reader wait.
class WalCheckpointer {
public:
    // nullptr and `error` set when the database cannot be opened.
    static std::unique_ptr<WalCheckpointer> Open(const std::string& path, std::string& error);

    explicit WalCheckpointer(std::unique_ptr<SqliteConnection> connection);
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;
    ~WalCheckpointer();

    // Something was committed.
    void Wrote();

private:
    void Run();

    std::unique_ptr<SqliteConnection> connection_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wrote_ = false;
    bool closing_ = false;
    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace tess::scores
