#pragma once

// A private redis-server on a free loopback port in a temporary folder, for the Redis store's tests.
// A machine without redis-server fails these tests (scripts/install-deps.sh installs it).

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "src/RedisConnection.h"

extern char** environ;

namespace tess::scores::testing {

inline std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const auto end = std::min(dirs.find(':', start), dirs.size());
    const auto candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

inline int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class RedisProcess {
 public:
  RedisProcess() {
    binary_ = FindOnPath("redis-server");
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / ("tess-redis-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
  }
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;
  ~RedisProcess() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Starts it (again on the same port once it has run); false, with the reason added as a test
  // failure, when it does not come up.
  bool Start() {
    if (binary_.empty()) {
      ADD_FAILURE() << "redis-server is not installed (scripts/install-deps.sh installs it)";
      return false;
    }
    const bool again = port_ != 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!again) port_ = FreeLoopbackPort();
      if (Launch()) return true;
      if (again) break;  // the port must stay what the servers know
    }
    ADD_FAILURE() << "redis-server did not start: " << output_;
    return false;
  }

  // Stops it (SIGTERM) and waits for it to exit.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (pipe_ >= 0) ::close(pipe_);
    pipe_ = -1;
  }

  int port() const { return port_; }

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
  // Starts the process and reads its log until it says it is ready (or exits).
  bool Launch() {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string port = std::to_string(port_);
    std::vector<std::string> args = {binary_, "--port", port, "--bind", "127.0.0.1", "--save", "",
                                     "--appendonly", "no", "--dir", dir_.string(), "--daemonize", "no"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, binary_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    pipe_ = fds[0];
    if (rc != 0) {
      pid_ = -1;
      output_ = "cannot run " + binary_;
      return false;
    }
    output_.clear();
    while (output_.find("Ready to accept connections") == std::string::npos) {
      pollfd p{pipe_, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) break;  // a ready server says so at once
      char buffer[4096];
      const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
      if (got <= 0) break;
      output_.append(buffer, static_cast<std::size_t>(got));
    }
    if (output_.find("Ready to accept connections") != std::string::npos && Command({"CONFIG", "SET", "loglevel", "warning"})) {
      return true;
    }
    Stop();
    return false;
  }

  std::string binary_;
  std::filesystem::path dir_;
  int port_ = 0;
  pid_t pid_ = -1;
  int pipe_ = -1;
  std::string output_;
};

}  // namespace tess::scores::testing
