#pragma once
// What the ad layer asks of the game and tells it. The ad layer includes nothing of the game: whoever
// builds the scenes fills this in. A member left empty means there is no game to ask or to tell.
#include <functional>

enum class RewardOutcome { Completed, NotCompleted };

struct AdGameLink {
    // May a full-screen ad take the screen now? Asked when the app comes back to the foreground.
    std::function<bool()> mayInterrupt;
    // A rewarded video is about to be shown.
    std::function<void()> rewardStarting;
    // The rewarded video has ended, and the game's animations run again.
    std::function<void(RewardOutcome)> rewardEnded;
};
