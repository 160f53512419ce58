/*
 * Each public helper supplies a getter and a setter for one property, and Bind turns the pair into
 * a PropertyTween tied to a node. The tween is then handed to the engine found through that node's
 * scene, and the caller gets back a reference to it. Helpers that write the same field compete if
 * they run together.
 */
#include "engine/scene/ui/UITweens.h"

#include "engine/scene/Engine.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace tess::tw {
namespace {

// The tween reaches its object only through a weak handle and is bound to the object's node.
template <class T, class Obj, class Get, class Set>
PropertyTween<T>& Bind(Obj& obj, Get get, Set set, T to, double duration, const Node& node) {
    // Both lambdas hold their own copy of this handle. Once the object is gone the getter yields a
    // default T and the setter does nothing, so a late tick cannot write through a dead pointer.
    Ref<Obj> ref(&obj);
    auto t = std::make_shared<PropertyTween<T>>([ref, get]() -> T { return ref ? get(*ref.get()) : T{}; },
                                                [ref, set](const T& v) {
                                                    if (Obj* p = ref.get()) set(*p, v);
                                                },
                                                to, duration);
    // The target is the node even when the animated object is a component on it, so
    // KillTweens(node) reaches an image's fade as well as a move.
    t->SetTarget(&node);
    return node.GetScene().GetEngine().tweens.Add(std::move(t));
}

}  // namespace

PropertyTween<Vec2>& AnchorPos(Node& n, Vec2 to, double d) {
    return Bind<Vec2>(
        n, [](Node& x) { return x.rect.anchoredPosition; }, [](Node& x, Vec2 v) { x.rect.anchoredPosition = v; }, to, d,
        n);
}
// Touches x alone, so it can run beside AnchorPosY; AnchorPos writes both axes and would overwrite
// it.
PropertyTween<float>& AnchorPosX(Node& n, float to, double d) {
    return Bind<float>(
        n, [](Node& x) { return x.rect.anchoredPosition.x; }, [](Node& x, float v) { x.rect.anchoredPosition.x = v; },
        to, d, n);
}
PropertyTween<float>& AnchorPosY(Node& n, float to, double d) {
    return Bind<float>(
        n, [](Node& x) { return x.rect.anchoredPosition.y; }, [](Node& x, float v) { x.rect.anchoredPosition.y = v; },
        to, d, n);
}
PropertyTween<float>& Fade(Image& i, float a, double d) {
    return Bind<float>(
        i, [](Image& x) { return x.color.a; }, [](Image& x, float v) { x.color.a = v; }, a, d, i.GetNode());
}
PropertyTween<float>& Fade(Text& t, float a, double d) {
    return Bind<float>(
        t, [](Text& x) { return x.color.a; }, [](Text& x, float v) { x.color.a = v; }, a, d, t.GetNode());
}
// WalkUI multiplies group alphas down the tree, so fading this group to 0.5 shows a child group of
// alpha 0.5 at 0.25.
PropertyTween<float>& Fade(CanvasGroup& g, float a, double d) {
    return Bind<float>(
        g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float v) { x.alpha = v; }, a, d, g.GetNode());
}
// Writes the whole colour, alpha included, so it competes with a Fade on the same image.
PropertyTween<tess::Color>& ImageColor(Image& i, tess::Color to, double d) {
    return Bind<tess::Color>(
        i, [](Image& x) { return x.color; }, [](Image& x, tess::Color v) { x.color = v; }, to, d, i.GetNode());
}
PropertyTween<tess::Color>& TextColor(Text& t, tess::Color to, double d) {
    return Bind<tess::Color>(
        t, [](Text& x) { return x.color; }, [](Text& x, tess::Color v) { x.color = v; }, to, d, t.GetNode());
}

}  // namespace tess::tw
