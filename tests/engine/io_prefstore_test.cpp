/*
 * Exercises the preference store through its whole cycle: load, change in memory, flush to one
 * JSON file, and load again in a fresh store. The setters change memory, and the file is written
 * by Flush, and then only if something really changed. A file that cannot be used is renamed aside
 * and the store starts empty, so the tests compare the folder's listing as well as the values.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "io_temp_dir.h"

namespace tess {
namespace {

using tess::testing::Names;
using tess::testing::ReadFile;
using tess::testing::TempDir;
using tess::testing::WriteFile;

class PrefStoreTest : public tess::testing::QuietLogTest {
protected:
    // The store derives the names of its temporaries and set-aside copies from this file name, and
    // the tests below spell them out.
    std::filesystem::path File() const { return dir / "prefs.json"; }

    TempDir dir;
};

TEST_F(PrefStoreTest, ValuesSurviveARestart) {
    {
        PrefStore store(File());
        // A missing file counts as a successful load of an empty store, while a file of zero bytes
        // is corrupt, as the "empty" case further down expects.
        EXPECT_TRUE(store.Load());  // no file yet
        store.SetInt("KEY_BEST_SCORE", 1234);
        store.SetInt("negative", -7);
        store.SetBool("isSound", false);
        store.SetBool("isMusic", true);
        store.SetFloat("volume", 0.25f);
        // Quotes, a newline and a non-ASCII letter need escaping or exact UTF-8 to come back
        // unchanged.
        store.SetString("Name", "Zoë \"quoted\"\n");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Flush());
    }
    PrefStore again(File());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("KEY_BEST_SCORE"), 1234);
    EXPECT_EQ(again.GetInt("negative"), -7);
    EXPECT_FALSE(again.GetBool("isSound", true));
    EXPECT_TRUE(again.GetBool("isMusic"));
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_EQ(again.GetString("Name"), "Zoë \"quoted\"\n");
    EXPECT_FALSE(again.HasKey("gone"));
    // GetBool also accepts integers, so the reads above would pass with 0 and 1 in the file; only
    // the raw snapshot tells the two apart.
    EXPECT_TRUE(again.Snapshot()["isSound"].is_boolean());  // stored as true/false, not 0/1

    // DeleteAll has to count as a change, or Flush would skip the write and the third store would
    // still find the old keys.
    again.DeleteAll();
    ASSERT_TRUE(again.Flush());
    PrefStore cleared(File());
    ASSERT_TRUE(cleared.Load());
    EXPECT_TRUE(cleared.Snapshot().empty());
}

TEST_F(PrefStoreTest, FlushWritesOnlyAfterAChange) {
    PrefStore store(File());
    store.Load();
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(File()));  // nothing changed, nothing written

    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    // The foreign content serves as a marker: as long as it is still there, Flush has not written.
    // The store does not reread the file, so its own value stays 1.
    WriteFile(File(), R"({"a": 99})");  // someone else's write
    store.SetInt("a", 1);               // same value: not a change
    store.DeleteKey("missing");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadFile(File()), R"({"a": 99})");

    // The integer 1 and the float 1.0 compare equal as JSON numbers, so the change test must also
    // look at the kind.
    store.SetFloat("a", 1.0f);  // same number, different kind: a change
    ASSERT_TRUE(store.Flush());
    EXPECT_NE(ReadFile(File()), R"({"a": 99})");
}

TEST_F(PrefStoreTest, WrongTypesReadAsTheDefault) {
    WriteFile(File(), R"({"int": 5, "big": 3000000000, "neg": -3000000000, "float": 2.5, "str": "7",
                         "t": true, "f": false, "null": null, "arr": [1], "obj": {"a": 1}, "zero": 0})");
    PrefStore store(File());
    ASSERT_TRUE(store.Load());
    struct Case {
        const char* key;
        int asInt;
        bool asBool;
        float asFloat;
        const char* asString;
    };
    // Asked with defaults -1 / false / -1 / "def".
    const Case cases[] = {
        {"int", 5, true, 5.0f, "def"},       {"big", -1, true, 3e9f, "def"},  // out of int range
        {"neg", -1, true, -3e9f, "def"},     {"float", -1, false, 2.5f, "def"}, {"str", -1, false, -1.0f, "7"},
        {"t", 1, true, -1.0f, "def"},        {"f", 0, false, -1.0f, "def"},     {"null", -1, false, -1.0f, "def"},
        {"arr", -1, false, -1.0f, "def"},    {"obj", -1, false, -1.0f, "def"},  {"zero", 0, false, 0.0f, "def"},
        {"absent", -1, false, -1.0f, "def"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(store.GetBool(c.key, false), c.asBool) << c.key;
        EXPECT_FLOAT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(store.GetString(c.key, "def"), c.asString) << c.key;
    }
    // The table asked with default false, which would also fit a 2.5 converted wrongly; asking
    // with true settles it.
    EXPECT_TRUE(store.GetBool("float", true));  // a float is not a bool: the default comes back
}

TEST_F(PrefStoreTest, NonFiniteFloatsAreRefused) {
    PrefStore store(File());
    store.Load();
    store.SetFloat("v", 1.5f);
    // JSON has no form for NaN or infinity. A refused set leaves the earlier 1.5 in place and
    // creates no key for "w".
    store.SetFloat("v", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("w", std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(store.GetFloat("v"), 1.5f);
    EXPECT_FALSE(store.HasKey("w"));
}

struct CorruptCase {
    const char* name;
    std::string content;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// output could include the megabyte of content.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreCorrupt : public PrefStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// A failed Load renames the bad file, so the folder then holds the copy and no prefs.json. The
// store stays usable, and the next Flush creates a new file that loads normally.
TEST_P(PrefStoreCorrupt, IsSetAsideAndTheGameStartsOnDefaults) {
    const std::string content = GetParam().content;
    WriteFile(File(), content);
    PrefStore store(File());
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(store.Snapshot().empty());
    EXPECT_EQ(store.GetInt("KEY_BEST_SCORE", 0), 0);

    auto names = Names(dir.Path());
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
    // Only the length of the pattern matters: a first copy carries the date and time and no
    // numeric suffix.
    EXPECT_EQ(names[0].size(), std::string("prefs.json.corrupt-YYYYMMDD-HHMMSS").size()) << names[0];
    EXPECT_EQ(ReadFile(dir / names[0]), content);  // kept byte for byte

    int mentions = 0;
    // Each comparison adds 0 or 1. The player's data has moved, so exactly one log line must give
    // its new name.
    for (const auto& line : Log::TakeCaptured()) mentions += line.find(names[0]) != std::string::npos;
    EXPECT_EQ(mentions, 1);

    // The game goes on and saves normally.
    store.SetInt("KEY_BEST_SCORE", 10);
    ASSERT_TRUE(store.Flush());
    PrefStore again(File());
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("KEY_BEST_SCORE"), 10);
}

// "array" and "string" are valid JSON but not objects, so parsing alone is not enough to accept a
// file. "too large" is well-formed as well, with 1048576 letters plus 8 bytes of syntax, and fails
// on size.
INSTANTIATE_TEST_SUITE_P(Contents, PrefStoreCorrupt,
                         ::testing::Values(CorruptCase{"garbage", "not json at all"},
                                           CorruptCase{"truncated", R"({"KEY_BEST_SCORE": 12)"},
                                           CorruptCase{"empty", ""}, CorruptCase{"array", "[1, 2, 3]"},
                                           CorruptCase{"string", "\"text\""},
                                           CorruptCase{"too large", "{\"a\":\"" + std::string(1 << 20, 'x') + "\"}"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "too
                             // large" becomes "too_large".
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(PrefStoreTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    for (int i = 0; i < 3; ++i) {
        WriteFile(File(), "broken " + std::to_string(i));
        PrefStore store(File());
        EXPECT_FALSE(store.Load());
    }
    // Same second (very likely) gives -1, -2 suffixes; in any case three distinct copies.
    std::vector<std::string> contents;
    for (const auto& name : Names(dir.Path())) contents.push_back(ReadFile(dir / name));
    // The suffixes depend on the clock, and so does the order of the names; sorting by content
    // makes the comparison independent of both.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(PrefStoreTest, LoadRemovesTemporariesLeftByAKilledWriter) {
    // Temporaries are recognised by a leading dot, the store's own file name and ".tmp-". The
    // second file differs only in the middle part and must stay, as it may belong to another store
    // in the same folder.
    WriteFile(dir / ".prefs.json.tmp-AbC123", "{\"half");
    WriteFile(dir / ".other.json.tmp-AbC123", "not ours");
    WriteFile(File(), R"({"a": 1})");
    PrefStore store(File());
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{".other.json.tmp-AbC123", "prefs.json"}));
}

}  // namespace
}  // namespace tess
