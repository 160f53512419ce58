/*
 * Gives each test its own running server, database file and log, and the means to talk to it. A
 * Report is turned into an escaped query, sent as a GET through libcurl, and comes back as an
 * HttpReply with status, headers and body. ServerTest starts the store before the server and takes
 * them down in reverse, since the server works on the store. Tests can look behind the replies
 * through the store, a dump of the database or the collected log lines. FailingStore stands in for
 * a store where a test needs errors.
 */
#pragma once

// A real score server on 127.0.0.1 with a fresh database file, plus a libcurl client.

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RawClient.h"
#include "common/TempDir.h"
#include "src/ScoreServer.h"
#include "src/SqliteScoreStore.h"

namespace tess::scores::testing {

// A transfer that fails before any response leaves status at 0, with the reason in code; an HTTP
// error such as 404 still has code CURLE_OK.
struct HttpReply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::string headers;  // the response's header lines, as sent
};

inline std::string Escape(const std::string& text) {
    CURL* curl = curl_easy_init();
    // The result belongs to libcurl and must go back through curl_free, so it is copied into a
    // string first. For example, "a&b" becomes "a%26b".
    char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    curl_easy_cleanup(curl);
    return out;
}

// `body` is sent when not empty, with `method` as the request method.
inline HttpReply HttpRequest(const std::string& method, const std::string& url, const std::string& body = {}) {
    HttpReply reply;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // This changes only the method word that is sent, not how libcurl handles the exchange.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    // Without this libcurl would wait for the body that a HEAD response announces but never
    // carries.
    if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (!body.empty()) {
        // libcurl keeps this pointer without copying, so the body has to live until the transfer
        // ends, which the reference parameter ensures. The explicit size lets it contain zero
        // bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    // Keeps libcurl from using signals for timeouts, which matters when requests run on several
    // threads at once.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    // The plus sign turns the lambda into a plain function pointer, which a variadic call such as
    // this needs. Returning less than the full size would make libcurl abort the transfer.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    // Called with one complete header line at a time, line ending included, so tests can search
    // for text such as "Allow: GET\r\n".
    curl_easy_setopt(
        curl, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
    reply.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);
    return reply;
}

inline HttpReply HttpGet(const std::string& url) { return HttpRequest("GET", url); }

// The defaults form a valid submission, so a test sets only what it cares about. Numbers are kept
// as strings so that malformed ones can be sent too.
struct Report {
    std::string ime = "dev-1";
    std::string nameGame = "GemTiles2DTarsel";
    std::string modeGame = "Normal";
    std::string score = "0";
    std::string playerName = "Player";
    std::string avt = "0";
    std::string around = "4";
};

inline std::string Query(const Report& r) {
    // Each value is escaped on its own, so an & or = inside a name cannot start another parameter.
    return "ime=" + Escape(r.ime) + "&name_game=" + Escape(r.nameGame) + "&mode_game=" + Escape(r.modeGame) +
           "&score=" + Escape(r.score) + "&player_name=" + Escape(r.playerName) + "&avt=" + Escape(r.avt) +
           "&around=" + Escape(r.around);
}

// A store whose every call fails with `outcome`, as when the disk is full or Redis is gone.
class FailingStore final : public ScoreStore {
public:
    explicit FailingStore(StoreOutcome outcome) : outcome_(std::move(outcome)) {}
    SubmitResult Submit(const Submission&) override { return Failing<SubmitResult>(); }
    // This return type has no room for an outcome, so a failure looks the same as a device without
    // a score.
    std::optional<std::int64_t> Best(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    StoreOutcome Ping() override { return outcome_; }
    BoardRows Top(const std::string&, const std::string&, std::int64_t) override { return Failing<BoardRows>(); }
    BoardList Boards() override { return Failing<BoardList>(); }
    RemoveResult Remove(const std::string&) override { return Failing<RemoveResult>(); }
    StoreOutcome Export(const EntrySink&) override { return outcome_; }
    StoreOutcome Import(const EntrySource&) override { return outcome_; }

private:
    template <typename Result>
    Result Failing() const {
        // Relies on every result type having an outcome member; the other members keep their
        // defaults.
        Result result;
        result.outcome = outcome_;
        return result;
    }
    StoreOutcome outcome_;
};

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the first easy handle is made; TearDown has the matching cleanup.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        dbPath_ = (dir_ / "scores.db").string();
        std::string error;
        store_ = SqliteScoreStore::Open(dbPath_, SqliteScoreStore::kDefaultConnections, error);
        ASSERT_TRUE(store_) << error;
        // Settings() is called here rather than in a constructor, so a derived fixture's override
        // takes effect.
        server_ = std::make_unique<ScoreServer>(
            *store_,
            [this](const std::string& line) {
                // The server calls this from its own threads while a test may be reading the log.
                std::lock_guard lock(logMutex_);
                log_.push_back(line);
            },
            Settings());
        // Port 0 lets the system pick a free port, so test runs do not collide. The real number is
        // known only after Start, which is why base_ is built afterwards.
        ASSERT_TRUE(server_->Start("127.0.0.1", 0));
        base_ = "http://127.0.0.1:" + std::to_string(server_->Port());
    }

    void TearDown() override {
        // The server has to go while the store, clock and log it uses still exist.
        server_.reset();
        store_.reset();
        curl_global_cleanup();
    }

    // Unlimited submissions (these tests send many from one address), deadlines on the manual clock.
    virtual ServerSettings Settings() {
        ServerSettings settings;
        settings.devicePerMinute = 0;
        settings.addressPerMinute = 0;
        // Deadlines follow clock_, so a test moves time forward by hand instead of sleeping.
        settings.http.now = [this] { return clock_.Now(); };
        return settings;
    }

    HttpReply Submit(const Report& report) { return HttpGet(base_ + kSubmitPath + "?" + Query(report)); }
    // The target is sent without escaping, so a test can pass escapes such as %0A as they are.
    HttpReply GetTarget(const std::string& target) { return HttpGet(base_ + target); }

    // Every stored row, read through a connection of its own.
    std::string DatabaseDump() const {
        sqlite3* db = nullptr;
        std::string dump;
        if (sqlite3_open_v2(dbPath_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails, and it still has to be
            // closed.
            sqlite3_close(db);
            return "<cannot open>";
        }
        // The fixed sort order makes equal contents give equal text, so comparing two dumps shows
        // whether anything was stored in between.
        const char* queries[] = {
            "SELECT ime, player_name, avt FROM players ORDER BY ime",
            "SELECT ime, name_game, mode_game, score, seq FROM scores ORDER BY ime, name_game, mode_game",
            "SELECT name, value FROM counters ORDER BY name"};
        for (const char* sql : queries) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            // If preparing failed, stmt is null: the loop is skipped, finalizing does nothing, and
            // the table shows up as empty.
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    const auto* text = sqlite3_column_text(stmt, c);
                    // A row reads like "dev-1|Player|0|", and a null column is written out as
                    // NULL.
                    dump += text ? reinterpret_cast<const char*>(text) : "NULL";
                    dump += '|';
                }
                dump += '\n';
            }
            sqlite3_finalize(stmt);
            dump += "--\n";
        }
        sqlite3_close(db);
        return dump;
    }

    std::vector<std::string> LogLines() {
        // Returns a copy, so the caller can go through it without the lock while more lines
        // arrive. A full log needs the server stopped first.
        std::lock_guard lock(logMutex_);
        return log_;
    }

    ManualClock clock_;
    tess::testing::TempDir dir_{"tess-scores"};
    std::string dbPath_;
    std::unique_ptr<SqliteScoreStore> store_;
    std::unique_ptr<ScoreServer> server_;
    std::string base_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace tess::scores::testing
