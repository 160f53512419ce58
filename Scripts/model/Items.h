#pragma once
// The items' appearance after a placement that cleared nothing, with the game's own draws in their own
// order: a bomb (bomb mode), then rockets (every mode), then time bonuses (timed mode).
#include <optional>

#include "Position.h"
#include "RandomSource.h"

namespace model {

inline constexpr int kBombMoves = 10;         // a new bomb's count
inline constexpr int kPlacementsPerBomb = 6;  // placements without a clear that bring the next bomb
inline constexpr int kItemRollEnd = 1000;     // a roll is drawn from [1, 1000)
inline constexpr int kRocketChance = 5;       // roll % 100 below this brings rockets
inline constexpr int kTimeBonusChance = 20;   // roll % 100 below this brings time bonuses
inline constexpr int kMostItemsAtOnce = 4;    // how many are tried, drawn from [1, 4]
inline constexpr int kTimeBonusMinSeconds = 5;
inline constexpr int kTimeBonusMaxSeconds = 10;

// A filled cell with no item (any status but bomb, rocket and time bonus), by random draws of a row and
// a column: at most N x N draws, and a hit on the last draw is not used.
template <RandomSource R>
std::optional<CellPos> FindItemCell(const Board& board, R& random) {
    const int n = board.Side();
    const int limit = n * n;
    int count = 0;
    bool found = false;
    CellPos cell;
    while (!found && count < limit) {
        ++count;
        cell.row = random.Range(0, n);
        cell.col = random.Range(0, n);
        const CellStatus s = board.Status(cell);
        found = board.Filled(cell) && s != CellStatus::Bomb && s != CellStatus::Rocket && s != CellStatus::TimeBonus;
    }
    if (count >= limit) return std::nullopt;
    return cell;
}

// Bomb mode: counts the placement; from the sixth since the last bomb, tries to put one on the board
// (the counter keeps rising while no cell is found). True when a bomb appeared.
template <RandomSource R>
bool AddBomb(Position& position, int& countStep, R& random) {
    ++countStep;
    if (countStep < kPlacementsPerBomb) return false;
    const std::optional<CellPos> cell = FindItemCell(position.board, random);
    if (!cell) return false;
    position.board.SetStatus(*cell, CellStatus::Bomb);
    position.items.bombs.push_back({*cell, kBombMoves});
    countStep = 0;
    return true;
}

// One roll from [1, 1000); when roll % 100 is below `chance`, up to four free cells (how many drawn from
// [1, 4]) each get the item `put` places. How many were placed.
template <RandomSource R, class Put>
int AddOnRoll(Position& position, R& random, int chance, Put put) {
    const int roll = random.Range(1, kItemRollEnd);
    if (roll % 100 >= chance) return 0;
    const int tries = random.Range(1, kMostItemsAtOnce + 1);
    int added = 0;
    for (int k = 0; k < tries; ++k) {
        const std::optional<CellPos> cell = FindItemCell(position.board, random);
        if (!cell) continue;
        put(*cell);
        ++added;
    }
    return added;
}

template <RandomSource R>
int AddRockets(Position& position, R& random) {
    return AddOnRoll(position, random, kRocketChance, [&](CellPos cell) {
        position.board.SetStatus(cell, CellStatus::Rocket);
        position.items.rockets.push_back({cell});
    });
}

// Each time bonus found draws its seconds from [5, 10].
template <RandomSource R>
int AddTimeBonuses(Position& position, R& random) {
    return AddOnRoll(position, random, kTimeBonusChance, [&](CellPos cell) {
        const int seconds = random.Range(kTimeBonusMinSeconds, kTimeBonusMaxSeconds + 1);
        position.board.SetStatus(cell, CellStatus::TimeBonus);
        position.items.timeBonuses.push_back({cell, seconds});
    });
}

}  // namespace model
