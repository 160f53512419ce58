// Loopback throughput and latency of tessaroo-scores: SQLite boards of 1,000, 100,000 and 1,000,000
// devices served in process, a submit's latency beside 40 stalled clients, and a Redis board of
// 1,000,000 devices served by one and by four tessaroo-scores processes. Boards are filled in bulk
// through the store's import, not over HTTP.
// Usage: server_bench [--seconds N] [--clients N] [--redis-clients N] [--client-threads N]
//                     [--redis-io-threads N] [--redis-nice N] [--redis-runs 1,4] [--only sqlite|redis]
#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <hiredis/hiredis.h>
#include "ChildProcess.h"
#include "LoadClient.h"
#include "RedisFigures.h"
#include "RedisProcess.h"
#include "common/TempDir.h"

#include "src/RedisScoreStore.h"
#include "src/ScoreServer.h"
#include "src/SqliteScoreStore.h"

using namespace tess::scores;
using Clock = std::chrono::steady_clock;

namespace {

// The result of one run, as Summarise fills it. Requests that failed are included in the request
// count, so the rate is of attempts, and the failures have to be read beside it.
struct Figures {
    long requests = 0;
    long failures = 0;
    double seconds = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double rate() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
};

// libcurl takes any other count than the one it handed over as a write error and ends the
// transfer. Without a callback it would print the answers to stdout, among the figures.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// A kept-alive connection speaking just enough HTTP/1.1 for the server's answers (which always carry
// Content-Length); much lighter than a general client, so the figures are the server's.
class BenchConnection {
public:
    explicit BenchConnection(int port) : port_(port) {}
    ~BenchConnection() { Close(); }

