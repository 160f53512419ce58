#pragma once
// The daily challenge: the classic rules with a deal made from the date (UTC), so every player who
// reaches the n-th tray of a day in the same score band gets the same three pieces.
//
// Seeds, fixed for good (a change would give every day another deal):
//   tray n of day D in band b (the index of the score's row in kDealTable, 0 to 3):
//       FNV-1a 64 of the text "daily/D/tray/n/band/b", e.g. "daily/2024-05-01/tray/0/band/0";
//       the tray is dealt by the game's rules (shape, then colour, for slots 0, 1, 2) from a
//       RulesStream with that seed;
//   the day's other draws (bombs, rockets, time bonuses, the continuation's corner): the game's rules
//       stream, seeded with FNV-1a 64 of "daily/D/items".
// A daily game never uses the fair deal.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Deal.h"
#include "Position.h"
#include "RandomSource.h"
#include "RulesStream.h"

namespace model {

struct DailyDate {
    int year = 2000;
    int month = 1;
    int day = 1;
    auto operator<=>(const DailyDate&) const = default;
};

inline constexpr int kFirstDailyYear = 2000;

struct DateParse {
    std::optional<DailyDate> date;
    std::string reason;  // why the text was refused, when it was
};

// Exactly "YYYY-MM-DD", a day that exists, in the years 2000 to 9999.
DateParse ParseDailyDate(std::string_view text);
std::string ToString(DailyDate date);
// The day a moment falls on in UTC.
DailyDate UtcDateOf(std::chrono::system_clock::time_point when);
// The leaderboard's mode name of the day: "Daily-YYYY-MM-DD".
std::string DailyModeName(DailyDate date);

uint64_t DailyTraySeed(DailyDate date, int trayNumber, int band);
uint64_t DailyItemSeed(DailyDate date);

// The day's deal as a game's dealer: it takes nothing from the game's rules stream.
struct DailyDeal {
    DailyDate date;

    template <RandomSource R>
    void Deal(const Position& position, int trayNumber, R& /*random*/, std::vector<Piece>& tray) const {
        RulesStream stream(DailyTraySeed(date, trayNumber, DealBandOf(position.score)));
        DealInto(tray, position.score, kTraySize, stream);
    }
};

}  // namespace model
