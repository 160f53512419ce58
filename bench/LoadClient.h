#pragma once

// The benchmark's clients: HTTP/1.1 over kept-alive loopback connections, speaking just enough of it
// for the server's answers (which always carry Content-Length). EventClients keeps many connections
// busy from a few threads, so that driving several servers does not put a runnable thread per
// connection beside the processes being measured.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tess::scores::bench {

using Clock = std::chrono::steady_clock;

// One answer at the front of `buffer`, once all of it has come.
struct Answer {
    int status = 0;
    std::size_t bytes = 0;  // head and body
    bool close = false;
};

inline std::optional<Answer> FrontAnswer(const std::string& buffer) {
    const auto headEnd = buffer.find("\r\n\r\n");
    if (headEnd == std::string::npos) return std::nullopt;
    const std::string_view head(buffer.data(), headEnd);
    const auto lengthAt = head.find("Content-Length: ");
    const std::size_t length =
        lengthAt == std::string_view::npos ? 0 : std::strtoul(buffer.c_str() + lengthAt + 16, nullptr, 10);
    if (buffer.size() < headEnd + 4 + length) return std::nullopt;
    return Answer{head.size() > 12 ? std::atoi(buffer.c_str() + 9) : 0, headEnd + 4 + length,
                  head.find("Connection: close") != std::string_view::npos};
}

// A connected loopback socket with Nagle off, or -1.
inline int ConnectLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// What each request asks: the target of the next request on a connection, from its own random stream.
using NextTarget = std::function<std::string(std::mt19937&)>;

struct Latencies {
    std::vector<double> ms;
    long failures = 0;
};

// `connections` connections spread over `ports` in turn and served by `threads` event loops, each
// connection with one request out at a time, for `seconds`. Every connection draws from a random
// stream of its own, seeded from `seed`.
inline Latencies EventClients(const std::vector<int>& ports, int connections, int threads, double seconds,
                              unsigned seed, const NextTarget& next) {
    struct Connection {
        int port = 0;
        int fd = -1;
        std::mt19937 random;
        std::string in;
        Clock::time_point sent;
    };
    std::atomic<bool> stop = false;
    std::vector<Latencies> results(static_cast<std::size_t>(threads));
    std::vector<std::thread> loops;
    for (int t = 0; t < threads; ++t) {
        loops.emplace_back([&, t] {
            Latencies& mine = results[static_cast<std::size_t>(t)];
            std::vector<Connection> own;
            for (int c = t; c < connections; c += threads) {
                Connection connection;
                connection.port = ports[static_cast<std::size_t>(c) % ports.size()];
                connection.random.seed(seed * 7919u + static_cast<unsigned>(c) + 1);
                own.push_back(std::move(connection));
            }
            const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
            // Sends the connection's next request, connecting first when it has none; false when that failed.
            auto send = [&](std::size_t i) {
                Connection& connection = own[i];
                if (connection.fd < 0) {
                    connection.fd = ConnectLoopback(connection.port);
                    if (connection.fd < 0) return false;
                    epoll_event event{};
                    event.events = EPOLLIN;
                    event.data.u64 = i;
                    ::epoll_ctl(epoll, EPOLL_CTL_ADD, connection.fd, &event);
                }
                const std::string request = "GET " + next(connection.random) + " HTTP/1.1\r\nHost: bench\r\n\r\n";
                connection.sent = Clock::now();
                // One request out at a time on an otherwise idle socket: the write never blocks for long.
                return ::send(connection.fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                       static_cast<ssize_t>(request.size());
            };
            auto drop = [&](std::size_t i) {
                Connection& connection = own[i];
                if (connection.fd >= 0) ::close(connection.fd);
                connection.fd = -1;
                connection.in.clear();
            };
            auto restart = [&](std::size_t i) {
                while (!stop.load(std::memory_order_relaxed) && !send(i)) {
                    ++mine.failures;
                    drop(i);
                }
            };
            for (std::size_t i = 0; i < own.size(); ++i) restart(i);
            std::vector<epoll_event> events(64);
            char chunk[16384];
            while (!stop.load(std::memory_order_relaxed)) {
                const int ready = ::epoll_wait(epoll, events.data(), static_cast<int>(events.size()), 50);
                for (int e = 0; e < ready; ++e) {
                    const auto i = static_cast<std::size_t>(events[static_cast<std::size_t>(e)].data.u64);
                    Connection& connection = own[i];
                    const ssize_t got = ::recv(connection.fd, chunk, sizeof chunk, 0);
                    if (got <= 0) {
                        ++mine.failures;
                        drop(i);
                        restart(i);
                        continue;
                    }
                    connection.in.append(chunk, static_cast<std::size_t>(got));
                    const auto answer = FrontAnswer(connection.in);
                    if (!answer) continue;
                    mine.ms.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - connection.sent).count());
                    if (answer->status != 200) ++mine.failures;
                    connection.in.erase(0, answer->bytes);
                    if (answer->close) drop(i);
                    restart(i);
                }
            }
            for (std::size_t i = 0; i < own.size(); ++i) drop(i);
            ::close(epoll);
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& loop : loops) loop.join();
    Latencies all;
    for (auto& result : results) {
        all.ms.insert(all.ms.end(), result.ms.begin(), result.ms.end());
        all.failures += result.failures;
    }
    return all;
}

}  // namespace tess::scores::bench
