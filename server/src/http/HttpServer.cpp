#include "HttpServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "RequestParser.h"

namespace tess::scores::http {

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
constexpr std::size_t kMaxLingerBytes = 256 * 1024;
constexpr auto kLingerTime = std::chrono::milliseconds(2000);
constexpr auto kSweepEvery = std::chrono::milliseconds(50);
constexpr int kWaitMs = 50;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = 1;

std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
            inet_ntop(AF_INET, &v6.sin6_addr.s6_addr[12], text, sizeof text);
        } else {
            inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        }
    }
    return text;
}

}  // namespace

// Every worker waits on the same epoll set. Connections are registered one-shot, so an event goes to
// one worker, which reads, answers (calling the handler itself) and writes, then re-arms the
// connection for its next event; no request changes threads. Reads and writes never block: a client
// that sends or takes its bytes slowly is set aside until more can be done, with a deadline.
class HttpServer::Impl {
public:
    Impl(ServerConfig config, Handler handler, RefusalHandler refusals)
        : config_(std::move(config)), handler_(std::move(handler)), refusals_(std::move(refusals)) {
        if (!config_.now) config_.now = [] { return Clock::now(); };
        config_.workers = std::max(1, config_.workers);
    }

    ~Impl() {
        Stop();
        if (listen_ >= 0) ::close(listen_);
        if (wake_ >= 0) ::close(wake_);
        if (epoll_ >= 0) ::close(epoll_);
    }

    bool Listen(const std::string& host, int port, std::string& error);
    int Port() const { return port_; }
    void Start();
    void Stop();

private:
    enum class Phase { Reading, Handling, Writing, Lingering };
    enum class Timer { None, Idle, Head, Body, Write, Linger };

    struct Connection {
        explicit Connection(const Limits& limits) : reader(limits) {}
        std::mutex mutex;  // held by whichever worker is on it (or the sweep)
        int fd = -1;
        std::uint64_t id = 0;
        bool closed = false;
        std::string peer;
        RequestReader reader;
        Phase phase = Phase::Reading;
        Timer timer = Timer::Idle;
        Clock::time_point deadline;
        std::string out;
        std::size_t sent = 0;
        bool closeAfterWrite = false;
        bool lingerOnClose = false;
        bool peerClosed = false;
        std::size_t lingered = 0;
    };
    using ConnectionPtr = std::shared_ptr<Connection>;

    void Work();
    void Wake();
    void OnListener();
    void OnConnection(std::uint64_t id, std::uint32_t events);
    ConnectionPtr Find(std::uint64_t id);
    void Read(Connection& c);
    void Advance(Connection& c, RequestReader::Status status);
    void Handle(Connection& c);
    void Refuse(Connection& c, const Refusal& refusal);
    // Sends what is left of the answer: true when it is all gone (then FinishWrite), false when the
    // connection waits to take more or was closed.
    bool Flush(Connection& c);
    void FinishWrite(Connection& c);
    void Discard(Connection& c);
    void Close(Connection& c);
    void Arm(Connection& c, std::uint32_t events);
    void ArmListener();
    void SetTimer(Connection& c, Timer timer, std::chrono::milliseconds after);
    void MaybeSweep();
    void Sweep(Clock::time_point now);
    void Expire(Connection& c, Clock::time_point now);
    void Drain();

    ServerConfig config_;
    Handler handler_;
    RefusalHandler refusals_;

    int listen_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    int port_ = -1;

    std::vector<std::thread> workers_;
    std::mutex stopMutex_;
    std::atomic<bool> draining_ = false;
    std::atomic<bool> finished_ = false;

    std::mutex listenMutex_;  // the listener and whether it is armed
    bool listenArmed_ = false;

    std::mutex mapMutex_;
    std::unordered_map<std::uint64_t, ConnectionPtr> connections_;
    std::uint64_t nextId_ = 2;

    std::atomic<int> handling_ = 0;  // requests between being read whole and their answer leaving
    std::mutex drainMutex_;
    std::condition_variable drained_;

    std::mutex sweepMutex_;
    Clock::time_point lastSweep_;
};

