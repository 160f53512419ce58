#pragma once
// How many hints one game may use: a player setting kept in the file-backed preferences beside the sound
// and music switches. HINTS_PER_GAME holds a whole number from 0 to 99, or -1 for no limit; a missing
// key, another type or a number out of that range reads as the default, 3.
#include <optional>
#include <string>

namespace tess {
class PrefStore;
}

namespace hint {

inline constexpr const char* KEY_HINTS_PER_GAME = "HINTS_PER_GAME";
inline constexpr int kDefaultPerGame = 3;
inline constexpr int kStoredUnlimited = -1;
inline constexpr int kMaxPerGame = 99;

class HintLimit {
public:
    static HintLimit PerGame(int count);  // brought into 0..99
    static HintLimit Unlimited() { return HintLimit(kStoredUnlimited); }
    static HintLimit Default() { return HintLimit(kDefaultPerGame); }

    bool IsUnlimited() const { return perGame_ == kStoredUnlimited; }
    // Hints a game that has used `used` may still ask for; nothing when there is no limit.
    std::optional<int> Left(int used) const;
    // The settings panel's control goes round 3, 5, unlimited, 0, 1 and back to 3; any other limit
    // moves on to the next of these above it.
    HintLimit Next() const;
    // As the control shows it: "3", "Unlimited".
    std::string Label() const;
    int Stored() const { return perGame_; }
    bool operator==(const HintLimit&) const = default;

private:
    explicit HintLimit(int perGame) : perGame_(perGame) {}
    int perGame_;
};

HintLimit ReadHintLimit(const tess::PrefStore& prefs);
// Stores the limit and flushes, as every setting is stored.
void StoreHintLimit(tess::PrefStore& prefs, HintLimit limit);

}  // namespace hint
