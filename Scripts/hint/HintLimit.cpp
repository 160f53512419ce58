#include "Scripts/hint/HintLimit.h"

#include <algorithm>
#include <array>

#include "engine/io/PrefStore.h"

namespace hint {
namespace {
// The control's round, by stored value.
constexpr std::array<int, 5> kRound = {3, 5, kStoredUnlimited, 0, 1};
}  // namespace

HintLimit HintLimit::PerGame(int count) { return HintLimit(std::clamp(count, 0, kMaxPerGame)); }

std::optional<int> HintLimit::Left(int used) const {
    if (IsUnlimited()) return std::nullopt;
    return std::max(0, perGame_ - std::max(0, used));
}

HintLimit HintLimit::Next() const {
    const auto at = std::find(kRound.begin(), kRound.end(), perGame_);
    if (at != kRound.end()) return HintLimit(kRound[static_cast<size_t>(at - kRound.begin() + 1) % kRound.size()]);
    // A limit the control does not offer (written by hand): on to the next one it does.
    return perGame_ < 3 ? PerGame(3) : perGame_ < 5 ? PerGame(5) : Unlimited();
}

std::string HintLimit::Label() const { return IsUnlimited() ? "Unlimited" : std::to_string(perGame_); }

HintLimit ReadHintLimit(const tess::PrefStore& prefs) {
    const int stored = prefs.GetInt(KEY_HINTS_PER_GAME, kDefaultPerGame);
    if (stored == kStoredUnlimited) return HintLimit::Unlimited();
    // A number no version wrote reads as the default, as a value of the wrong type does.
    if (stored < 0 || stored > kMaxPerGame) return HintLimit::Default();
    return HintLimit::PerGame(stored);
}

void StoreHintLimit(tess::PrefStore& prefs, HintLimit limit) {
    prefs.SetInt(KEY_HINTS_PER_GAME, limit.Stored());
    prefs.Flush();
}

}  // namespace hint
