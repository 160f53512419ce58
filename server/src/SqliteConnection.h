#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tess::scores {

// A prepared statement that is reset and unbound after each use (see Statement::Run).
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);

    // Steps once: true when a row is available, false when done or on error (see Failed()).
    bool Step();
    std::int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;

    // Resets for the next use, clearing bindings and the error flag.
    void Reset();
    bool Failed() const { return failed_; }
    std::string ErrorMessage() const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool failed_ = false;
};

// Owns one SQLite connection.
class SqliteConnection {
public:
    // Opens (creating if needed) the database file; nullptr and `error` set on failure.
    static std::unique_ptr<SqliteConnection> Open(const std::string& path, std::string& error);

    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    // Runs statements without parameters; false and `error` set on failure.
    bool Execute(const char* sql, std::string& error);
    // Runs a statement returning one text value (e.g. a pragma); empty on failure.
    std::string QueryText(const char* sql);
    // A long-lived statement; nullptr and `error` set on failure.
    std::unique_ptr<Statement> Prepare(const char* sql, std::string& error);

    std::string ErrorMessage() const;

    // Takes ownership of an open handle; use Open().
    explicit SqliteConnection(sqlite3* db) : db_(db) {}

private:
    sqlite3* db_;
};

}  // namespace tess::scores
