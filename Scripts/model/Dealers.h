#pragma once
// Where a game's new trays come from. The usual deal draws from the game's rules stream; the daily
// challenge and the fair deal are other dealers with the same shape: given the position, the number of
// trays dealt before this one and the rules stream, append three pieces for slots 0, 1 and 2.
#include <vector>

#include "Deal.h"
#include "Position.h"
#include "RandomSource.h"

namespace model {

template <class D, class R>
concept TrayDealer = RandomSource<R> &&
    requires(D& dealer, const Position& position, int trayNumber, R& random, std::vector<Piece>& tray) {
    dealer.Deal(position, trayNumber, random, tray);
};

struct StreamDeal {
    template <RandomSource R>
    void Deal(const Position& position, int /*trayNumber*/, R& random, std::vector<Piece>& tray) const {
        DealInto(tray, position.score, kTraySize, random);
    }
};

}  // namespace model
