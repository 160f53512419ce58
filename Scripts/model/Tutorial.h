#pragma once
// The first three tutorial moves each accept a single anchor, whatever the board holds.
#include <array>
#include <optional>

#include "Geometry.h"

namespace model {

inline constexpr std::array<CellPos, 3> kTutorialAnchors = {{{5, 3}, {6, 5}, {5, 4}}};
inline constexpr int kTutorialSteps = 4;  // steps 0 to 3; from 4 on the tutorial is done

// The one anchor the tutorial step accepts; none from step 3 on, where the board decides.
constexpr std::optional<CellPos> TutorialAnchor(int step) {
    if (step < 0 || step >= static_cast<int>(kTutorialAnchors.size())) return std::nullopt;
    return kTutorialAnchors[static_cast<size_t>(step)];
}

}  // namespace model
