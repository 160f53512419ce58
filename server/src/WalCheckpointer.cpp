#include "WalCheckpointer.h"

#include <chrono>

namespace tess::scores {

namespace {

// Often enough that the log stays a few megabytes at thousands of writes a second.
constexpr auto kPause = std::chrono::milliseconds(100);

}  // namespace

std::unique_ptr<WalCheckpointer> WalCheckpointer::Open(const std::string& path, std::string& error) {
    auto connection = SqliteConnection::Open(path, error);
    if (!connection || !connection->Execute("PRAGMA busy_timeout = 5000", error)) return nullptr;
    return std::make_unique<WalCheckpointer>(std::move(connection));
}

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::Wrote() {
    std::lock_guard lock(mutex_);
    if (wrote_) return;
    wrote_ = true;
    wake_.notify_one();
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return closing_ || wrote_; });
        if (closing_) return;
        // Let a burst of writes gather before copying them.
        wake_.wait_for(lock, kPause, [this] { return closing_; });
        if (closing_) return;
        wrote_ = false;
        lock.unlock();
        connection_->QueryText("PRAGMA wal_checkpoint(PASSIVE)");
        lock.lock();
    }
}

}  // namespace tess::scores