bool HttpServer::Impl::Listen(const std::string& host, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = gai_strerror(rc);
        return false;
    }
    error = "no usable address";
    for (addrinfo* a = found; a && listen_ < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = std::strerror(errno);
            continue;
        }
        // Lets a restarted server bind while old connections linger in TIME_WAIT. Unlike SO_REUSEPORT it
        // never lets a second server listen on a port that is in use.
        const int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            error = std::strerror(errno);
            ::close(fd);
            continue;
        }
        listen_ = fd;
    }
    freeaddrinfo(found);
    if (listen_ < 0) return false;

    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                              : reinterpret_cast<sockaddr_in&>(bound).sin_port);

    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Level-triggered and never read: once written, it wakes every worker, for good (at the end).
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kWakeId;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    event.events = EPOLLIN | EPOLLONESHOT;
    event.data.u64 = kListenerId;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &event);
    listenArmed_ = true;
    return true;
}

void HttpServer::Impl::Start() {
    if (!workers_.empty() || listen_ < 0) return;
    lastSweep_ = config_.now();
    for (int i = 0; i < config_.workers; ++i) workers_.emplace_back([this] { Work(); });
}

void HttpServer::Impl::Stop() {
    std::lock_guard lock(stopMutex_);
    if (workers_.empty()) return;
    Drain();
    finished_ = true;
    Wake();
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    std::vector<ConnectionPtr> left;
    {
        std::lock_guard map(mapMutex_);
        for (auto& [id, c] : connections_) left.push_back(c);
    }
    for (auto& c : left) {
        std::lock_guard hold(c->mutex);
        Close(*c);
    }
}

// Stops accepting, closes the connections that wait for a request, and lets those with one in hand
// answer it (with Connection: close) until none is left or the drain time runs out.
void HttpServer::Impl::Drain() {
    draining_ = true;
    {
        std::lock_guard lock(listenMutex_);
        if (listen_ >= 0) {
            // Closed, not just ignored: new clients are refused at once instead of waiting in the queue.
            epoll_ctl(epoll_, EPOLL_CTL_DEL, listen_, nullptr);
            ::close(listen_);
            listen_ = -1;
            listenArmed_ = false;
        }
    }
    std::vector<ConnectionPtr> all;
    {
        std::lock_guard map(mapMutex_);
        for (auto& [id, c] : connections_) all.push_back(c);
    }
    for (auto& c : all) {
        std::unique_lock hold(c->mutex, std::try_to_lock);
        if (!hold.owns_lock()) continue;  // a worker is on it: it sees draining_ when done
        if (c->phase == Phase::Reading || c->phase == Phase::Lingering)
            Close(*c);
        else
            c->closeAfterWrite = true;
    }
    const auto deadline = std::chrono::steady_clock::now() + config_.drainTimeout;
    std::unique_lock lock(drainMutex_);
    drained_.wait_until(lock, deadline, [this] { return handling_.load() == 0; });
}

void HttpServer::Impl::Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
}

void HttpServer::Impl::Work() {
    epoll_event events[16];
    while (!finished_) {
        const int n = epoll_wait(epoll_, events, 16, kWaitMs);
        for (int i = 0; i < n && !finished_; ++i) {
            const std::uint64_t id = events[i].data.u64;
            if (id == kWakeId) continue;
            if (id == kListenerId)
                OnListener();
            else
                OnConnection(id, events[i].events);
        }
        MaybeSweep();
    }
}

void HttpServer::Impl::OnListener() {
    std::lock_guard lock(listenMutex_);
    if (listen_ < 0) return;
    listenArmed_ = false;
    bool outOfDescriptors = false;
    while (true) {
        {
            std::lock_guard map(mapMutex_);
            if (connections_.size() >= config_.maxConnections) break;
        }
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd = accept4(listen_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            // Out of descriptors: the listener rests until one is freed or the next sweep.
            outOfDescriptors = errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM;
            break;
        }
        const int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto c = std::make_shared<Connection>(config_.limits);
        c->fd = fd;
        c->peer = AddressText(address);
        SetTimer(*c, Timer::Idle, config_.idleTimeout);
        {
            std::lock_guard map(mapMutex_);
            c->id = nextId_++;
            connections_[c->id] = c;
        }
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        event.data.u64 = c->id;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    }
    if (!outOfDescriptors) {
        // Past the connection limit, new clients wait in the kernel's queue until a connection closes.
        std::lock_guard map(mapMutex_);
        if (connections_.size() >= config_.maxConnections) return;
    }
    if (!outOfDescriptors) ArmListener();
}

