/*
 * Plays interface and board movements as tweens or, under reduced motion, replaces them with jumps
 * and fades. The move and scale functions test Reduced and return either the real tween or the
 * result of Instead, which places the node and returns an empty tween of the same total length, so
 * a caller's completion comes at the same time either way. The fade helpers share ForEachGraphic,
 * which walks a node and its descendants. PanelFade does not test the setting and fades in both
 * cases.
 */
#include "Scripts/visual/Motion.h"

#include <memory>
#include <vector>

#include "Scripts/visual/ViewSettings.h"
#include "engine/core/Handle.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UITweens.h"

namespace motion {
namespace {

// Every graphic under n with its alpha: world sprites and texts, UI images and texts.
template <class Visit>
void ForEachGraphic(tess::Node& n, Visit&& visit) {
    // The visitor gets the alpha by reference together with a fade for that kind of graphic, so it
    // can set a starting alpha and then fade from it.
    for (const auto& c : n.Components()) {
        if (auto* s = dynamic_cast<tess::SpriteRenderer*>(c.get()))
            visit(s->color.a, [s](float a, double d) { tess::tw::SpriteFade(*s, a, d); });
        if (auto* t = dynamic_cast<tess::TextMesh*>(c.get())) {
            visit(t->color.a, [t](float a, double d) {
                // This tween drives the whole colour, so the target repeats the present red, green
                // and blue and changes only the alpha.
                tess::Color to = t->color;
                to.a = a;
                tess::tw::TextMeshColor(*t, to, d);
            });
        }
        if (auto* i = dynamic_cast<tess::Image*>(c.get()))
            visit(i->color.a, [i](float a, double d) { tess::tw::Fade(*i, a, d); });
        if (auto* t = dynamic_cast<tess::Text*>(c.get()))
            visit(t->color.a, [t](float a, double d) { tess::tw::Fade(*t, a, d); });
    }
    for (const auto& child : n.Children()) ForEachGraphic(*child, visit);
}

// Does nothing but last: it gives the caller a tween to hang a completion on.
tess::Tween& Stand(tess::Node& n, double duration) {
    return tess::tw::DelayedCall(
        duration, [] {}, n);
}

enum class Appear { Fading, AtOnce };

// The tween's stand-in: the node is put in place at once (fading in, unless it is a whole screen's
// worth of things whose colours the game itself drives) or when the tween would end.
tess::Tween& Instead(tess::Node& n, double duration, double delay, Jump when, Appear appear,
                     std::function<void(tess::Node&)> place) {
    auto put = [place, appear](tess::Node& m) {
        place(m);
        if (appear == Appear::Fading) FadeIn(m);
    };
    // With delay 0.2 and duration 0.5 the node is placed at 0.2 for AtStart and at 0.7 otherwise.
    const double at = when == Jump::AtStart ? delay : delay + duration;
    if (at <= 0) {
        // Placed before this function returns, so no frame shows the old place.
        put(n);
    } else {
        tess::Ref<tess::Node> ref(&n);
        tess::tw::DelayedCall(
            at,
            [ref, put] {
                if (tess::Node* m = ref.get()) put(*m);
            },
            n);
    }
    // A tween separate from the placing call, so a completion set by the caller cannot displace
    // the placing.
    return Stand(n, delay + duration);
}

}  // namespace

bool Reduced(const tess::Node& n) { return view::MotionOf(n.GetScene().GetEngine().prefs()) == view::Motion::Reduced; }

void FadeIn(tess::Node& n, double duration) {
    // To opaque: a fade that catches an earlier one half way does not stop at its half. What is clear
    // on purpose stays clear.
    ForEachGraphic(n, [duration](float& alpha, auto fade) {
        // A graphic caught at 0.4 restarts from 0 and ends at 1.
        if (alpha <= 0) return;
        alpha = 0;
        fade(1.0f, duration);
    });
}

void Reveal(tess::Node& n) {
    // Unlike FadeIn, this also makes graphics at alpha 0 opaque, which is how it brings back what
    // HideInFlight cleared.
    ForEachGraphic(n, [](float& alpha, auto) { alpha = 1; });
}

// The node itself turns clear at once, while a copy of its own sprite fades out in its place; the
// children's graphics get no copy.
void HideInFlight(tess::Node& n, double duration) {
    auto* look = n.GetComponent<tess::SpriteRenderer>();
    if (look && look->sprite.Valid()) {
        tess::Node& copy = n.GetScene().CreateNode(n.name + "Fading");
        // The copy is not made under the node's parent, so it takes world position, rotation and
        // scale.
        copy.SetPosition(n.Position());
        copy.localRotation = n.Rotation();
        copy.localScale = n.LossyScale();
        auto& r = copy.AddComponent<tess::SpriteRenderer>();
        r.sprite = look->sprite;
        r.color = look->color;
        tess::tw::SpriteFade(r, 0, duration);
        tess::Ref<tess::Node> made(&copy);
        tess::tw::DelayedCall(
            duration,
            [made] {
                if (tess::Node* m = made.get()) m->GetScene().Destroy(m);
            },
            copy);
    }
    // Must come last: the copy takes its colour from the node, and clearing first would make the
    // copy invisible.
    ForEachGraphic(n, [](float& alpha, auto) { alpha = 0; });
}

tess::Tween& MoveY(tess::Node& n, float to, double duration, tess::Ease ease, Jump when) {
    if (!Reduced(n)) return tess::tw::MoveY(n, to, duration).SetEase(ease);
    return Instead(n, duration, 0, when, Appear::AtOnce, [to](tess::Node& m) {
        // Read at the moment of the jump, so x and z keep whatever values they have by then.
        tess::Vec3 p = m.Position();
        p.y = to;
        m.SetPosition(p);
    });
}

tess::Tween& LocalMoveX(tess::Node& n, float to, double duration) {
    if (!Reduced(n)) return tess::tw::LocalMoveX(n, to, duration);
    return Instead(n, duration, 0, Jump::AtStart, Appear::Fading, [to](tess::Node& m) { m.localPosition.x = to; });
}

tess::Tween& LocalMoveY(tess::Node& n, float to, double duration, tess::Ease ease) {
    if (!Reduced(n)) return tess::tw::LocalMoveY(n, to, duration).SetEase(ease);
    return Instead(n, duration, 0, Jump::AtStart, Appear::Fading, [to](tess::Node& m) { m.localPosition.y = to; });
}

tess::Tween& Scale(tess::Node& n, tess::Vec3 to, double duration, tess::Ease ease, double delay) {
    if (!Reduced(n)) return tess::tw::Scale(n, to, duration).SetEase(ease).SetDelay(delay);
    return Instead(n, duration, delay, Jump::AtStart, Appear::Fading, [to](tess::Node& m) { m.localScale = to; });
}

tess::Tween& Scale(tess::Node& n, float to, double duration, tess::Ease ease, double delay) {
    return Scale(n, tess::Vec3{to, to, to}, duration, ease, delay);
}

tess::Tween& AnchorPos(tess::Node& n, tess::Vec2 to, double duration, tess::Ease ease, double delay) {
    if (!Reduced(n)) return tess::tw::AnchorPos(n, to, duration).SetEase(ease).SetDelay(delay);
    return Instead(n, duration, delay, Jump::AtStart, Appear::AtOnce,
                   [to](tess::Node& m) { m.rect.anchoredPosition = to; });
}

tess::Tween& AnchorPosX(tess::Node& n, float to, double duration, tess::Ease ease, double delay) {
    if (!Reduced(n)) return tess::tw::AnchorPosX(n, to, duration).SetEase(ease).SetDelay(delay);
    return Instead(n, duration, delay, Jump::AtStart, Appear::AtOnce,
                   [to](tess::Node& m) { m.rect.anchoredPosition.x = to; });
}

tess::Tween& AnchorPosY(tess::Node& n, float to, double duration, tess::Ease ease, double delay) {
    if (!Reduced(n)) return tess::tw::AnchorPosY(n, to, duration).SetEase(ease).SetDelay(delay);
    return Instead(n, duration, delay, Jump::AtStart, Appear::AtOnce,
                   [to](tess::Node& m) { m.rect.anchoredPosition.y = to; });
}

// The presence of done chooses the direction: without it the panel fades in to 1, with it the
// panel fades out to 0 and done runs at the end.
tess::TweenRef PanelFade(tess::Node& panel, double duration, std::function<void()> done) {
    // Stopped before the scale is reset, or a running scale tween would overwrite the 1.
    tess::tw::KillTweens(panel);
    panel.SetLocalScale(1);
    tess::CanvasGroup* group = panel.GetComponent<tess::CanvasGroup>();
    if (!group) group = &panel.AddComponent<tess::CanvasGroup>();
    if (!done) {
        // Not quite clear, so the panel takes clicks and the focus from its first frame.
        group->alpha = 0.05f;
        return tess::TweenRef(tess::tw::Fade(*group, 1, duration).shared_from_this());
    }
    group->alpha = 1;
    tess::Ref<tess::CanvasGroup> ref(group);
    tess::Tween& t = tess::tw::Fade(*group, 0, duration);
    t.OnComplete([ref, done] {
        // Opaque again for whoever shows the panel next without a fade.
        if (tess::CanvasGroup* g = ref.get()) g->alpha = 1;
        // The alpha is already back at 1 here, so done has to hide the panel if it is not to
        // reappear opaque.
        done();
    });
    return tess::TweenRef(t.shared_from_this());
}

// Two yoyo loops go to the peak and back in 2 * half, and the reduced version fades over the same
// time: half 0.3 with delay 0.1 ends at 0.7 in both. The showing argument matters only to the
// fade.
tess::Tween& CaptionPulse(tess::Node& caption, float peak, double half, double delay, Showing showing) {
    if (!Reduced(caption))
        return tess::tw::Scale(caption, peak, half).SetLoops(2, tess::LoopType::Yoyo).SetDelay(delay);
    tess::tw::KillTweens(caption);
    // A pulse stopped half way would leave the caption at a size between 1 and the peak.
    caption.SetLocalScale(1);
    if (auto* look = caption.GetComponent<tess::SpriteRenderer>()) {
        // Cleared now rather than when the fade begins, so the caption does not show during the
        // delay.
        if (showing == Showing::In) look->color.a = 0;
        tess::Tween& fade = tess::tw::SpriteFade(*look, showing == Showing::In ? 1.0f : 0.0f, 2 * half).SetDelay(delay);
        if (showing == Showing::Out) {
            // The caller hides it when the pulse would have ended; opaque again for its next showing.
            tess::Ref<tess::SpriteRenderer> ref(look);
            fade.OnComplete([ref] {
                if (auto* r = ref.get()) r->color.a = 1;
            });
        }
    }
    // Returned instead of the fade, so the caller's completion does not replace the one that
    // restores the alpha, and a caption without a sprite still yields a tween.
    return Stand(caption, delay + 2 * half);
}

}  // namespace motion
