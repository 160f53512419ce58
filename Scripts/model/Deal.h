#pragma once
// Dealing: each new piece's shape is drawn uniformly from the first K ids, K set by the score, then its
// colour from the six jewels. The two hardest shapes come late: the big corner from 3000 on, the big
// square at exactly 3000 and from 5000 on.
#include <array>
#include <climits>
#include <vector>

#include "RandomSource.h"
#include "Shapes.h"

namespace model {

inline constexpr int kColourCount = 6;
inline constexpr int kTraySize = 3;

struct DealBand {
    int minScore;
    int maxScore;
    int shapeCount;  // shapes 0 .. shapeCount - 1 may be dealt
};

inline constexpr std::array<DealBand, 4> kDealTable = {{
    {INT_MIN, 2999, 12},
    {3000, 3000, 14},
    {3001, 4999, 13},
    {5000, INT_MAX, 14},
}};

// The index in kDealTable of the band a score deals from.
constexpr int DealBandOf(int score) {
    for (size_t k = 0; k < kDealTable.size(); ++k)
        if (score >= kDealTable[k].minScore && score <= kDealTable[k].maxScore) return static_cast<int>(k);
    return 0;
}

constexpr int DealtShapeCount(int score) { return kDealTable[static_cast<size_t>(DealBandOf(score))].shapeCount; }

// A piece waiting in the tray: its shape, its jewel and the tray slot it rests in (0, 1 or 2).
struct Piece {
    ShapeId shape = ShapeId::Single;
    int colour = 0;
    int slot = 0;
    bool operator==(const Piece&) const = default;
};

// One piece for a slot: two draws, the shape first.
template <RandomSource R>
Piece DealPiece(int score, int slot, R& random) {
    const int shape = random.Range(0, DealtShapeCount(score));
    const int colour = random.Range(0, kColourCount);
    return {static_cast<ShapeId>(shape), colour, slot};
}

// Pieces for slots 0 .. count - 1 in order, appended to the tray.
template <RandomSource R>
void DealInto(std::vector<Piece>& tray, int score, int count, R& random) {
    for (int slot = 0; slot < count; ++slot) tray.push_back(DealPiece(score, slot, random));
}

}  // namespace model
