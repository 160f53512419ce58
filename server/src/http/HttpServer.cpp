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
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "RequestParser.h"

namespace tess::scores::http {

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
constexpr std::size_t kMaxLingerBytes = 256 * 1024;
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr int kTickMs = 50;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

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
    int fd = -1;
    std::uint64_t id = 0;
    std::string peer;
    RequestReader reader;
    Phase phase = Phase::Reading;
    Timer timer = Timer::Idle;
    Clock::time_point deadline;
    std::uint32_t interest = 0;
    std::string out;
    std::size_t sent = 0;
    bool closeAfterWrite = false;
    bool lingerOnClose = false;
    bool peerClosed = false;
    std::size_t lingered = 0;
  };
  struct Job {
    int fd;
    std::uint64_t id;
    Request request;
    std::string peer;
  };
  struct Answer {
    int fd;
    std::uint64_t id;
    std::string bytes;
    bool close;
  };

  void Loop();
  void WorkerLoop();
  void Wake();
  void AcceptAll();
  void ArmListener();
  void OnEvent(Connection& c, std::uint32_t events);
  void Read(Connection& c);
  void Advance(Connection& c, RequestReader::Status status);
  void Dispatch(Connection& c);
  void Refuse(Connection& c, const Refusal& refusal);
  void DeliverAnswers();
  void Flush(Connection& c);
  void FinishWrite(Connection& c);
  void Discard(Connection& c);
  void Close(Connection& c);
  void SetInterest(Connection& c, std::uint32_t interest);
  void SetTimer(Connection& c, Timer timer, std::chrono::milliseconds after);
  void Sweep(Clock::time_point now);
  void BeginDrain();

  ServerConfig config_;
  Handler handler_;
  RefusalHandler refusals_;

  int listen_ = -1;
  int epoll_ = -1;
  int wake_ = -1;
  int port_ = -1;
  bool listenArmed_ = false;
  bool acceptPaused_ = false;
  bool started_ = false;

  std::thread loop_;
  std::vector<std::thread> workers_;
  std::unordered_map<int, std::unique_ptr<Connection>> connections_;
  std::uint64_t nextId_ = 1;
  Clock::time_point lastSweep_;
  bool draining_ = false;
  Clock::time_point drainDeadline_;

  std::atomic<bool> stopping_ = false;
  std::mutex stopMutex_;

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<Job> jobs_;
  bool workersStop_ = false;

  std::mutex answersMutex_;
  std::vector<Answer> answers_;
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
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
  event.data.fd = listen_;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &event);
  listenArmed_ = true;
  return true;
}

void HttpServer::Impl::Start() {
  if (started_ || listen_ < 0) return;
  started_ = true;
  lastSweep_ = config_.now();
  for (int i = 0; i < config_.workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  loop_ = std::thread([this] { Loop(); });
}

void HttpServer::Impl::Stop() {
  std::lock_guard lock(stopMutex_);
  stopping_ = true;
  Wake();
  if (loop_.joinable()) loop_.join();
  {
    std::lock_guard jobs(jobsMutex_);
    workersStop_ = true;
  }
  jobsReady_.notify_all();
  for (auto& worker : workers_) worker.join();
  workers_.clear();
}

void HttpServer::Impl::Wake() {
  if (wake_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
}

void HttpServer::Impl::Loop() {
  std::vector<epoll_event> events(256);
  while (true) {
    const int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), kTickMs);
    if (n == 0 && acceptPaused_) {
      acceptPaused_ = false;
      ArmListener();
    }
    for (int i = 0; i < n; ++i) {
      const int fd = events[static_cast<std::size_t>(i)].data.fd;
      if (fd == wake_) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(wake_, &count, sizeof count);
      } else if (fd == listen_) {
        AcceptAll();
      } else if (const auto it = connections_.find(fd); it != connections_.end()) {
        OnEvent(*it->second, events[static_cast<std::size_t>(i)].events);
      }
    }
    DeliverAnswers();
    const auto now = config_.now();
    if (now - lastSweep_ >= std::chrono::milliseconds(kTickMs)) Sweep(now);
    if (stopping_ && !draining_) BeginDrain();
    if (draining_ && (connections_.empty() || config_.now() >= drainDeadline_)) break;
  }
  while (!connections_.empty()) Close(*connections_.begin()->second);
}