// With listenMutex_ held.
void HttpServer::Impl::ArmListener() {
    if (listen_ < 0 || listenArmed_ || draining_) return;
    epoll_event event{};
    event.events = EPOLLIN | EPOLLONESHOT;
    event.data.u64 = kListenerId;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, listen_, &event);
    listenArmed_ = true;
}

HttpServer::Impl::ConnectionPtr HttpServer::Impl::Find(std::uint64_t id) {
    std::lock_guard map(mapMutex_);
    const auto it = connections_.find(id);
    return it == connections_.end() ? nullptr : it->second;
}

void HttpServer::Impl::OnConnection(std::uint64_t id, std::uint32_t events) {
    const auto c = Find(id);
    if (!c) return;
    std::lock_guard hold(c->mutex);
    if (c->closed) return;
    if (events & EPOLLERR) {
        Close(*c);
        return;
    }
    switch (c->phase) {
        case Phase::Reading: Read(*c); break;
        case Phase::Writing:
            if (Flush(*c)) {
                FinishWrite(*c);
                if (!c->closed && c->phase == Phase::Reading) Advance(*c, c->reader.Advance());
            }
            break;
        case Phase::Lingering: Discard(*c); break;
        case Phase::Handling: break;  // not armed while handled
    }
}

void HttpServer::Impl::Arm(Connection& c, std::uint32_t events) {
    epoll_event event{};
    event.events = events | EPOLLONESHOT;
    event.data.u64 = c.id;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &event);
}

void HttpServer::Impl::SetTimer(Connection& c, Timer timer, std::chrono::milliseconds after) {
    c.timer = timer;
    c.deadline = config_.now() + after;
}

void HttpServer::Impl::Read(Connection& c) {
    char buffer[kReadChunk];
    auto status = RequestReader::Status::NeedMore;
    while (true) {
        const ssize_t got = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            status = c.reader.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
            if (status != RequestReader::Status::NeedMore) break;
            continue;
        }
        if (got == 0) {
            c.peerClosed = true;
            break;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        Close(c);
        return;
    }
    Advance(c, status);
}

// Acts on what the reader says, with the connection held; leaves it armed for its next event or closed.
void HttpServer::Impl::Advance(Connection& c, RequestReader::Status status) {
    while (status == RequestReader::Status::Complete) {
        Handle(c);
        if (c.closed || c.phase != Phase::Reading) return;
        status = c.reader.Advance();  // a pipelined request may already be here
    }
    if (status == RequestReader::Status::Refused) {
        Refuse(c, c.reader.refusal());
        return;
    }
    if (c.peerClosed) {
        Close(c);  // gone before finishing its request
        return;
    }
    if (c.reader.ReadingBody() && c.timer != Timer::Body) {
        SetTimer(c, Timer::Body, config_.bodyTimeout);
    } else if (c.reader.Started() && c.timer == Timer::Idle) {
        SetTimer(c, Timer::Head, config_.headerTimeout);
    }
    if (c.reader.TakeContinueWish()) {
        const ssize_t sent = ::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
        if (sent != static_cast<ssize_t>(kContinue.size())) {
            Close(c);
            return;
        }
    }
    Arm(c, EPOLLIN | EPOLLRDHUP);
}

void HttpServer::Impl::Handle(Connection& c) {
    const Request request = c.reader.TakeRequest();
    c.phase = Phase::Handling;
    c.timer = Timer::None;
    handling_.fetch_add(1);
    Response response;
    try {
        response = handler_(request, c.peer);
    } catch (const std::exception& e) {
        response = refusals_(Refusal{500, std::string("internal error: ") + e.what()}, request.method, request.target);
    }
    const bool keepAlive = request.keepAlive && !response.close && !draining_ && !c.peerClosed;
    c.out = SerializeResponse(response, keepAlive, request.method == "HEAD" ? BodyOnWire::Omit : BodyOnWire::Send);
    c.sent = 0;
    c.phase = Phase::Writing;
    c.closeAfterWrite = !keepAlive;
    if (Flush(c)) FinishWrite(c);
    if (handling_.fetch_sub(1) == 1 && draining_) {
        std::lock_guard lock(drainMutex_);
        drained_.notify_all();
    }
}

