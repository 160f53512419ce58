// The score server's reply as the game reads it.
#include "Scripts/leaderboard/LeaderBoardData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto reply = LeaderBoardData::Parse(tess::fuzz::Bytes(data, size), &error);
    tess::fuzz::Require(reply.has_value() || !error.empty(), "a refused reply says why");
    return 0;
}
