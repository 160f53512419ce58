#pragma once
// The keyboard and controller focus over the UI's buttons and input fields.
//
// It wakes when a key or pad input bound to an action is first used; until then it does nothing. A
// widget can take the focus when a click could reach it: usable, not skipped, under interactable groups
// that let touches through, and on top at its centre or at one of the four points halfway to its edges
// (so nothing behind a dialog's backdrop, nothing hidden). When the focused widget stops being
// reachable, the focus moves on; a widget covered by a dialog, or hidden by itself while its screen
// stays, is remembered (not one whose own dialog closed). The focus goes to a remembered widget that is
// reachable again (the dialog closed), else to the front-most widget marked FocusRole::First that has
// just appeared, else to any marked First, else to the nearest one, else to the first in reading order.
// A First widget that appears takes the focus from a widget still in view.
// While the ring is hidden the focus stays where it is (where the pointer put it) until a key is used.
//
// The moves go to the nearest widget that way, next and previous follow reading order (round the end),
// confirm presses the focused widget. While the ring is hidden (at first, and after the pointer is
// used) the first of these only shows it where the focus is. Whatever the focus used is consumed, so the
// game does not act on it too.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/ui/UILayout.h"

namespace tess {

class Input;
class Scene;
class Selectable;
class UITargets;

class UIFocus {
public:
    // One frame: follows what the screen shows and acts on this frame's moves, next/previous and
    // confirm. `targets` holds this frame's layout. Returns the widget confirm pressed (the caller
    // presses it as a click would), or null.
    Selectable* Update(Input& input, const UITargets& targets, const UIScreen& screen);
    // The pointer went down: the ring hides, and a usable widget it pressed takes the focus (as a click
    // focuses on the desktop); a press on anything else leaves the focus nowhere.
    void PointerPressed(Selectable* pressed);
    // Puts the focus on a widget (a screen that knows better); null clears it.
    void SetFocus(Selectable* s);

    Selectable* Focused() const { return focused_.get(); }
    // Some key or controller input has been used.
    bool Awake() const { return awake_; }
    // The ring shows: the focus is awake, visible and on a widget.
    bool RingShown() const { return shown_ && focused_; }

private:
    struct Candidate {
        Selectable* selectable;
        Rect box;  // screen pixels, top-left origin
    };
    std::vector<Candidate> Reachable(const UITargets& targets, const UIScreen& screen) const;
    static const Candidate* Find(const std::vector<Candidate>& all, const Selectable* s);
    // Keeps the focus on something reachable as the screen changes.
    void Follow(const std::vector<Candidate>& all);
    Selectable* Choose(const std::vector<Candidate>& all, const std::vector<const void*>& before) const;
    static bool WorthComingBackTo(const Selectable& s);
    void Remember(Selectable* s);
    Selectable* Navigate(Input& input, const std::vector<Candidate>& all);

    Ref<Selectable> focused_;
    std::vector<Ref<Selectable>> returnTo_;  // oldest first
    std::vector<const void*> reachable_;     // last frame's, by identity
    bool awake_ = false;
    bool shown_ = false;
    bool hasLastCentre_ = false;
    Vec2 lastCentre_;
};

}  // namespace tess
