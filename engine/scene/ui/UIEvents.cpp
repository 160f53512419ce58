/*
 * Turns one frame of touch, typed keys and focus moves into button clicks and field edits. The
 * order matters: the touch is handled first against a fresh layout in targets_, then the keys go
 * to the typing field, and focus_ comes last, on a layout collected again. A press sets both the
 * typing field and focus_, and a later move of focus_ carries the typing with it. Between frames
 * only pressed_ and focused_ remember what the user is holding or editing.
 */
#include "engine/scene/ui/UIEvents.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/InputField.h"

namespace tess {

namespace {
UIHit HitAt(const UITargets& targets, Vec2 screenPoint, const UIScreen& screen) {
    const UITarget* top = targets.TopAt(screen.ToCanvas(screenPoint));
    if (!top) return {};
    UIHit hit{top->node, top->interactable, nullptr, nullptr};
    Selectable* handler = HandlerOf(top->node);
    hit.button = dynamic_cast<Button*>(handler);
    hit.field = dynamic_cast<InputField*>(handler);
    return hit;
}
}  // namespace

// Collects into a local list, so a query made in the middle of Process leaves the list of the
// running frame alone.
UIHit UIEvents::Raycast(Scene& scene, Vec2 screenPoint, const UIScreen& screen) const {
    UITargets targets;
    targets.Collect(scene, screen);
    return HitAt(targets, screenPoint, screen);
}

void UIEvents::Process(Input& input, Scene& scene) {
    RenderBackend& r = scene.GetEngine().render();
    Process(input, scene, UIScreen::For(r.ScreenWidth(), r.ScreenHeight()));
}

void UIEvents::Process(Input& input, Scene& scene, const UIScreen& screen) {
    pointerOverUI_ = false;
    if (input.touchCount() > 0) {
        const Touch t = input.GetTouch(0);
        // On a screen 1280 high, a touch at y 1000 becomes 280 from the top.
        const Vec2 point{t.position.x, screen.screenHeight - t.position.y};  // input is bottom-left based
        targets_.Collect(scene, screen);
        const UIHit hit = HitAt(targets_, point, screen);
        pointerOverUI_ = hit.node != nullptr;
        // Without the test of pressed_, a touch over no button would match an empty press, null
        // against null.
        const bool overPressed = pressed_ && hit.button == pressed_.get();
        switch (t.phase) {
            case TouchPhase::Began:
                // Drops a press still held from an earlier touch, without a click, before a new
                // one is recorded.
                Release(false);
                if (hit.interactable && hit.button && hit.button->Usable()) {
                    pressed_ = Ref<Button>(hit.button);
                    hit.button->pressed_ = true;
                }
                if (hit.interactable && hit.field && hit.field->Usable())
                    Focus(hit.field);
                else
                    ClearFocus();
                focus_.PointerPressed(hit.interactable ? HandlerOf(hit.node) : nullptr);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (Button* b = pressed_.get()) b->pressed_ = overPressed;
                break;
            case TouchPhase::Ended: Release(overPressed && hit.interactable); break;
            case TouchPhase::Canceled: Release(false); break;
        }
    }
    if (InputField* f = focused_.get()) {
        if (!f->Usable()) {
            ClearFocus();
        } else {
            const bool submit = input.GetKeyDown("return");
            f->ProcessKeys(input.TypedText(), input.GetKeyDown("backspace", RepeatMode::WithRepeats), submit);
            if (!f->IsFocused()) focused_ = nullptr;
            // The field took the return; nothing else may press on it.
            if (submit) input.ConsumeAction(Action::Confirm);
        }
    }

    input.SetTextEntryActive(focused_.get() != nullptr);
    // The layout again: a click above may have opened or closed a dialog. Nothing to do until a key or
    // the controller has been used.
    if (focus_.Awake() || input.AnyActionThisFrame()) targets_.Collect(scene, screen);
    // Read after the touch is handled, so the comparison below sees only what Update changes; a
    // press has already set the typing field.
    Selectable* was = focus_.Focused();
    // Update returns at once under the same condition that skips the collection above, so it does
    // not read an outdated list.
    Selectable* confirmed = focus_.Update(input, targets_, screen);
    if (focus_.Focused() != was) {
        // Typing follows the focus: into a field it moves to, out of the one it leaves.
        auto* field = dynamic_cast<InputField*>(focus_.Focused());
        if (field && field->Usable())
            Focus(field);
        else
            ClearFocus();
    }
    if (confirmed) Confirm(confirmed);
    input.SetTextEntryActive(focused_.get() != nullptr);
}

void UIEvents::Confirm(Selectable* s) {
    if (auto* b = dynamic_cast<Button*>(s)) {
        if (b->Usable()) b->Click();
    } else if (auto* f = dynamic_cast<InputField*>(s); f && f->Usable()) {
        if (focused_.get() != f) {
            Focus(f);  // typing again, after a return that ended it
        } else {
            // A controller has no return key: its confirm ends the editing as return would.
            f->ProcessKeys({}, false, true);
            if (!f->IsFocused()) focused_ = nullptr;
        }
    }
}

const Node* UIEvents::FocusRingNode() const {
    if (!focus_.RingShown()) return nullptr;
    return &focus_.Focused()->GetNode();
}

// Empties pressed_ before Click, so listeners run with no press in progress. Usable is asked again
// because the button may have changed while it was held.
void UIEvents::Release(bool click) {
    Button* b = pressed_.get();
    pressed_ = nullptr;
    if (!b) return;
    b->pressed_ = false;
    if (click && b->Usable()) b->Click();
}

void UIEvents::Focus(InputField* field) {
    // A press on the field already in use must not end and restart its editing.
    if (focused_.get() == field) return;
    ClearFocus();
    focused_ = Ref<InputField>(field);
    field->SetFocused(true);
}

void UIEvents::ClearFocus() {
    if (InputField* f = focused_.get()) f->SetFocused(false);
    focused_ = nullptr;
}

}  // namespace tess
