// The tessaroo-scores program itself: serving, stopping, and the operator commands.
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

#include "RedisProcess.h"
#include "ServerHarness.h"
#include "common/TempDir.h"

namespace tess::scores::testing {
namespace {

const std::string kProgram = TESS_BINARY_DIR "/server/tessaroo-scores";

// The program serving, its port read from "listening on HOST:PORT," (-1 when it never says so).
class Serving {
public:
    explicit Serving(std::vector<std::string> args) : process_(WithProgram(std::move(args))) {
        std::smatch match;
        if (process_.ErrUntil(", store ") &&
            std::regex_search(process_.err, match, std::regex("listening on [^ ]*:([0-9]+),"))) {
            port_ = std::stoi(match[1]);
        }
    }
    int port() const { return port_; }
    ChildProcess& process() { return process_; }

    // Static because the constructor needs it before process_ exists; it also serves RunProgram.
    static std::vector<std::string> WithProgram(std::vector<std::string> args) {
        args.insert(args.begin(), kProgram);
        return args;
    }

private:
    ChildProcess process_;
    int port_ = -1;
};

// Wait returns when the program has ended, so this is for commands that finish by themselves. A
// server that starts up well would keep the test waiting.
Finished RunProgram(std::vector<std::string> args) {
    return ChildProcess(Serving::WithProgram(std::move(args))).Wait();
}

class ScoresProgram : public ::testing::Test {
protected:
    void SetUp() override {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        db_ = "sqlite:" + (dir_ / "scores.db").string();
    }
    void TearDown() override { curl_global_cleanup(); }
    // The temporary stream is closed at the end of its statement, so the text is written out
    // before a child process opens the path.
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = (dir_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    tess::testing::TempDir dir_{"tess-program"};
    std::string db_;
};

TEST_F(ScoresProgram, ServesUntilSigtermAndRefusesATakenPort) {
    Serving first({"--listen", "127.0.0.1:0", "--store", db_});
    const int port = first.port();
    ASSERT_GT(port, 0) << first.process().err;
    Report report;
    report.score = "77";
    EXPECT_EQ(HttpGet("http://127.0.0.1:" + std::to_string(port) + kSubmitPath + "?" + Query(report)).status, 200);

    // The first server still holds this port, so the second must end by itself with status 1. Its
    // error output is compared whole, which leaves no room for further lines.
    const auto second = RunProgram({"--listen", "127.0.0.1:" + std::to_string(port), "--store", db_});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err,
              "tessaroo-scores: cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use\n");

    first.process().Signal(SIGTERM);
    const auto stopped = first.process().Wait();
    EXPECT_EQ(stopped.status, 0) << stopped.err;
    EXPECT_NE(stopped.err.find("tessaroo-scores: stopping"), std::string::npos);
    // The text is 25 characters with its newline, so it must be the last thing printed.
    EXPECT_EQ(stopped.err.substr(stopped.err.size() - 25), "tessaroo-scores: stopped\n");
    // The server has ended by now, so the 77 is read from the database file by another process.
    const auto top = RunProgram({"top", "--store", db_, "--game", "GemTiles2DTarsel", "--mode", "Normal"});
    EXPECT_EQ(top.out, "1\t77\tPlayer\n");
}

TEST_F(ScoresProgram, ImportsExportsRemovesAndPrintsBoards) {
    // Five lines of which the second is blank, so four entries count. Ann and Bob tie at 500 and
    // Ann's line comes first, which is what puts her ahead.
    const std::string lines =
        "{\"name_game\":\"G\",\"mode_game\":\"Normal\",\"ime\":\"a\",\"score\":500,\"player_name\":\"Ann\",\"avt\":1}\n"
        "\n"
        "{\"name_game\":\"G\",\"mode_game\":\"Normal\",\"ime\":\"b\",\"score\":500,\"player_name\":\"Bob\",\"avt\":2}\n"
        "{\"name_game\":\"G\",\"mode_game\":\"Normal\",\"ime\":\"c\",\"score\":900,\"player_name\":\"Cy "
        "\\\"C\\\"\",\"avt\":3}\n"
        "{\"name_game\":\"G\",\"mode_game\":\"Timed\",\"ime\":\"c\",\"score\":10,\"player_name\":\"Cy "
        "\\\"C\\\"\",\"avt\":3}\n";
    const auto imported = RunProgram({"import", "--store", db_, Write("in.jsonl", lines)});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.err.find("imported 4 entries"), std::string::npos) << imported.err;

    // Two rows cut the board inside the tie: Cy has 900, Ann takes second place and Bob drops out.
    const auto top = RunProgram({"top", "--store", db_, "--game", "G", "--mode", "Normal", "--n", "2"});
    EXPECT_EQ(top.status, 0);
    EXPECT_EQ(top.out, "1\t900\tCy \"C\"\n2\t500\tAnn\n");