void HttpServer::Impl::Refuse(Connection& c, const Refusal& refusal) {
    const Request* head = c.reader.Head();
    Response response = refusals_(refusal, head ? std::string_view(head->method) : std::string_view(),
                                  head ? std::string_view(head->target) : std::string_view());
    const bool headOnly = head && head->method == "HEAD";
    c.out = SerializeResponse(response, false, headOnly ? BodyOnWire::Omit : BodyOnWire::Send);
    c.sent = 0;
    c.phase = Phase::Writing;
    c.closeAfterWrite = true;
    c.lingerOnClose = true;
    if (Flush(c)) FinishWrite(c);
}

bool HttpServer::Impl::Flush(Connection& c) {
    while (c.sent < c.out.size()) {
        const ssize_t sent = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (sent > 0) {
            c.sent += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (c.timer != Timer::Write) SetTimer(c, Timer::Write, config_.writeTimeout);
            Arm(c, EPOLLOUT);
            return false;
        }
        Close(c);
        return false;
    }
    return true;
}

void HttpServer::Impl::FinishWrite(Connection& c) {
    c.out.clear();
    if (c.out.capacity() > kReadChunk) c.out.shrink_to_fit();
    c.sent = 0;
    if (c.closeAfterWrite || draining_) {
        if (!c.lingerOnClose || c.peerClosed) {
            Close(c);
            return;
        }
        // Closing with unread bytes would reset the connection and could lose the answer: say we are done
        // writing, then drop what still comes for a moment.
        ::shutdown(c.fd, SHUT_WR);
        c.phase = Phase::Lingering;
        c.lingered = 0;
        SetTimer(c, Timer::Linger, kLingerTime);
        Arm(c, EPOLLIN | EPOLLRDHUP);
        return;
    }
    // Kept alive: the caller reads on (a pipelined request may be in already) and re-arms.
    c.phase = Phase::Reading;
    SetTimer(c, Timer::Idle, config_.idleTimeout);
}

void HttpServer::Impl::Discard(Connection& c) {
    char buffer[kReadChunk];
    while (true) {
        const ssize_t got = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            c.lingered += static_cast<std::size_t>(got);
            if (c.lingered > kMaxLingerBytes) break;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            Arm(c, EPOLLIN | EPOLLRDHUP);
            return;
        }
        break;
    }
    Close(c);
}

// With the connection held.
void HttpServer::Impl::Close(Connection& c) {
    if (c.closed) return;
    c.closed = true;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
    ::close(c.fd);
    {
        std::lock_guard map(mapMutex_);
        connections_.erase(c.id);
    }
    std::lock_guard lock(listenMutex_);
    ArmListener();  // a place is free again
}

void HttpServer::Impl::MaybeSweep() {
    const auto now = config_.now();
    std::unique_lock lock(sweepMutex_, std::try_to_lock);
    if (!lock.owns_lock() || now - lastSweep_ < kSweepEvery) return;
    lastSweep_ = now;
    lock.unlock();
    Sweep(now);
    std::lock_guard listen(listenMutex_);
    ArmListener();  // after running out of descriptors
}

void HttpServer::Impl::Sweep(Clock::time_point now) {
    std::vector<ConnectionPtr> all;
    {
        std::lock_guard map(mapMutex_);
        all.reserve(connections_.size());
        for (auto& [id, c] : connections_) all.push_back(c);
    }
    for (auto& c : all) {
        std::unique_lock hold(c->mutex, std::try_to_lock);
        if (hold.owns_lock() && !c->closed && c->timer != Timer::None && c->deadline <= now) Expire(*c, now);
    }
}

// A deadline passed while no worker was on the connection (it is armed in epoll, or was never armed
// again). Whatever event may still come finds it changed or closed.
void HttpServer::Impl::Expire(Connection& c, Clock::time_point) {
    if (c.timer == Timer::Head || c.timer == Timer::Body) {
        c.timer = Timer::None;
        Refuse(c, Refusal{408, "request timeout"});
    } else {
        Close(c);
    }
}

HttpServer::HttpServer(ServerConfig config, Handler handler, RefusalHandler refusals)
    : impl_(std::make_unique<Impl>(std::move(config), std::move(handler), std::move(refusals))) {}

HttpServer::~HttpServer() = default;

bool HttpServer::Listen(const std::string& host, int port, std::string& error) {
    return impl_->Listen(host, port, error);
}

int HttpServer::Port() const { return impl_->Port(); }

void HttpServer::Start() { impl_->Start(); }

void HttpServer::Stop() { impl_->Stop(); }

}  // namespace tess::scores::http