    // The answer's status, 0 when the exchange failed (the next one connects again).
    int Get(const std::string& target) {
        // Connects on first use and again after a failure or an answer that closes the connection,
        // so the latency of such a request includes the connect.
        if (fd_ < 0 && (fd_ = tess::scores::bench::ConnectLoopback(port_)) < 0) return 0;
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: bench\r\n\r\n";
        // MSG_NOSIGNAL turns a connection closed by the server into an error here, where SIGPIPE
        // would end the whole benchmark. A short send counts as a failure too.
        if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return Fail();
        std::optional<tess::scores::bench::Answer> answer;
        while (!(answer = tess::scores::bench::FrontAnswer(buffer_))) {
            if (!Fill()) return Fail();
        }
        // Removes just this answer. Bytes beyond it stay in the buffer for the next call, so the
        // framing holds however recv splits the stream.
        buffer_.erase(0, answer->bytes);
        if (answer->close) Close();
        return answer->status;
    }

private:
    bool Fill() {
        char chunk[16384];
        // Zero means that the server closed the connection. In the middle of an answer that is as
        // much a failure as an error is.
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    // Drops the connection along with the failed request: a late or half-read answer left on it
    // would be taken for the answer to the next request.
    int Fail() {
        Close();
        return 0;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        buffer_.clear();
    }

    int port_;
    int fd_ = -1;
    std::string buffer_;
};

// Takes the latencies by value because it sorts them; callers that are done with theirs move them
// in. With 200 samples p50 is index 100 and p99 index 198. With no samples both percentiles stay
// 0.
Figures Summarise(std::vector<double> latencies, long failures, double seconds) {
    Figures f;
    f.seconds = seconds;
    f.failures = failures;
    f.requests = static_cast<long>(latencies.size());
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        f.p50Ms = latencies[latencies.size() / 2];
        f.p99Ms = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
    return f;
}

// A report of a random score for one of `devices` devices (the same reports as before the HTTP layer
// was rewritten).
std::string RandomReport(std::mt19937& random, int devices) {
    const int device = static_cast<int>(random() % static_cast<unsigned>(devices));
    const int score = static_cast<int>(random() % 200000);
    char target[512];
    std::snprintf(
        target, sizeof target,
        "%s?ime=bench-%d&name_game=GemTiles2DTarsel&mode_game=Normal&score=%d&player_name=Player%%20%d&avt=0&around=4",
        kSubmitPath, device, score, device);
    return target;
}

// `clients` threads, each on a kept-alive connection to one of `ports` in turn, reporting random
// scores for `devices` devices (the same reports as before the HTTP layer was rewritten).
Figures Drive(const std::vector<int>& ports, int devices, double seconds, int clients) {
    std::atomic<bool> stop = false;
    // Sized before the threads start: each thread writes only its own slot and the vectors are
    // never resized meanwhile, so no lock is needed. The slots are read only after the joins.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::vector<long> failures(static_cast<std::size_t>(clients), 0);
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int t = 0; t < clients; ++t) {
        threads.emplace_back([&, t] {
            // Seeds depend only on the thread's number (1, 7920, 15839 and so on), so a thread
            // draws the same sequence of reports each time Drive is called with the same number of
            // devices.
            std::mt19937 random(static_cast<unsigned>(t * 7919 + 1));
            // Ports are dealt out in turn: with 8 clients and 4 ports, each port gets 2
            // connections.
            BenchConnection connection(ports[static_cast<std::size_t>(t) % ports.size()]);
            while (!stop.load(std::memory_order_relaxed)) {
                const std::string target = RandomReport(random, devices);
                const auto begin = Clock::now();
                const int status = connection.Get(target);
                latencies[static_cast<std::size_t>(t)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
                if (status != 200) ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // Threads look at the flag between requests, so each finishes the one it is in. The time
    // reported runs on past the joins and covers those last requests, which are counted as well.
    stop = true;
    for (auto& t : threads) t.join();
    std::vector<double> all;
    long failed = 0;
    for (int t = 0; t < clients; ++t) {
        all.insert(all.end(), latencies[static_cast<std::size_t>(t)].begin(),
                   latencies[static_cast<std::size_t>(t)].end());
        failed += failures[static_cast<std::size_t>(t)];
    }
    return Summarise(std::move(all), failed, std::chrono::duration<double>(Clock::now() - start).count());
}

void Print(const std::string& label, const Figures& f) {
    std::printf("%-52s %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  (%ld requests, %ld failed)\n", label.c_str(), f.rate(),
                f.p50Ms, f.p99Ms, f.requests, f.failures);
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Gives 0 for a file that cannot be read or does not exist, as a write-ahead log may not once its
// database is closed.
std::uintmax_t FileSize(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// `devices` devices with random scores, in bulk through the store's import.
bool Fill(ScoreStore& store, int devices, const char* what) {
    // A fixed seed and one draw per device make the boards comparable: device i gets the same
    // score on every board that includes it, whatever the store.
    std::mt19937 random(42);
    int next = 0;
    const auto start = Clock::now();
    const auto outcome = store.Import([&]() -> std::optional<BoardEntry> {
        // An empty optional ends the import. The callback holds references to next and random,
        // which live until Import has returned.
        if (next == devices) return std::nullopt;
        const int i = next++;
        return BoardEntry{"GemTiles2DTarsel",
                          "Normal",
                          "bench-" + std::to_string(i),
                          static_cast<std::int64_t>(random() % 200000),
                          "Player " + std::to_string(i),
                          0};
    });
    if (!outcome.ok()) {
        std::fprintf(stderr, "filling %s failed: %s\n", what, outcome.error.c_str());
        return false;
    }
    std::printf("  %s: %d devices imported in %.1f s\n", what, devices,
                std::chrono::duration<double>(Clock::now() - start).count());
    return true;
}

// RunRedis asks for the same through command-line flags. A setting changed here must be changed
// there as well, or the SQLite and Redis figures are no longer taken on equal terms.
ServerSettings BenchSettings() {
    ServerSettings settings;
    settings.devicePerMinute = 0;
    settings.addressPerMinute = 0;
    settings.accessLog = false;
    return settings;
}

// Sequential submits on fresh connections while 40 clients sit on half-sent requests.
void StalledClients(int port) {
    std::vector<int> stalled;
    for (int i = 0; i < 40; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            // The request stops inside a header name, without the blank line that ends the
            // headers, so the server has to go on waiting for the rest.
            const std::string half = std::string("GET ") + kSubmitPath + "?ime=stalled HTTP/1.1\r\nHo";
            [[maybe_unused]] const auto sent = ::send(fd, half.data(), half.size(), MSG_NOSIGNAL);
        }
        stalled.push_back(fd);
    }
    std::vector<double> latencies;
    long failures = 0;
    const auto start = Clock::now();
    for (int i = 0; i < 200; ++i) {
        // A new handle for each submit means that no connection is reused, so each latency
        // includes connecting and being accepted while the stalled clients are there.
        CURL* curl = curl_easy_init();
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + kSubmitPath + "?ime=normal-" +
                                std::to_string(i) +
                                "&name_game=GemTiles2DTarsel&mode_game=Normal&score=7&player_name=P&avt=0&around=4";
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Bounds a submit that the stalled clients hold up: it shows as a latency of about 20,000
        // ms instead of hanging the benchmark.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 20000L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
        const auto begin = Clock::now();
        long status = 0;
        if (curl_easy_perform(curl) != CURLE_OK) ++failures;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200) ++failures;
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        curl_easy_cleanup(curl);
    }
    // Passed as a copy, since the maximum is still taken from these latencies below.
    const auto f = Summarise(latencies, failures, std::chrono::duration<double>(Clock::now() - start).count());
    std::printf("%-52s p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms  (%ld failed)\n",
                "submit on a new connection, 40 stalled", f.p50Ms, f.p99Ms,
                *std::max_element(latencies.begin(), latencies.end()), f.failures);
    // Closed only now: the stalled connections have to stay open through all 200 submits for the
    // figure to mean anything.
    for (int fd : stalled) ::close(fd);
}

// Each board has its own database, server and port, and its files are removed before the next,
// larger one is built. A failure to open, fill or start ends the SQLite runs, and main then skips
// Redis as well.
bool RunSqlite(const std::filesystem::path& dir, double seconds, int clients) {
    for (int devices : {1000, 100000, 1000000}) {
        const auto db = dir / ("sqlite-" + std::to_string(devices) + ".db");
        std::string error;
        auto store = SqliteScoreStore::Open(db.string(), SqliteScoreStore::kDefaultConnections, error);
        if (!store) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        if (!Fill(*store, devices, "SQLite")) return false;
        ScoreServer server(
            *store, [](const std::string&) {}, BenchSettings());
        // Port 0 lets the system pick a free port, so the benchmark cannot clash with a server
        // already running; Port() tells which one it was.
        if (!server.Start("127.0.0.1", 0)) return false;
        char label[96];
        std::snprintf(label, sizeof label, "SQLite, %d devices", devices);
        Print(label, Drive({server.Port()}, devices, seconds, clients));
        if (devices == 1000) StalledClients(server.Port());
        // The server works on *store, so it is stopped before the store is destroyed. Closing the
        // store before the sizes are read lets SQLite finish its work on the files first.
        server.Stop();
        store.reset();
        std::printf("  database %.1f MB (+ WAL %.1f MB)\n", static_cast<double>(FileSize(db)) / 1e6,
                    static_cast<double>(FileSize(db.string() + "-wal")) / 1e6);
        std::filesystem::remove(db);
        std::filesystem::remove(db.string() + "-wal");
        std::filesystem::remove(db.string() + "-shm");
    }
    return true;
}

// The Redis runs' clients: the same offered load for one server and for four, enough to keep every
// worker of four servers busy with requests waiting behind them.
struct RedisLoad {
    int connections = 128;
    int threads = 4;
};

// How redis-server runs: io-threads (1 is Redis's own default, none), and a nice value for it (0:
// as started; below 0, which needs root, lets it run as if it had a core of its own on a busy machine).
struct RedisSetup {
    int ioThreads = 1;
    int nice = 0;
    std::vector<int> runs = {1, 4};  // server processes of each run, in order
};

// One redis-server and one imported board serve all the runs, so later runs work on a board that
// earlier ones have changed. Each run starts its own server processes, warms them up, measures
// between two sets of samples, and stops them before the next run.
bool RunRedis(double seconds, RedisLoad load, RedisSetup setup) {
    std::vector<std::string> options;
    if (setup.ioThreads > 1)
        options = {"--io-threads", std::to_string(setup.ioThreads), "--io-threads-do-reads", "yes"};
    tess::scores::testing::RedisProcess redis(options);
    if (!redis.Start()) {
        std::fprintf(stderr, "%s\n", redis.error().c_str());
        return false;
    }
    if (setup.nice != 0 && ::setpriority(PRIO_PROCESS, static_cast<id_t>(redis.pid()), setup.nice) != 0) {
        std::fprintf(stderr, "cannot give redis-server the nice value %d: %s\n", setup.nice, std::strerror(errno));
        return false;
    }
    if (setup.ioThreads > 1 || setup.nice != 0) {
        std::printf("  redis-server with %d io-threads, nice %d\n", setup.ioThreads, setup.nice);
    }
    constexpr int kDevices = 1000000;
    {
        // The importing store lives only in this block, so it is gone before the runs begin and
        // has no part in what is measured.
        RedisScoreStore store(redis.Settings());
        if (!Fill(store, kDevices, "Redis")) return false;
    }
    const std::string address = "redis://127.0.0.1:" + std::to_string(redis.port());
    double single = 0;
    unsigned run = 0;
    for (int processes : setup.runs) {
        std::vector<std::unique_ptr<tess::scores::testing::ChildProcess>> servers;
        std::vector<int> ports;
        for (int i = 0; i < processes; ++i) {
            servers.push_back(std::make_unique<tess::scores::testing::ChildProcess>(
                std::vector<std::string>{TESS_SCORES_PROGRAM, "--listen", "127.0.0.1:0", "--store", address,
                                         "--device-limit", "0", "--address-limit", "0", "--no-access-log"}));
            std::smatch match;
            auto& process = *servers.back();
            // Each server reports its address on stderr. Waiting for the text after the port
            // ensures that the number has arrived whole before the pattern reads it. The match
            // points into process.err, so it is used before that string can change.
            if (!process.ErrUntil(", store ") ||
                !std::regex_search(process.err, match, std::regex("listening on [^ ]*:([0-9]+),"))) {
                std::fprintf(stderr, "tessaroo-scores did not start: %s\n", process.err.c_str());
                return false;
            }
            ports.push_back(std::stoi(match[1]));
        }
        char label[96];
        std::snprintf(label, sizeof label, "Redis, %d devices, %d server process%s", kDevices, processes,
                      processes == 1 ? "" : "es");
        auto serverCpu = [&] {
            double total = 0;
            for (const auto& server : servers) total += tess::scores::bench::ProcessCpuSeconds(server->pid());
            return total;
        };
        // A stream of reports of its own for each run: the second must not repeat the first's, which
        // would all have been kept already and so be cheaper. A second of it first, unmeasured, so that
        // no run pays for what the import left Redis to tidy or for the servers' first connections.
        const auto report = [](std::mt19937& random) { return RandomReport(random, kDevices); };
        // The warm-up takes 1000 + run and the measured run takes ++run, so the first pair is 1000
        // and 1 and the second 1001 and 2. With a short list of runs no number comes up twice.
        tess::scores::bench::EventClients(ports, load.connections, load.threads, 1.0, 1000 + run, report);
        // Comes after the warm-up and before the first sample, so the command statistics start
        // from the measured run.
        tess::scores::bench::ResetCommandStats(redis.Settings());
        const auto before = tess::scores::bench::SampleRedis(redis.Settings());
        const double serversBefore = serverCpu();
        const double clientsBefore = tess::scores::bench::SelfCpuSeconds();
        const auto mainBefore = tess::scores::bench::MainThreadTimes(redis.pid());
        // The clock starts after the samples and is read again before Summarise sorts, so neither
        // the sampling nor the sorting counts towards the request rate.
        const auto start = Clock::now();
        auto latencies =
            tess::scores::bench::EventClients(ports, load.connections, load.threads, seconds, ++run, report);
        const auto figures = Summarise(std::move(latencies.ms), latencies.failures,
                                       std::chrono::duration<double>(Clock::now() - start).count());
        const double clientsUsed = tess::scores::bench::SelfCpuSeconds() - clientsBefore;
        const auto mainAfter = tess::scores::bench::MainThreadTimes(redis.pid());
        const double serversUsed = serverCpu() - serversBefore;
        const auto after = tess::scores::bench::SampleRedis(redis.Settings());
        Print(label, figures);
        tess::scores::bench::PrintRedisShare(before, after, mainBefore, mainAfter, figures.seconds, figures.requests,
                                             serversUsed, clientsUsed);
        // Remembers the latest one-process rate as the base for the runs after it. With 1,4 at
        // 10,000 and 30,000 requests a second the second run prints 3.00x; with 4,1 the first run
        // has no base and prints no ratio.
        if (processes == 1)
            single = figures.rate();
        else if (single > 0)
            std::printf("  %d processes / 1 process (the last run of one): %.2fx\n", processes,
                        figures.rate() / single);
        // Each server is waited for after its signal, so none of them still uses the processor or
        // Redis when the next run starts.
        for (auto& server : servers) {
            server->Signal(SIGTERM);
            server->Wait();
        }
    }
    return true;
}

// "1,4,1": the server processes of each Redis run; runs of 1 to 16 only.
std::vector<int> ProcessCounts(const std::string& list) {
    std::vector<int> counts;
    std::size_t start = 0;
    // For the last entry, min turns "no comma" into the list's length, and start then passes the
    // end and stops the loop. Text that is not a number becomes 0 and is dropped with the other
    // out-of-range counts: "1,20,x" gives just 1, and an empty list gives the default 1,4.
    while (start <= list.size()) {
        const auto comma = std::min(list.find(',', start), list.size());
        const int count = std::atoi(list.substr(start, comma - start).c_str());
        if (count >= 1 && count <= 16) counts.push_back(count);
        start = comma + 1;
    }
    return counts.empty() ? std::vector<int>{1, 4} : counts;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    int clients = 8;
    RedisLoad redisLoad;
    RedisSetup redisSetup;
    std::string only;
    // Options are read in pairs, so an unknown one is skipped together with its value, and a last
    // option without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(0.5, std::atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--clients") == 0)
            clients = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--redis-clients") == 0)
            redisLoad.connections = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--client-threads") == 0)
            redisLoad.threads = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--redis-io-threads") == 0)
            redisSetup.ioThreads = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--redis-nice") == 0)
            redisSetup.nice = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--redis-runs") == 0)
            redisSetup.runs = ProcessCounts(argv[i + 1]);
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
    }
    // Line buffering shows each figure as soon as it is printed, even when the output goes to a
    // file or a pipe. It has to be set before the first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Done once here, while there is a single thread, before Drive and the servers start theirs.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const tess::testing::TempDir dir{"tess-scores-bench"};
    std::printf("loopback, %.1f s per run, %u hardware threads, load average %s\n", seconds,
                std::thread::hardware_concurrency(), LoadAverage().c_str());
    bool done = true;
    if (only.empty() || only == "sqlite") {
        std::printf("SQLite: %d client threads, one server in this process\n", clients);
        done = RunSqlite(dir.Path(), seconds, clients);
    }
    // An --only value other than sqlite or redis runs neither part, and the exit code is still 0.
    if (done && (only.empty() || only == "redis")) {
        std::printf("Redis: %d client connections on %d threads, spread over the server processes\n",
                    redisLoad.connections, redisLoad.threads);
        done = RunRedis(seconds, redisLoad, redisSetup);
    }
    std::printf("load average after: %s\n", LoadAverage().c_str());
    curl_global_cleanup();
    return done ? 0 : 1;
}
