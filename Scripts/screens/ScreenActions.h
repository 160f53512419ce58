#pragma once
// What the screens ask of other parts of the game, each null-checked: the leaderboard, sharing, the
// store page, interstitials, and the fade to the menu.
#include <functional>

#include "engine/core/Math.h"

class AppContext;

namespace tess {
class Engine;
class Image;
}  // namespace tess

namespace screens {

void OpenLeaderBoard(AppContext& app);
void Share(AppContext& app);
void OpenRate(AppContext& app);
void OpenPolicy(AppContext& app);
// An interstitial through the ad facade; its outcome is only logged there.
void RequestInterstitial(AppContext& app);
// The interstitial of a home or restart, unless the button pressed last was marked ad-free, which
// holds it back this once.
void RequestInterstitialUnlessHeldBack(AppContext& app);
// The game-over interstitial, unless a rewarded video was not watched to its end, which skips this one.
void RequestInterstitialUnlessSkipped(AppContext& app);
// Home from a dialog of the game scene: the unfinished game is saved unless it is over, the curtain
// fades in and "Menu" loads. Every running tween is stopped first, without completing it;
// beforeCurtain runs after the save (the pause panel hides itself there).
void GoHome(tess::Engine& engine, AppContext& app, const std::function<void()>& beforeCurtain = {});
// Makes the curtain active, fades it to opaque black over `seconds`, then loads `scene`; loads at once
// without a curtain.
void FadeAndLoad(tess::Engine& engine, tess::Image* curtain, double seconds, const char* scene);

}  // namespace screens
