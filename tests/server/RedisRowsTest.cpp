/*
 * Checks how the Redis store's text forms are taken apart: single board members, lists of members
 * turned into numbered rows, and rows packed into one string. In these forms the player's name
 * comes last, so it may hold the separator itself.
 */
#include <gtest/gtest.h>

#include "src/RedisRows.h"

namespace tess::scores::redis {
namespace {

// When parses is false the remaining fields are placeholders that the test doesn't read.
struct MemberCase {
    const char* member;
    bool parses;
    const char* ime;
    std::int64_t best;
    const char* player;
};

// The first 16 characters are the reach, the device runs to the first bar, the best to the second,
// and the rest is the player: "000000000000002adev-1|500|3|Zoë" gives "dev-1", 500 and "3|Zoë".
TEST(RedisRows, MembersSplitIntoReachDeviceBestAndPlayer) {
    const MemberCase cases[] = {
        {"000000000000002adev-1|500|3|Zoë", true, "dev-1", 500, "3|Zoë"},
        {"000000000000002adev-1|0|0|a|b|", true, "dev-1", 0, "0|a|b|"},  // a name may hold bars
        {"000000000000002ad|1000000000|99|x", true, "d", 1000000000, "99|x"},
        {"000000000000002adev-1", false, "", 0, ""},                          // a first-layout member: no bars
        {"000000000000002adev-1|500", false, "", 0, ""},                      // no player
        {"000000000000002a|500|0|x", false, "", 0, ""},                       // no device
        {"000000000000002adev-1||0|x", false, "", 0, ""},                     // no best
        {"000000000000002adev-1|-5|0|x", false, "", 0, ""},                   // not digits
        {"000000000000002adev-1|9999999999999999999|0|x", false, "", 0, ""},  // too long a best
        {"0000000000", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const auto member = ParseRowMember(c.member);
        ASSERT_EQ(member.has_value(), c.parses);
        if (!member) continue;
        EXPECT_EQ(member->reach, "000000000000002a");
        EXPECT_EQ(member->ime, c.ime);
        EXPECT_EQ(member->best, c.best);
        EXPECT_EQ(member->player, c.player);
    }
}

TEST(RedisRows, RowsComeWithPositionsAndFailOnAStrangeMember) {
    // The second argument is the position of the first row, so the rows get 41 and 42.
    const auto rows = RowsFromMembers({"0000000000000001a|9|2|Ann", "0000000000000002b|7|0|B|ob"}, 41);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].playerName, "Ann");
    EXPECT_EQ((*rows)[0].avt, 2);
    EXPECT_EQ((*rows)[0].score, 9);
    EXPECT_EQ((*rows)[0].position, 41);
    EXPECT_EQ((*rows)[1].playerName, "B|ob");
    EXPECT_EQ((*rows)[1].position, 42);
    // One member that can't be read fails the whole list instead of being left out.
    EXPECT_FALSE(RowsFromMembers({"0000000000000001a|9|2|Ann", "0000000000000002b"}, 1));

    // Packed rows end in a newline, separate their fields with tabs and carry no position: it is
    // counted from 1.
    const auto top = ReadPackedRows("a\t9\t2|Ann\nb\t7\t0|B|ob\n");
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[1].playerName, "B|ob");
    EXPECT_EQ(top[1].score, 7);
    EXPECT_EQ(top[1].position, 2);
    EXPECT_EQ(top[0].avt, 2);
}

}  // namespace
}  // namespace tess::scores::redis
