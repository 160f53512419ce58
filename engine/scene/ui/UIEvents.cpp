#include "engine/scene/ui/UIEvents.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/InputField.h"
#include "engine/scene/ui/UIGraphic.h"
#include "engine/scene/ui/UIWalk.h"

namespace tess {
namespace {
bool Usable(const Button* b) { return b && b->enabled && b->interactable && b->GetNode().ActiveInHierarchy(); }
bool Usable(const InputField* f) { return f && f->enabled && f->interactable && f->GetNode().ActiveInHierarchy(); }
}  // namespace

UIHit UIEvents::Raycast(Scene& scene, Vec2 screenPoint, const UIScreen& screen) const {
    const Vec2 canvasPoint = screen.ToCanvas(screenPoint);
    UIHit top;
    // Everything is walked in draw order; the last graphic hit is the one drawn on top.
    WalkUI(scene, screen, [&](const UIVisit& v) {
        if (!v.blocksRaycasts) return;
        const auto local = v.geometry.xform.Unmap(canvasPoint);
        if (!local) return;
        for (const auto& c : v.node->Components()) {
            auto* g = dynamic_cast<UIGraphic*>(c.get());
            if (!g || !g->enabled || !g->raycastTarget) continue;
            if (!v.canvas->blocksWhenInvisible && g->Opacity() * v.alpha <= 0) continue;
            if (!g->HitLocal(v.geometry, *local)) continue;
            top = UIHit{v.node, v.interactable, nullptr, nullptr};
            break;
        }
    });
    if (!top.node) return top;
    // The handler is the nearest button or input field on the hit node or above it.
    for (Node* n = top.node; n; n = n->Parent()) {
        if (auto* b = n->GetComponent<Button>(); b && b->enabled) {
            top.button = b;
            break;
        }
        if (auto* f = n->GetComponent<InputField>(); f && f->enabled) {
            top.field = f;
            break;
        }
        if (n->GetComponent<Canvas>()) break;
    }
    return top;
}

void UIEvents::Process(Input& input, Scene& scene) {
    RenderBackend& r = scene.GetEngine().render();
    Process(input, scene, UIScreen::For(r.ScreenWidth(), r.ScreenHeight()));
}

void UIEvents::Process(Input& input, Scene& scene, const UIScreen& screen) {
    pointerOverUI_ = false;
    if (input.touchCount() > 0) {
        const Touch t = input.GetTouch(0);
        const Vec2 point{t.position.x, screen.screenHeight - t.position.y};  // input is bottom-left based
        const UIHit hit = Raycast(scene, point, screen);
        pointerOverUI_ = hit.node != nullptr;
        const bool overPressed = pressed_ && hit.button == pressed_.get();
        switch (t.phase) {
            case TouchPhase::Began:
                Release(false, hit);
                if (hit.interactable && Usable(hit.button)) {
                    pressed_ = Ref<Button>(hit.button);
                    hit.button->pressed_ = true;
                }
                if (hit.interactable && Usable(hit.field))
                    Focus(hit.field);
                else
                    ClearFocus();
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (Button* b = pressed_.get()) b->pressed_ = overPressed;
                break;
            case TouchPhase::Ended: Release(overPressed && hit.interactable, hit); break;
            case TouchPhase::Canceled: Release(false, hit); break;
        }
    }
    if (InputField* f = focused_.get()) {
        if (!Usable(f)) {
            ClearFocus();
        } else {
            f->ProcessKeys(input.TypedText(), input.GetKeyDown("backspace"), input.GetKeyDown("return"));
            if (!f->IsFocused()) focused_ = nullptr;
        }
    }
}

void UIEvents::Release(bool click, const UIHit&) {
    Button* b = pressed_.get();
    pressed_ = nullptr;
    if (!b) return;
    b->pressed_ = false;
    if (click && Usable(b)) b->Click();
}

void UIEvents::Focus(InputField* field) {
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
