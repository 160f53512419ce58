#pragma once

// Bytes on a TCP connection to the server, for what curl would never send. Reads wait for the server
// with a generous bound; none of them measures time.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

namespace tess::scores::testing {

// The deadlines' clock of a server under test: it moves only when told.
class ManualClock {
public:
    std::chrono::steady_clock::time_point Now() const { return base_ + std::chrono::nanoseconds(offset_.load()); }
    void Advance(std::chrono::milliseconds by) { offset_.fetch_add(std::chrono::nanoseconds(by).count()); }

private:
    std::chrono::steady_clock::time_point base_ = std::chrono::steady_clock::now();
    std::atomic<std::int64_t> offset_{0};
};

struct RawResponse {
    int status = 0;  // 0 when nothing (whole) came back
    std::string head;
    std::string body;
    bool closed = false;  // the server closed the connection after it
};

class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }

    bool connected() const { return connected_; }

    // False when the server has stopped taking bytes (it answered and closed).
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // One response: its head and a Content-Length body (none for HEAD when `headOnly`).
    RawResponse Read(bool headOnly = false) {
        RawResponse response;
        while (buffer_.find("\r\n\r\n") == std::string::npos) {
            if (!Fill()) return Finish(response);
        }
        const auto end = buffer_.find("\r\n\r\n") + 4;
        response.head = buffer_.substr(0, end);
        buffer_.erase(0, end);
        if (response.head.rfind("HTTP/1.1 ", 0) == 0) response.status = std::stoi(response.head.substr(9, 3));
        std::size_t length = 0;
        if (const auto at = Lower(response.head).find("content-length: "); at != std::string::npos && !headOnly) {
            length = std::stoul(response.head.substr(at + 16));
        }
        while (buffer_.size() < length) {
            if (!Fill()) break;
        }
        response.body = buffer_.substr(0, length);
        buffer_.erase(0, std::min(length, buffer_.size()));
        return Finish(response, false);
    }

    // Whether the server closed the connection (reading on until it does, discarding what comes).
    bool ClosedByServer() {
        while (Fill()) buffer_.clear();
        return closed_;
    }

    // Whether bytes or a close are waiting right now (without waiting for them).
    bool AnythingWaiting() {
        pollfd p{fd_, POLLIN, 0};
        return !buffer_.empty() || ::poll(&p, 1, 0) > 0;
    }

private:
    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    RawResponse& Finish(RawResponse& response, bool drained = true) {
        if (drained || Lower(response.head).find("connection: close") != std::string::npos) {
            response.closed = ClosedByServer();
        }
        return response;
    }

    // Waits (up to ten seconds) for more bytes; false once the server has closed (or never answers).
    bool Fill() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) return false;
        char chunk[16384];
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) {
            closed_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string buffer_;
};

}  // namespace tess::scores::testing
