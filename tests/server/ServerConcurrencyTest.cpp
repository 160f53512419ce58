/*
 * Checks that concurrent submissions lose no best score. The expected maximum per device is
 * computed first in a single thread, then the same reports are sent from many clients, and finally
 * the store and one fetched board are compared with the result. The clients share only atomic
 * counters, which are checked once they have finished.
 */
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>

#include "AllAtOnce.h"
#include "ServerHarness.h"

namespace tess::scores::testing {
namespace {

TEST_F(ServerTest, TwoHundredClientsKeepTheMaximaSent) {
    constexpr int kClients = 200;
    constexpr int kDevices = 25;
    constexpr int kReportsEach = 4;

    // Deterministic interleaving of scores: each device gets reports from eight clients.
    auto scoreOf = [](int client, int round) { return (client * 7919 + round * 104729) % 100000; };
    std::map<std::string, long> expected;
    for (int c = 0; c < kClients; ++c) {
        for (int r = 0; r < kReportsEach; ++r) {
            // A new entry starts at 0, which is a correct floor because scoreOf is never negative.
            // For example, client 1 in round 1 gives 112648 % 100000 = 12648.
            auto& best = expected["dev-" + std::to_string(c % kDevices)];
            best = std::max<long>(best, scoreOf(c, r));
        }
    }

    std::atomic<int> answered = 0;
    std::atomic<int> wrong = 0;
    AllAtOnce(kClients, [&](int c) {
        for (int r = 0; r < kReportsEach; ++r) {
            Report report;
            report.ime = "dev-" + std::to_string(c % kDevices);
            report.score = std::to_string(scoreOf(c, r));
            report.playerName = "client " + std::to_string(c);
            const auto reply = Submit(report);
            const auto body = nlohmann::json::parse(reply.body, nullptr, false);
            // An unparsable body is not an object, so it goes uncounted and the total falls short
            // of 800. A missing score reads as -1 and counts as wrong.
            if (reply.status == 200 && body.is_object()) {
                answered.fetch_add(1);
                // The reply's best can never be below what this client just sent.
                if (body.value("score", -1L) < scoreOf(c, r)) wrong.fetch_add(1);
            }
        }
    });

    EXPECT_EQ(answered.load(), kClients * kReportsEach);
    EXPECT_EQ(wrong.load(), 0);
    for (const auto& [ime, best] : expected) {
        EXPECT_EQ(store_->Best(ime, "GemTiles2DTarsel", "Normal"), best) << ime;
    }

    // The board is a strict order of the devices with distinct positions.
    Report probe;
    // The probe keeps the default score of 0, so it cannot raise dev-0's best or add a 26th
    // device.
    probe.ime = "dev-0";
    probe.around = "20";
    const auto board = nlohmann::json::parse(Submit(probe).body);
    ASSERT_EQ(board.at("pre_player").size(), 20u);
    for (std::size_t i = 1; i < board.at("pre_player").size(); ++i) {
        // Equal scores are allowed side by side, but ranks must still run 1, 2, 3 without sharing.
        EXPECT_GE(board["pre_player"][i - 1]["score"], board["pre_player"][i]["score"]);
        EXPECT_EQ(board["pre_player"][i]["rank"], static_cast<int>(i) + 1);
    }
}

}  // namespace
}  // namespace tess::scores::testing
