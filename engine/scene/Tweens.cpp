/*
 * Builds tweens from a getter and a setter on a node or component. The getters and setters made
 * here hold weak refs, while Int takes the caller's own functions. Most helpers set a target and
 * hand the tween to the manager of the engine that runs the scene, returning a reference for
 * further setup. MakeMove and MakeScale stop short of that step, so their tweens run only as part
 * of a sequence.
 */
#include "engine/scene/Tweens.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SpriteRenderer.h"

namespace tess::tw {
namespace {
// The tweens of the engine that runs the node's scene.
TweenManager& ManagerOf(const Node& n) { return n.GetScene().GetEngine().tweens; }

template <class T>
PropertyTween<T>& Register(std::shared_ptr<PropertyTween<T>> t, const Node& target) {
    // The target is set before the tween is added, so the manager never holds one of these without
    // its binding.
    t->SetTarget(&target);
    return ManagerOf(target).Add(std::move(t));
}

// Captures a weak handle so a tween never touches a freed node even if it outlives it.
template <class T, class Get, class Set>
std::shared_ptr<PropertyTween<T>> Make(Node& n, Get get, Set set, T to, double duration) {
    Ref<Node> ref(&n);
    // Once the node is gone the getter yields a default value and the setter does nothing.
    return std::make_shared<PropertyTween<T>>([ref, get]() -> T { return ref ? get(*ref.get()) : T{}; },
                                              [ref, set](const T& v) {
                                                  if (Node* p = ref.get()) set(*p, v);
                                              },
                                              to, duration);
}
}  // namespace

// Writes all three coordinates on each step, so a MoveX or MoveY running on the same node would be
// overwritten, or overwrite it.
PropertyTween<Vec3>& Move(Node& n, Vec3 to, double d) {
    return Register(Make<Vec3>(
                        n, [](Node& x) { return x.Position(); }, [](Node& x, Vec3 v) { x.SetPosition(v); }, to, d),
                    n);
}
PropertyTween<float>& MoveX(Node& n, float to, double d) {
    return Register(Make<float>(
                        n, [](Node& x) { return x.Position().x; },
                        [](Node& x, float v) {
                            // The position is read afresh on each step and only x is replaced.
                            // That lets MoveX and MoveY run on one node at once, and keeps changes
                            // other code makes to y and z.
                            Vec3 p = x.Position();
                            p.x = v;
                            x.SetPosition(p);
                        },
                        to, d),
                    n);
}
PropertyTween<float>& MoveY(Node& n, float to, double d) {
    return Register(Make<float>(
                        n, [](Node& x) { return x.Position().y; },
                        [](Node& x, float v) {
                            Vec3 p = x.Position();
                            p.y = v;
                            x.SetPosition(p);
                        },
                        to, d),
                    n);
}
// Works on the position relative to the parent, so the node still follows a parent that moves
// meanwhile; Move aims at a fixed world point instead.
PropertyTween<Vec3>& LocalMove(Node& n, Vec3 to, double d) {
    return Register(Make<Vec3>(
                        n, [](Node& x) { return x.localPosition; }, [](Node& x, Vec3 v) { x.localPosition = v; }, to,
                        d),
                    n);
}
PropertyTween<float>& LocalMoveX(Node& n, float to, double d) {
    return Register(Make<float>(
                        n, [](Node& x) { return x.localPosition.x; }, [](Node& x, float v) { x.localPosition.x = v; },
                        to, d),
                    n);
}
PropertyTween<float>& LocalMoveY(Node& n, float to, double d) {
    return Register(Make<float>(
                        n, [](Node& x) { return x.localPosition.y; }, [](Node& x, float v) { x.localPosition.y = v; },
                        to, d),
                    n);
}
PropertyTween<Vec3>& Scale(Node& n, Vec3 to, double d) {
    return Register(Make<Vec3>(
                        n, [](Node& x) { return x.localScale; }, [](Node& x, Vec3 v) { x.localScale = v; }, to, d),
                    n);
}
// Sets all three axes to the same value, z included, so an uneven scale ends up uniform.
PropertyTween<Vec3>& Scale(Node& n, float to, double d) { return Scale(n, Vec3{to, to, to}, d); }
// The angle is passed on as a plain number and nothing here wraps it: for a node at 350 degrees, a
// target of 10 is handed over as 10, not as 370.
PropertyTween<float>& LocalRotate(Node& n, float deg, double d) {
    return Register(Make<float>(
                        n, [](Node& x) { return x.localRotation; }, [](Node& x, float v) { x.localRotation = v; }, deg,
                        d),
                    n);
}

// The ref guards the component and the target is its node. KillTweens on the node therefore covers
// this tween, and a component that goes before its node is still not touched.
PropertyTween<Color>& SpriteColor(SpriteRenderer& s, Color to, double d) {
    Ref<SpriteRenderer> ref(&s);
    auto t = std::make_shared<PropertyTween<Color>>([ref] { return ref ? ref->color : Color{}; },
                                                    [ref](const Color& c) {
                                                        if (auto* p = ref.get()) p->color = c;
                                                    },
                                                    to, d);
    return Register(std::move(t), s.GetNode());
}

// Changes alpha alone, so the tint may be set by other code during the fade. SpriteColor writes
// alpha as well, so running both on one sprite makes them compete for it.
PropertyTween<float>& SpriteFade(SpriteRenderer& s, float alpha, double d) {
    Ref<SpriteRenderer> ref(&s);
    auto t = std::make_shared<PropertyTween<float>>([ref] { return ref ? ref->color.a : 0.0f; },
                                                    [ref](const float& a) {
                                                        if (auto* p = ref.get()) p->color.a = a;
                                                    },
                                                    alpha, d);
    return Register(std::move(t), s.GetNode());
}

// Bound like SpriteColor: a weak ref to the text, with its node as the target.
PropertyTween<Color>& TextMeshColor(TextMesh& tm, Color to, double d) {
    Ref<TextMesh> ref(&tm);
    auto t = std::make_shared<PropertyTween<Color>>([ref] { return ref ? ref->color : Color{}; },
                                                    [ref](const Color& c) {
                                                        if (auto* p = ref.get()) p->color = c;
                                                    },
                                                    to, d);
    return Register(std::move(t), tm.GetNode());
}

// The two functions are the caller's and get no weak ref here, so whatever they capture must live
// at least as long as target. The target is the component itself, not its node.
PropertyTween<int>& Int(std::function<int()> get, std::function<void(int)> set, int to, double d,
                        const Component& target) {
    auto t = std::make_shared<PropertyTween<int>>(
        std::move(get), [set](const int& v) { set(v); }, to, d);
    t->SetTarget(&target);
    return target.GetEngine().tweens.Add(std::move(t));
}

ShakeTween& ShakeRotation(Node& n, double duration, float strength, int vibrato, float randomness, bool fadeOut) {
    Ref<Node> ref(&n);
    std::vector<float> units;
    // One random number per swing, and at least two: vibrato 10 over 0.5 seconds gives 5, while
    // over 0.1 seconds the single one is raised to 2.
    const int count = std::max(2, static_cast<int>(vibrato * duration));
    // Drawn up front from the engine's shared generator, so each shake advances it by count values
    // and shifts what later callers get.
    for (int i = 0; i < count; ++i) units.push_back(n.GetScene().GetEngine().random.Range(0.0f, 1.0f));
    auto t = std::make_shared<ShakeTween>([ref] { return ref ? ref->localRotation : 0.0f; },
                                          [ref](float v) {
                                              if (Node* p = ref.get()) p->localRotation = v;
                                          },
                                          duration, strength, vibrato, randomness, fadeOut, std::move(units));
    t->SetTarget(&n);
    return ManagerOf(n).Add(std::move(t));
}

// The node is passed as the target, the same pointer KillTweens uses, so pending calls can be
// stopped along with the node's tweens.
Tween& DelayedCall(double delay, std::function<void()> fn, const Node& target) {
    return ManagerOf(target).DelayedCall(delay, std::move(fn), &target);
}

Tween& DelayedCall(double delay, std::function<void()> fn, const Component& target) {
    return target.GetEngine().tweens.DelayedCall(delay, std::move(fn), &target);
}

// With a null target no object's end cancels the call, so fn must not rely on nodes or components
// that may be gone by then.
Tween& DelayedCall(Engine& engine, double delay, std::function<void()> fn) {
    return engine.tweens.DelayedCall(delay, std::move(fn), nullptr);
}

// Returned as a shared pointer, unlike the tweens above, so the caller can keep it while adding
// children.
std::shared_ptr<Sequence> NewSequence(const Node& target) {
    auto s = ManagerOf(target).NewSequence();
    s->SetTarget(&target);
    return s;
}

// Same motion as Move, but not added to the manager. The target is still set, so the tween carries
// its node when placed in a sequence.
std::shared_ptr<PropertyTween<Vec3>> MakeMove(Node& n, Vec3 to, double d) {
    auto t = Make<Vec3>(
        n, [](Node& x) { return x.Position(); }, [](Node& x, Vec3 v) { x.SetPosition(v); }, to, d);
    t->SetTarget(&n);
    return t;
}

std::shared_ptr<PropertyTween<Vec3>> MakeScale(Node& n, float to, double d) {
    auto t = Make<Vec3>(
        n, [](Node& x) { return x.localScale; }, [](Node& x, Vec3 v) { x.localScale = v; }, Vec3{to, to, to}, d);
    t->SetTarget(&n);
    return t;
}

// Passes the node's own address, which the node and sprite helpers above set as target. Int and
// the Component form of DelayedCall set the component's address instead.
int KillTweens(const Node& n, bool complete) { return ManagerOf(n).Kill(&n, complete); }

}  // namespace tess::tw