void HttpServer::Impl::BeginDrain() {
  draining_ = true;
  drainDeadline_ = config_.now() + config_.drainTimeout;
  // Closed, not just ignored: new clients are refused at once instead of waiting in the queue.
  epoll_ctl(epoll_, EPOLL_CTL_DEL, listen_, nullptr);
  ::close(listen_);
  listen_ = -1;
  listenArmed_ = false;
  std::vector<Connection*> waiting;
  for (auto& [fd, c] : connections_) {
    if (c->phase == Phase::Reading || c->phase == Phase::Lingering) waiting.push_back(c.get());
    else c->closeAfterWrite = true;
  }
  for (Connection* c : waiting) Close(*c);
}

void HttpServer::Impl::AcceptAll() {
  while (connections_.size() < config_.maxConnections) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int fd = accept4(listen_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors: the listener would stay readable, so it rests until one is freed or a tick passes.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) acceptPaused_ = true;
      break;
    }
    const int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto c = std::make_unique<Connection>(config_.limits);
    c->fd = fd;
    c->id = nextId_++;
    c->peer = AddressText(address);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    c->interest = EPOLLIN;
    SetTimer(*c, Timer::Idle, config_.idleTimeout);
    connections_[fd] = std::move(c);
  }
  ArmListener();
}

// Past the connection limit (or out of descriptors) new clients wait in the kernel's queue.
void HttpServer::Impl::ArmListener() {
  if (draining_) return;
  const bool want = connections_.size() < config_.maxConnections && !acceptPaused_;
  if (want == listenArmed_) return;
  epoll_event event{};
  event.events = want ? static_cast<std::uint32_t>(EPOLLIN) : 0u;
  event.data.fd = listen_;
  epoll_ctl(epoll_, EPOLL_CTL_MOD, listen_, &event);
  listenArmed_ = want;
}

void HttpServer::Impl::SetInterest(Connection& c, std::uint32_t interest) {
  if (c.interest == interest) return;
  epoll_event event{};
  event.events = interest;
  event.data.fd = c.fd;
  epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &event);
  c.interest = interest;
}

void HttpServer::Impl::SetTimer(Connection& c, Timer timer, std::chrono::milliseconds after) {
  c.timer = timer;
  c.deadline = config_.now() + after;
}

void HttpServer::Impl::OnEvent(Connection& c, std::uint32_t events) {
  if (events & EPOLLERR) {
    Close(c);
    return;
  }
  switch (c.phase) {
    case Phase::Reading:
      Read(c);
      break;
    case Phase::Writing:
      if (events & EPOLLOUT) Flush(c);
      else if (events & EPOLLHUP) Close(c);
      break;
    case Phase::Lingering:
      Discard(c);
      break;
    case Phase::Handling:
      // Only a hang-up is watched (once) while a worker has the request; the answer then finds the
      // socket gone and closes it.
      c.peerClosed = true;
      break;
  }
}

