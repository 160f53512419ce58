/*
 * Checks the JSON texts of replies by parsing them again, so that key order and spacing don't
 * matter, only the values.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "src/ReplyJson.h"

namespace tess::scores {
namespace {

TEST(ReplyJson, WritesTheBoardAsTheGameReadsIt) {
    SubmitResult result;
    result.score = 5000;
    result.position = 2;
    result.avt = 7;
    // The names hold what JSON must escape: quotes, a backslash, a tab and a control character.
    // Bytes 0xff and 0xfe never occur in UTF-8, and each must come back as U+FFFD instead of
    // making the reply fail.
    result.top = {{"Zoë \"Z\" \\ 🙂", 9000, 3, 1}, {"Tab\there\x01", 5000, 7, 2}};
    result.around = {{"Zoë \"Z\" \\ 🙂", 9000, 3, 1}, {"Bad \xff\xfe utf8", 5000, 7, 2}};
    const auto reply = nlohmann::json::parse(BoardReplyJson(result));
    EXPECT_EQ(reply, nlohmann::json::parse(R"({
    "score": 5000, "current_position": 2, "avt": 7,
    "pre_player": [
      {"player_name": "Zoë \"Z\" \\ 🙂", "score": 9000, "avt": 3, "rank": 1, "current_position": 1},
      {"player_name": "Tab\there\u0001", "score": 5000, "avt": 7, "rank": 2, "current_position": 2}],
    "around_player": [
      {"player_name": "Zoë \"Z\" \\ 🙂", "score": 9000, "avt": 3, "rank": 1, "current_position": 1},
      {"player_name": "Bad \ufffd\ufffd utf8", "score": 5000, "avt": 7, "rank": 2, "current_position": 2}]})"));
    // An empty board must be an empty array, not null or a missing key.
    EXPECT_EQ(nlohmann::json::parse(BoardReplyJson(SubmitResult{})).at("pre_player"), nlohmann::json::array());
    EXPECT_EQ(nlohmann::json::parse(ErrorJson("missing parameter \"ime\"")),
              nlohmann::json({{"error", "missing parameter \"ime\""}}));
}

}  // namespace
}  // namespace tess::scores
