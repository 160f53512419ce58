#pragma once
// Reduced motion: the quiet forms of the game's flights, bounces and pops. Each stands in for its
// tween with a call of the same length, so whatever follows the tween's end happens at the same
// moment with the setting on or off: the game's logic keeps its clock.
#include <functional>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace tess {
class Node;
}

namespace motion {

// The reduced motion setting is on, in the settings of the engine running n.
bool Reduced(const tess::Node& n);

// A short fade, in place of a flight or a bounce.
inline constexpr double kFade = 0.25;

// Where a node that would have moved is put: where the move ends, at once or when it would have ended.
enum class Jump { AtStart, AtEnd };

// The sprites and texts of n and its children fade in from clear to opaque (those already clear stay so).
void FadeIn(tess::Node& n, double duration = kFade);
// A flight seen as a fade: a copy of n's sprite stays where n is and fades out, while n goes on unseen.
void HideInFlight(tess::Node& n, double duration = kFade);
// The sprites and texts of n and its children opaque again (an object that flew unseen, before reuse).
void Reveal(tess::Node& n);

// Moves and growths. With full motion, the tween itself; with reduced motion, the node is put where the
// tween ends (fading in when put there at the start) and a call of the same length is returned, bound
// to the node, for the caller's completion.
tess::Tween& MoveY(tess::Node& n, float to, double duration, tess::Ease ease, Jump when);
tess::Tween& LocalMoveX(tess::Node& n, float to, double duration);
tess::Tween& LocalMoveY(tess::Node& n, float to, double duration, tess::Ease ease);
tess::Tween& Scale(tess::Node& n, tess::Vec3 to, double duration, tess::Ease ease, double delay = 0);
tess::Tween& Scale(tess::Node& n, float to, double duration, tess::Ease ease, double delay = 0);
// UI slides (rect.anchoredPosition); with reduced motion they are put in place at once.
tess::Tween& AnchorPos(tess::Node& n, tess::Vec2 to, double duration, tess::Ease ease, double delay = 0);
tess::Tween& AnchorPosX(tess::Node& n, float to, double duration, tess::Ease ease, double delay = 0);
tess::Tween& AnchorPosY(tess::Node& n, float to, double duration, tess::Ease ease, double delay = 0);

// A panel's pulse (to 1.1 and back, `duration` in all) as a fade of the same length: in when opening,
// out when closing (a `done` is given), then done.
tess::TweenRef PanelFade(tess::Node& panel, double duration, std::function<void()> done);

// A caption's pulse (to `peak` and back, `duration` in all, after `delay`): with reduced motion it
// fades in instead, or (hiding) fades out before `done`.
enum class Showing { In, Out };
tess::Tween& CaptionPulse(tess::Node& caption, float peak, double half, double delay, Showing showing);

}  // namespace motion