void HttpServer::Impl::Read(Connection& c) {
  char buffer[kReadChunk];
  auto status = RequestReader::Status::NeedMore;
  while (true) {
    const ssize_t got = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (got > 0) {
      status = c.reader.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      if (status != RequestReader::Status::NeedMore || static_cast<std::size_t>(got) < sizeof buffer) break;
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

void HttpServer::Impl::Advance(Connection& c, RequestReader::Status status) {
  switch (status) {
    case RequestReader::Status::Complete:
      Dispatch(c);
      return;
    case RequestReader::Status::Refused:
      Refuse(c, c.reader.refusal());
      return;
    case RequestReader::Status::NeedMore:
      break;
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
    if (sent != static_cast<ssize_t>(kContinue.size())) Close(c);
  }
}

void HttpServer::Impl::Dispatch(Connection& c) {
  Job job{c.fd, c.id, c.reader.TakeRequest(), c.peer};
  bool queued = false;
  {
    std::lock_guard lock(jobsMutex_);
    if (jobs_.size() < config_.maxQueued) {
      jobs_.push_back(std::move(job));
      queued = true;
    }
  }
  if (!queued) {
    Refuse(c, Refusal{503, "server busy"});
    return;
  }
  jobsReady_.notify_one();
  c.phase = Phase::Handling;
  c.timer = Timer::None;
  SetInterest(c, EPOLLRDHUP | EPOLLONESHOT);
}

void HttpServer::Impl::Refuse(Connection& c, const Refusal& refusal) {
  const Request* head = c.reader.Head();
  Response response = refusals_(refusal, head ? std::string_view(head->method) : std::string_view(),
                                head ? std::string_view(head->target) : std::string_view());
  const bool head_only = head && head->method == "HEAD";
  c.out = SerializeResponse(response, false, head_only ? BodyOnWire::Omit : BodyOnWire::Send);
  c.sent = 0;
  c.phase = Phase::Writing;
  c.closeAfterWrite = true;
  c.lingerOnClose = true;
  Flush(c);
}

void HttpServer::Impl::WorkerLoop() {
  while (true) {
    std::optional<Job> job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsReady_.wait(lock, [this] { return workersStop_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Response response;
    try {
      response = handler_(job->request, job->peer);
    } catch (const std::exception& e) {
      response = refusals_(Refusal{500, std::string("internal error: ") + e.what()}, job->request.method,
                           job->request.target);
    }
    const bool keepAlive = job->request.keepAlive && !response.close && !stopping_;
    const auto body = job->request.method == "HEAD" ? BodyOnWire::Omit : BodyOnWire::Send;
    Answer answer{job->fd, job->id, SerializeResponse(response, keepAlive, body), !keepAlive};
    {
      std::lock_guard lock(answersMutex_);
      answers_.push_back(std::move(answer));
    }
    Wake();
  }
}

void HttpServer::Impl::DeliverAnswers() {
  std::vector<Answer> ready;
  {
    std::lock_guard lock(answersMutex_);
    ready.swap(answers_);
  }
  for (auto& answer : ready) {
    const auto it = connections_.find(answer.fd);
    if (it == connections_.end() || it->second->id != answer.id) continue;
    Connection& c = *it->second;
    c.out = std::move(answer.bytes);
    c.sent = 0;
    c.phase = Phase::Writing;
    c.closeAfterWrite = answer.close || c.peerClosed || draining_;
    Flush(c);
  }
}

void HttpServer::Impl::Flush(Connection& c) {
  while (c.sent < c.out.size()) {
    const ssize_t sent = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
    if (sent > 0) {
      c.sent += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      SetInterest(c, EPOLLOUT);
      if (c.timer != Timer::Write) SetTimer(c, Timer::Write, config_.writeTimeout);
      return;
    }
    Close(c);
    return;
  }
  FinishWrite(c);
}

void HttpServer::Impl::FinishWrite(Connection& c) {
  c.out.clear();
  if (c.out.capacity() > kReadChunk) c.out.shrink_to_fit();
  c.sent = 0;
  if (c.closeAfterWrite) {
    if (!c.lingerOnClose || c.peerClosed) {
      Close(c);
      return;
    }
    // Closing with unread bytes would reset the connection and could lose the answer: say we are done
    // writing, then drop what still comes for a moment.
    ::shutdown(c.fd, SHUT_WR);
    c.phase = Phase::Lingering;
    c.lingered = 0;
    SetInterest(c, EPOLLIN);
    SetTimer(c, Timer::Linger, std::chrono::duration_cast<std::chrono::milliseconds>(kLingerTime));
    return;
  }
  c.phase = Phase::Reading;
  SetInterest(c, EPOLLIN);
  SetTimer(c, Timer::Idle, config_.idleTimeout);
  if (c.reader.Started()) Advance(c, c.reader.Advance());  // a pipelined request is already here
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
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    break;
  }
  Close(c);
}

void HttpServer::Impl::Close(Connection& c) {
  const int fd = c.fd;
  epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
  ::close(fd);
  connections_.erase(fd);  // destroys `c`
  acceptPaused_ = false;    // a descriptor is free again
  ArmListener();
}

void HttpServer::Impl::Sweep(Clock::time_point now) {
  lastSweep_ = now;
  std::vector<Connection*> due;
  for (auto& [fd, c] : connections_) {
    if (c->timer != Timer::None && c->deadline <= now) due.push_back(c.get());
  }
  for (Connection* c : due) {
    if (c->timer == Timer::Head || c->timer == Timer::Body) {
      c->timer = Timer::None;
      Refuse(*c, Refusal{408, "request timeout"});
    } else {
      Close(*c);
    }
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
