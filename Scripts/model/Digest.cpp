/*
 * Feeds the board and then the three item lists into one running hash. List order counts: the same
 * items stored in another order give another digest.
 */
#include "Digest.h"

#include "Hash.h"

namespace model {

uint64_t PositionDigest(const Position& position) {
    Fnv1a64 h;
    const Board& board = position.board;
    const int n = board.Side();
    h.Int(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            h.Byte(static_cast<uint8_t>(board.Status({r, c})));
            h.Byte(static_cast<uint8_t>(board.Colour({r, c})));
        }
    const Items& items = position.items;
    // Each list's length goes in before its entries. Bombs and time bonuses are both three
    // numbers, so without the lengths an entry 2, 3, 5 would read the same in either list.
    h.Int(static_cast<int64_t>(items.bombs.size()));
    for (const Bomb& bomb : items.bombs) {
        h.Int(bomb.cell.row);
        h.Int(bomb.cell.col);
        h.Int(bomb.count);
    }
    h.Int(static_cast<int64_t>(items.timeBonuses.size()));
    for (const TimeBonus& bonus : items.timeBonuses) {
        h.Int(bonus.cell.row);
        h.Int(bonus.cell.col);
        h.Int(bonus.seconds);
    }
    h.Int(static_cast<int64_t>(items.rockets.size()));
    for (const Rocket& rocket : items.rockets) {
        h.Int(rocket.cell.row);
        h.Int(rocket.cell.col);
    }
    return h.Value();
}

}  // namespace model
