#pragma once
// The fair deal: a new tray is drawn by the usual rules (the same draws, in the same order) and drawn
// again until the solver finds an order that places all three pieces on the board as it is. After
// `maxTrays` trays without one, the tray kept is the first of those that placed the most pieces, so the
// player gets the best chance the draws offered; the game then goes on (or ends) by the usual rules.
#include <algorithm>
#include <vector>

#include "Deal.h"
#include "Position.h"
#include "RandomSource.h"
#include "Solver.h"

namespace model {

inline constexpr int kFairDealTrays = 32;

struct FairDeal {
    std::vector<Piece> tray;
    int trays = 0;      // trays drawn, this one included
    int placeable = 0;  // pieces of it some order places (3: all)
    bool fair = false;  // all three can be placed
};

template <RandomSource R>
FairDeal DealFair(Solver& solver, const Position& position, R& random, int maxTrays = kFairDealTrays) {
    FairDeal best;
    std::vector<Piece> tray;
    tray.reserve(kTraySize);
    for (int k = 0; k < std::max(maxTrays, 1); ++k) {
        tray.clear();
        DealInto(tray, position.score, kTraySize, random);
        const int placeable = solver.MostPlaceable(position, tray);
        if (k == 0 || placeable > best.placeable) {
            best.tray = tray;
            best.placeable = placeable;
        }
        best.trays = k + 1;
        if (placeable == kTraySize) break;
    }
    best.fair = best.placeable == kTraySize;
    return best;
}

// The fair deal as a game's dealer.
struct FairDealer {
    Solver& solver;
    int maxTrays = kFairDealTrays;

    template <RandomSource R>
    void Deal(const Position& position, int /*trayNumber*/, R& random, std::vector<Piece>& tray) {
        const FairDeal deal = DealFair(solver, position, random, maxTrays);
        tray.insert(tray.end(), deal.tray.begin(), deal.tray.end());
    }
};

}  // namespace model
