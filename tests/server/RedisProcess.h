#pragma once

// A private redis-server on a free loopback port in a temporary folder, for the Redis store's tests
// and the benchmark. Without redis-server installed, Start fails and says so (scripts/install-deps.sh
// installs it).

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "common/TempDir.h"
#include "src/RedisConnection.h"

namespace tess::scores::testing {

class RedisProcess {
public:
    // `options`: more redis-server options, as "--name", "value" pairs (the benchmark tries io-threads).
    explicit RedisProcess(std::vector<std::string> options = {}) : options_(std::move(options)) {
        binary_ = FindOnPath("redis-server");
    }
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;
    ~RedisProcess() { Stop(); }

    // Starts it (again on the same port once it has run); false with error() saying why.
    bool Start() {
        if (binary_.empty()) {
            error_ = "redis-server is not installed (scripts/install-deps.sh installs it)";
            return false;
        }
        const bool again = port_ != 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!again) port_ = FreeLoopbackPort();
            if (Launch()) return true;
            if (again) break;  // the port must stay the one the servers know
        }
        return false;
    }

    // Stops it (SIGTERM) and waits for it to exit.
    void Stop() {
        if (!process_) return;
        process_->Signal(SIGTERM);
        process_->Wait();
        process_.reset();
    }

    int port() const { return port_; }
    pid_t pid() const { return process_ ? process_->pid() : -1; }
    const std::string& error() const { return error_; }

    RedisSettings Settings() const {
        RedisSettings settings;
        settings.host = "127.0.0.1";
        settings.port = port_;
        return settings;
    }

    // Runs one command on a connection of its own (for clearing between tests).
    bool Command(const std::vector<std::string>& args) {
        std::string error;
        auto connection = RedisConnection::Connect(Settings(), error);
        return connection && connection->Command(args, error) != nullptr;
    }

private:
    // Starts the process and reads its log until it says it is ready (or ends). It then logs only
    // warnings, which the pipe holds.
    bool Launch() {
        std::vector<std::string> argv = {
            binary_, "--port", std::to_string(port_), "--bind",      "127.0.0.1", "--save", "", "--appendonly",
            "no",    "--dir",  dir_.Path().string(),  "--daemonize", "no"};
        argv.insert(argv.end(), options_.begin(), options_.end());
        process_ = std::make_unique<ChildProcess>(std::move(argv));
        if (process_->started() && process_->OutUntil("Ready to accept connections") &&
            Command({"CONFIG", "SET", "loglevel", "warning"})) {
            return true;
        }
        error_ = "redis-server did not start: " + process_->out;
        process_.reset();
        return false;
    }

    std::vector<std::string> options_;
    std::string binary_;
    tess::testing::TempDir dir_{"tess-redis"};
    int port_ = 0;
    std::unique_ptr<ChildProcess> process_;
    std::string error_;
};

}  // namespace tess::scores::testing
