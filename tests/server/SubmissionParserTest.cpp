/*
 * Checks which reports the parser accepts and what it says when it refuses one. Most tests start
 * from the parameters of Valid() and change a single key, so the result can be put down to that
 * key. A table of values drives the per-field limits, while separate tests cover missing, repeated
 * and unknown keys. ParseSubmissionQuery is tested apart, as it also has to split and decode the
 * raw text.
 */
#include <gtest/gtest.h>

#include "src/SubmissionParser.h"

namespace tess::scores {
namespace {

QueryParams Valid() {
    return {{"ime", "A1-b2"},        {"name_game", "GemTiles2DTarsel"},
            {"mode_game", "Normal"}, {"score", "1234"},
            {"player_name", "Zoë"},  {"avt", "7"},
            {"around", "4"}};
}

TEST(SubmissionParser, AcceptsAWellFormedReport) {
    const auto parsed = ParseSubmission(Valid());
    ASSERT_TRUE(parsed.submission) << parsed.error;
    EXPECT_EQ(parsed.submission->ime, "A1-b2");
    EXPECT_EQ(parsed.submission->nameGame, "GemTiles2DTarsel");
    EXPECT_EQ(parsed.submission->modeGame, "Normal");
    EXPECT_EQ(parsed.submission->score, 1234);
    EXPECT_EQ(parsed.submission->playerName, "Zoë");
    EXPECT_EQ(parsed.submission->avt, 7);
    EXPECT_EQ(parsed.submission->around, 4);
}

struct FieldCase {
    const char* key;
    // A std::string rather than a C string, because one case carries a NUL byte in the middle,
    // which a plain literal would cut short.
    std::string value;
    bool accepted;
};

class SubmissionField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SubmissionField, BoundsAndCharacters) {
    auto params = Valid();
    // The old value has to go first: emplace would otherwise add a second one beside it, and a
    // repeated key is refused whatever its value.
    params.erase(GetParam().key);
    params.emplace(GetParam().key, GetParam().value);
    const auto parsed = ParseSubmission(params);
    EXPECT_EQ(parsed.submission.has_value(), GetParam().accepted) << GetParam().key << "=" << GetParam().value;
    // The error must name the key under test, so a refusal caused by some other field does not
    // pass for the expected one.
    if (!GetParam().accepted) {
        EXPECT_NE(parsed.error.find(GetParam().key), std::string::npos) << parsed.error;
    }
}

// Limits come in pairs, the last accepted value and the first refused: 64 and 65 characters for
// ids and games, 24 and 25 for player names, 99 and 100 for avt, 20 and 21 for around. Leading
// zeros are allowed in a score, but signs, spaces and exponents are not. Some literals are split
// in two because a hex escape swallows every hex digit after it: written in one piece, \xae
// followed by "dc" would be read as a single oversized escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubmissionField,
    ::testing::Values(
        FieldCase{"ime", std::string(64, 'a'), true}, FieldCase{"ime", std::string(65, 'a'), false},
        FieldCase{"ime", "", false}, FieldCase{"ime", "a_b", false}, FieldCase{"ime", "a b", false},
        FieldCase{"ime", "x' OR '1'='1", false}, FieldCase{"name_game", std::string(64, 'g'), true},
        FieldCase{"name_game", std::string(65, 'g'), false},
        FieldCase{"name_game", "ñ" + std::string(63, 'g'), true},  // counted in characters, not bytes
        FieldCase{"name_game", "", false}, FieldCase{"name_game", "G\tX", false},
        FieldCase{"mode_game", "Normal\x7f", false}, FieldCase{"mode_game", "\xc2\x85", false},  // DEL, C1
        FieldCase{"score", "0", true}, FieldCase{"score", "1000000000", true}, FieldCase{"score", "0000000042", true},
        FieldCase{"score", "1000000001", false}, FieldCase{"score", "99999999999999999999999", false},
        FieldCase{"score", "-1", false}, FieldCase{"score", "+1", false}, FieldCase{"score", " 1", false},
        FieldCase{"score", "1 ", false}, FieldCase{"score", "1e3", false}, FieldCase{"score", "0x10", false},
        FieldCase{"score", "", false}, FieldCase{"player_name", std::string(24, 'n'), true},
        FieldCase{"player_name", std::string(25, 'n'), false},
        FieldCase{"player_name",
                  [] {
                      std::string s;
                      // Each é takes two bytes in UTF-8, so the name is 24 characters but 48 bytes
                      // and passes only if characters are counted. std::string(24, c) can repeat
                      // just one byte, hence the loop.
                      for (int i = 0; i < 24; ++i) s += "é";
                      return s;
                  }(),
                  true},
        FieldCase{"player_name", "A & B = #+", true}, FieldCase{"player_name", "", false},
        FieldCase{"player_name", std::string("a\0b", 3), false}, FieldCase{"player_name", "a\nb", false},
        FieldCase{"player_name", "\xff\xfe", false}, FieldCase{"player_name", "\xc0\xaf", false},      // overlong
        FieldCase{"player_name", "\xed\xa0\x80", false}, FieldCase{"player_name", "\xe2\x82", false},  // surrogate, cut
        FieldCase{"player_name", "\xf4\x90\x80\x80", false},                                           // > U+10FFFF
        FieldCase{"player_name", "\xf0\x9f\x98\x80", true},                                            // emoji
        // Invisible characters that let one name pass for another: bidirectional overrides, isolates
        // and marks, zero-width characters, line and paragraph separators.
        FieldCase{"player_name",
                  "ab\xe2\x80\xae"
                  "dc",
                  false},  // U+202E
        FieldCase{"player_name", "\xe2\x80\xaaname", false},
        FieldCase{"player_name", "n\xe2\x81\xa6x\xe2\x81\xa9", false},  // U+202A, U+2066/9
        FieldCase{"player_name", "n\xe2\x80\x8fx", false}, FieldCase{"player_name", "n\xd8\x9cx", false},  // RLM, ALM
        FieldCase{"player_name",
                  "Pl\xe2\x80\x8b"
                  "ayer",
                  false},
        FieldCase{"player_name",
                  "a\xe2\x80\x8d"
                  "b",
                  false},  // ZWSP, ZWJ
        FieldCase{"player_name",
                  "a\xe2\x81\xa0"
                  "b",
                  false},
        FieldCase{"player_name", "\xef\xbb\xbfPlayer", false},  // WJ, BOM
        FieldCase{"player_name",
                  "a\xe2\x80\xa8"
                  "b",
                  false},  // U+2028
        FieldCase{"mode_game", "Nor\xe2\x80\x8bmal", false},
        FieldCase{"player_name", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", true},  // Hebrew letters
        FieldCase{"player_name",
                  "a\xe2\x80\x90"
                  "b",
                  true},  // U+2010 hyphen
        FieldCase{"avt", "99", true}, FieldCase{"avt", "100", false}, FieldCase{"avt", "-0", false},
        FieldCase{"around", "0", true}, FieldCase{"around", "20", true}, FieldCase{"around", "21", false}),
    [](const ::testing::TestParamInfo<FieldCase>& info) {
        // gtest allows only letters, digits and underscores here, so the value itself cannot be
        // part of the name. The index keeps names unique when a key recurs; the first case becomes
        // 0_ime_accepted.
        return std::to_string(info.index) + "_" + info.param.key + (info.param.accepted ? "_accepted" : "_refused");
    });

TEST(SubmissionParser, EveryKeyIsRequiredAndMayAppearOnce) {
    for (const char* key : {"ime", "name_game", "mode_game", "score", "player_name", "avt", "around"}) {
        auto missing = Valid();
        missing.erase(key);
        const auto parsedMissing = ParseSubmission(missing);
        EXPECT_FALSE(parsedMissing.submission) << key;
        EXPECT_EQ(parsedMissing.error, std::string("missing parameter ") + key);

        auto repeated = Valid();
        // The second value equals the first, so the refusal is for the repetition itself and not
        // for two values that disagree.
        repeated.emplace(key, repeated.find(key)->second);
        EXPECT_FALSE(ParseSubmission(repeated).submission) << key;
    }
}

TEST(SubmissionParser, ReadsTheRawQueryAsSent) {
    // Splitting on & must come before decoding: %26 turns into an & inside the name, and decoding
    // first would cut the name there. The + becomes a space and %C3%AB the two bytes of ë.
    const auto parsed = ParseSubmissionQuery(
        "ime=A1-b2&name_game=GemTiles2DTarsel&mode_game=Normal&score=1234&player_name=Zo%C3%AB+%26+Co&avt=7&around=4");
    ASSERT_TRUE(parsed.submission) << parsed.error;
    EXPECT_EQ(parsed.submission->playerName, "Zoë & Co");
    // The escape has one hex digit before the &. This query also lacks most keys, so the exact
    // message shows that bad encoding is reported ahead of missing parameters.
    EXPECT_EQ(ParseSubmissionQuery("ime=a%2&name_game=G").error, "malformed query");
    EXPECT_EQ(ParseSubmissionQuery("").error, "missing parameter ime");
}

TEST(SubmissionParser, IgnoresUnknownKeys) {
    auto params = Valid();
    params.emplace("pad", "anything");
    EXPECT_TRUE(ParseSubmission(params).submission);
}

}  // namespace
}  // namespace tess::scores
