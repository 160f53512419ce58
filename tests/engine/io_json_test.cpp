/*
 * Checks parsing, dumping and whole-file access, mostly with input that must fail. Parsing reports
 * failure through an empty optional and an optional error text, and reading a file gives an empty
 * optional too. The file tests work in a temporary folder with the log silenced, and after an
 * atomic write they also look at the folder's listing, since a stray temporary would show up
 * there.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "io_temp_dir.h"

namespace tess {
namespace {

using tess::testing::Names;
using tess::testing::ReadFile;
using tess::testing::TempDir;
using tess::testing::WriteFile;

// Builds empty arrays one inside the other: Nested(2) is "[[]]", so depth equals the number of
// opening brackets.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct ParseCase {
    const char* name;
    std::string text;
    bool parses;
    const char* errorPart;  // expected in the error text when it does not parse
};

TEST(IoJson, ParseAcceptsJsonAndRejectsTheRestWithAReason) {
    // The limit of 64 is inclusive, hence the pair 64 and 65. In the string row an escaped quote
    // follows 200 brackets; a depth count that entered strings, or that ended one at the escaped
    // quote, would go wrong there. The last row is 1048576 letters plus two quotes, 1048578 bytes.
    const ParseCase cases[] = {
        {"object", R"({"a": [1, 2, {"b": "x"}]})", true, ""},
        {"whitespace around", " \n\t 42 \n", true, ""},
        {"truncated", R"({"a": [1, 2)", false, "parse error"},
        {"trailing garbage", R"({"a": 1} x)", false, "parse error"},
        {"empty", "", false, "parse error"},
        {"invalid utf-8", "\"\xff\xfe\"", false, "parse error"},
        {"at the depth limit", Nested(64), true, ""},
        {"past the depth limit", Nested(65), false, "nested deeper than 64"},
        {"brackets inside strings do not count", "[\"" + std::string(200, '[') + "\\\"[\"]", true, ""},
        {"over the size limit", "\"" + std::string(1 << 20, 'a') + "\"", false, "exceeds the limit"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto parsed = ParseJson(c.text, &error);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.name;
        if (!c.parses) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(IoJson, ParseHonoursCustomCapsAndNeedsNoErrorOut) {
    // The text is 7 bytes long, so a cap of 6 refuses it and a cap of 7 takes it: the size cap is
    // inclusive.
    EXPECT_FALSE(ParseJson("[1,2,3]", nullptr, 6).has_value());
    EXPECT_TRUE(ParseJson("[1,2,3]", nullptr, 7).has_value());
    // Two levels of arrays against a depth cap of 1; the size cap of 100 plays no part.
    EXPECT_FALSE(ParseJson("[[1]]", nullptr, 100, 1).has_value());
    EXPECT_FALSE(ParseJson("{nope", nullptr).has_value());
}

class IoFiles : public ::testing::Test {
protected:
    // Quiet mode is global to the log, so TearDown has to switch it back or later tests in the
    // same binary would run silenced.
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
    TempDir dir;
};

TEST_F(IoFiles, ReadTextFileMissingTooLargeAndFolder) {
    EXPECT_FALSE(ReadTextFile(dir / "missing.json").has_value());
    // The explicit length of 3 keeps the embedded NUL; built from the bare literal, the string
    // would stop after "a".
    WriteFile(dir / "small.txt", std::string("a\0b", 3));
    EXPECT_EQ(ReadTextFile(dir / "small.txt"), std::string("a\0b", 3));
    WriteFile(dir / "big.txt", std::string(40000, 'x'));
    // The same 40000-byte file is read at a cap of exactly its size and refused at one byte less,
    // not cut short.
    EXPECT_EQ(ReadTextFile(dir / "big.txt", 40000)->size(), 40000u);
    EXPECT_FALSE(ReadTextFile(dir / "big.txt", 39999).has_value());
    EXPECT_FALSE(ReadTextFile(dir.Path()).has_value());
}

TEST_F(IoFiles, WriteFileAtomicReplacesAndLeavesNoTemporary) {
    const auto file = dir / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, "first"));
    ASSERT_TRUE(WriteFileAtomic(file, "second, longer than the first"));
    // Empty content is a valid write and must leave an empty file, not the longer text from the
    // step before.
    ASSERT_TRUE(WriteFileAtomic(file, ""));
    EXPECT_EQ(ReadFile(file), "");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(IoFiles, WriteFileAtomicFailureKeepsWhatWasThere) {
    // The target is a non-empty folder: rename fails, the folder and its content stay.
    WriteFile(dir / "taken" / "inside", "keep");
    EXPECT_FALSE(WriteFileAtomic(dir / "taken", "new"));
    EXPECT_EQ(ReadFile(dir / "taken" / "inside"), "keep");
    // The listing shows that the failed write also removed its own temporary.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"taken"});
    // No such folder at all.
    EXPECT_FALSE(WriteFileAtomic(dir / "no" / "such" / "file.json", "x"));
}

TEST(IoJsonDump, InvalidUtf8IsReplacedNotThrown) {
    // The literal is split because a hex escape takes as many hex digits as follow, and "b" is
    // one: unsplit, it would read as \xffb.
    nlohmann::json v = {{"name", std::string("a\xff"
                                             "b")}};
    std::string text;
    // The library's dump throws on invalid UTF-8 by default, so DumpJson has to ask for
    // replacement.
    ASSERT_NO_THROW(text = DumpJson(v, -1));
    auto back = ParseJson(text);
    ASSERT_TRUE(back.has_value());
    // The bad byte comes back as EF BF BD, the UTF-8 form of U+FFFD, with the letters around it
    // untouched.
    EXPECT_EQ((*back)["name"],
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace tess
