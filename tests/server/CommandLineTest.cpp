/*
 * Runs argument lists through ParseCommandLine and checks its two outcomes: options filled in, or
 * no options and an error text. The lists leave out the program's name, so the first argument may
 * already be a command such as "export" or an option. The accepting tests assert that options is
 * present before they read it, because reading an empty one is undefined behaviour. Refusals share
 * one table in the last test, so a new rule about bad input usually needs just a new row there.
 */
#include <gtest/gtest.h>

#include "src/CommandLine.h"

namespace tess::scores {
namespace {

TEST(CommandLine, DefaultsToServingOnLoopbackFromALocalFile) {
    // An empty list must still give a complete set of options, so that a server can start from the
    // defaults alone.
    const auto parsed = ParseCommandLine({});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->command, Command::Serve);
    EXPECT_EQ(parsed.options->host, "127.0.0.1");
    EXPECT_EQ(parsed.options->port, 8787);
    // std::get throws std::bad_variant_access if the store holds another kind of address, so this
    // also checks that the default store is SQLite.
    EXPECT_EQ(std::get<SqliteAddress>(parsed.options->store).path, "./tessaroo-scores.db");
    EXPECT_EQ(parsed.options->devicePerMinute, 60);
    EXPECT_EQ(parsed.options->addressPerMinute, 600);
    EXPECT_FALSE(parsed.options->help);
}

TEST(CommandLine, ReadsServeOptions) {
    // No command is named, so these are read as options of serve. The values differ from the
    // defaults checked above (port 9000 against 8787, address limit 1000 against 600), so an
    // option that was parsed but dropped would show.
    const auto parsed =
        ParseCommandLine({"--listen", "0.0.0.0:9000", "--db", "/tmp/x.db", "--workers", "32", "--device-limit", "0",
                          "--address-limit", "1000", "--max-connections", "50", "--no-access-log", "--help"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->host, "0.0.0.0");
    EXPECT_EQ(parsed.options->port, 9000);
    EXPECT_EQ(std::get<SqliteAddress>(parsed.options->store).path, "/tmp/x.db");
    EXPECT_EQ(parsed.options->workers, 32);
    // Zero is a valid limit, while -1 is refused in the table below; for --workers zero itself is
    // refused.
    EXPECT_EQ(parsed.options->devicePerMinute, 0);
    EXPECT_EQ(parsed.options->addressPerMinute, 1000);
    EXPECT_EQ(parsed.options->maxConnections, 50u);
    EXPECT_FALSE(parsed.options->accessLog);
    // Asking for help is a flag in the result and not an error, and the options given before it
    // are still read.
    EXPECT_TRUE(parsed.options->help);

    // The brackets keep the colons of an IPv6 address apart from the one before the port:
    // "[::1]:0" gives host "::1" and port 0. Port 0 is accepted for listening, where it asks the
    // system for a free port, but refused in a redis address, where there would be nothing to
    // connect to.
    const auto v6 = ParseCommandLine({"serve", "--listen", "[::1]:0", "--store", "redis://[::1]:7000/3"});
    ASSERT_TRUE(v6.options) << v6.error;
    EXPECT_EQ(v6.options->host, "::1");
    EXPECT_EQ(v6.options->port, 0);
    const auto& redis = std::get<RedisAddress>(v6.options->store);
    EXPECT_EQ(redis.host, "::1");
    EXPECT_EQ(redis.port, 7000);
    EXPECT_EQ(redis.database, 3);
}

TEST(CommandLine, ReadsOperatorCommands) {
    // Export takes its file from --output and import takes it from a bare argument, yet both end
    // up in the same field, file.
    const auto exported = ParseCommandLine({"export", "--store", "sqlite:/tmp/a.db", "--output", "/tmp/out.jsonl"});
    ASSERT_TRUE(exported.options) << exported.error;
    EXPECT_EQ(exported.options->command, Command::Export);
    EXPECT_EQ(exported.options->file, "/tmp/out.jsonl");

    const auto imported = ParseCommandLine({"import", "--store", "redis://db.local", "backup.jsonl"});
    ASSERT_TRUE(imported.options) << imported.error;
    EXPECT_EQ(imported.options->command, Command::Import);
    EXPECT_EQ(imported.options->file, "backup.jsonl");
    // An address without a port falls back to 6379, the usual Redis port.
    EXPECT_EQ(std::get<RedisAddress>(imported.options->store).port, 6379);

    const auto removed = ParseCommandLine({"remove", "--db", "a.db", "--ime", "dev-1"});
    ASSERT_TRUE(removed.options) << removed.error;
    EXPECT_EQ(removed.options->ime, "dev-1");

    const auto top = ParseCommandLine({"top", "--game", "G", "--mode", "Normal", "--n", "5"});
    ASSERT_TRUE(top.options) << top.error;
    EXPECT_EQ(top.options->nameGame, "G");
    EXPECT_EQ(top.options->modeGame, "Normal");
    EXPECT_EQ(top.options->count, 5);
}

TEST(CommandLine, RefusesMalformedArguments) {
    // Most rows break a single rule: "h:65536" is one past the highest port, and "h:8a" must not
    // be read as port 8. The later rows pair a command with something it needs but lacks, as
    // import without a file, or with an option that belongs to another command, as export with
    // --listen.
    const std::vector<std::vector<std::string>> bad = {{"--listen"},
                                                       {"--listen", "8787"},
                                                       {"--listen", "host:"},
                                                       {"--listen", ":80"},
                                                       {"--listen", "h:65536"},
                                                       {"--listen", "h:-1"},
                                                       {"--listen", "h:8a"},
                                                       {"--db"},
                                                       {"--db", ""},
                                                       {"--port", "1"},
                                                       {"extra"},
                                                       {"--store", "postgres://x"},
                                                       {"--store", "sqlite:"},
                                                       {"--store", "redis://"},
                                                       {"--store", "redis://h:0"},
                                                       {"--store", "redis://h:70000"},
                                                       {"--store", "redis://h/x"},
                                                       {"--store", "redis://user:pw@h"},
                                                       {"--workers", "0"},
                                                       {"--device-limit", "-1"},
                                                       {"--max-connections", "x"},
                                                       {"import", "--store", "sqlite:a.db"},
                                                       {"import", "a", "b"},
                                                       {"remove", "--db", "a.db"},
                                                       {"top", "--game", "G"},
                                                       {"export", "--listen", "h:1"},
                                                       {"serve", "--ime", "x"},
                                                       {"top", "--no-access-log"},
                                                       {"top", "--game", "G", "--mode", "M", "--n", "0"}};
    for (const auto& args : bad) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        const auto parsed = ParseCommandLine(args);
        EXPECT_FALSE(parsed.options) << joined;
        // A refusal has to come with a reason, or the operator would see a failure without a
        // cause.
        EXPECT_FALSE(parsed.error.empty()) << joined;
    }
}

}  // namespace
}  // namespace tess::scores