    // Exported in the order the scores were reached, board by board: the same lines again.
    const auto file = (dir_ / "out.jsonl").string();
    const auto exported = RunProgram({"export", "--store", db_, "--output", file});
    EXPECT_EQ(exported.status, 0) << exported.err;
    std::string expected = lines;
    // Takes one newline out of the pair, which removes the blank line the import skipped.
    expected.erase(expected.find("\n\n"), 1);
    EXPECT_EQ(Read(file), expected);
    // Without --output the entries go to standard output, and --db takes a bare path where --store
    // takes a sqlite: address.
    EXPECT_EQ(RunProgram({"export", "--db", (dir_ / "scores.db").string()}).out, expected);

    // c has a score under Normal and one under Timed, hence 2 boards. Afterwards Ann and Bob move
    // up to places 1 and 2.
    const auto removed = RunProgram({"remove", "--store", db_, "--ime", "c"});
    EXPECT_EQ(removed.status, 0);
    EXPECT_EQ(removed.out, "removed c from 2 boards\n");
    EXPECT_EQ(RunProgram({"top", "--store", db_, "--game", "G", "--mode", "Normal"}).out, "1\t500\tAnn\n2\t500\tBob\n");
    EXPECT_EQ(RunProgram({"remove", "--store", db_, "--ime", "bad id!"}).status, 1);
}

TEST_F(ScoresProgram, ExplainsWhatItCannotDo) {
    const std::string good =
        "{\"name_game\":\"G\",\"mode_game\":\"N\",\"ime\":\"a\",\"score\":5,\"player_name\":\"A\",\"avt\":0}\n";
    const auto faulty =
        RunProgram({"import", "--store", db_,
                    Write("bad.jsonl", good + "not json\n" + good +
                                           "{\"name_game\":\"G\",\"mode_game\":\"N\",\"ime\":\"a b\",\"score\":5,"
                                           "\"player_name\":\"A\",\"avt\":0}\n" +
                                           "{\"name_game\":\"G\",\"mode_game\":\"N\",\"ime\":\"a\",\"score\":-5,"
                                           "\"player_name\":\"A\",\"avt\":0}\n")});
    EXPECT_EQ(faulty.status, 1);
    EXPECT_NE(faulty.err.find("bad.jsonl:2: not a JSON object"), std::string::npos) << faulty.err;
    EXPECT_NE(faulty.err.find("bad.jsonl:4: invalid ime"), std::string::npos) << faulty.err;
    EXPECT_NE(faulty.err.find("bad.jsonl:5: invalid score"), std::string::npos) << faulty.err;
    EXPECT_NE(faulty.err.find("3 faulty lines"), std::string::npos) << faulty.err;
    EXPECT_NE(faulty.err.find("nothing imported"), std::string::npos);
    EXPECT_EQ(RunProgram({"top", "--store", db_, "--game", "G", "--mode", "N"}).out, "");

    const auto missing = RunProgram({"export", "--store", "sqlite:" + (dir_ / "none.db").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no database at"), std::string::npos);
    // Reading from a missing database must not create an empty one in passing.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.db"));
    EXPECT_EQ(RunProgram({"import", "--store", db_, (dir_ / "absent.jsonl").string()}).status, 1);
    // Status 2 means the command line was not understood; commands that were understood but failed
    // give 1.
    const auto usage = RunProgram({"--listen", "nonsense"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("Usage: tessaroo-scores"), std::string::npos);
    EXPECT_EQ(RunProgram({"--help"}).status, 0);

    // A Redis that is not there: the operator command fails at once and says so.
    const auto unreachable = RunProgram(
        {"top", "--store", "redis://127.0.0.1:" + std::to_string(FreeLoopbackPort()), "--game", "G", "--mode", "N"});
    EXPECT_EQ(unreachable.status, 1);
    EXPECT_NE(unreachable.err.find("top: redis: "), std::string::npos) << unreachable.err;
}

TEST_F(ScoresProgram, MovesBoardsFromSqliteToRedis) {
    RedisProcess redis;
    ASSERT_TRUE(redis.Start()) << redis.error();
    const std::string store = "redis://127.0.0.1:" + std::to_string(redis.port()) + "/2";
    // Zed comes before Ay at the same score, the reverse of their device ids, so a store that
    // broke ties by id would swap them.
    const std::string lines =
        "{\"name_game\":\"G\",\"mode_game\":\"Normal\",\"ime\":\"z\",\"score\":5,\"player_name\":\"Zed\",\"avt\":0}\n"
        "{\"name_game\":\"G\",\"mode_game\":\"Normal\",\"ime\":\"a\",\"score\":5,\"player_name\":\"Ay\",\"avt\":0}\n";
    ASSERT_EQ(RunProgram({"import", "--store", db_, Write("in.jsonl", lines)}).status, 0);
    const auto backup = (dir_ / "backup.jsonl").string();
    ASSERT_EQ(RunProgram({"export", "--store", db_, "--output", backup}).status, 0);
    const auto moved = RunProgram({"import", "--store", store, backup});
    EXPECT_EQ(moved.status, 0) << moved.err;
    EXPECT_EQ(RunProgram({"top", "--store", store, "--game", "G", "--mode", "Normal"}).out, "1\t5\tZed\n2\t5\tAy\n");
    // The entries have gone through SQLite, a file and Redis and still come back as the same text,
    // order included.
    EXPECT_EQ(RunProgram({"export", "--store", store}).out, lines);
}

}  // namespace
}  // namespace tess::scores::testing
