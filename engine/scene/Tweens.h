#pragma once
// Tween helpers for nodes and world sprites, registered with the engine that runs the node's scene and
// bound to the node they animate (they die with it; KillTweens(node) stops them).
#include <functional>
#include <memory>

#include "engine/core/Tween.h"
#include "engine/scene/Node.h"

namespace tess {
class Component;
class Engine;
class SpriteRenderer;
class TextMesh;
}  // namespace tess

namespace tess::tw {

PropertyTween<Vec3>& Move(Node& n, Vec3 to, double duration);  // world position
PropertyTween<float>& MoveX(Node& n, float to, double duration);
PropertyTween<float>& MoveY(Node& n, float to, double duration);
PropertyTween<Vec3>& LocalMove(Node& n, Vec3 to, double duration);
PropertyTween<float>& LocalMoveX(Node& n, float to, double duration);
PropertyTween<float>& LocalMoveY(Node& n, float to, double duration);
PropertyTween<Vec3>& Scale(Node& n, Vec3 to, double duration);
PropertyTween<Vec3>& Scale(Node& n, float to, double duration);
PropertyTween<float>& LocalRotate(Node& n, float degrees, double duration);
PropertyTween<Color>& SpriteColor(SpriteRenderer& s, Color to, double duration);
PropertyTween<float>& SpriteFade(SpriteRenderer& s, float alpha, double duration);
PropertyTween<Color>& TextMeshColor(TextMesh& t, Color to, double duration);
// An integer property (count-ups); target binds the lifetime.
PropertyTween<int>& Int(std::function<int()> get, std::function<void(int)> set, int to, double duration,
                        const Component& target);
ShakeTween& ShakeRotation(Node& n, double duration, float strength, int vibrato, float randomness, bool fadeOut);
// fn after delay seconds, bound to target (nothing happens once it is gone).
Tween& DelayedCall(double delay, std::function<void()> fn, const Node& target);
Tween& DelayedCall(double delay, std::function<void()> fn, const Component& target);
// fn after delay seconds, bound to nothing.
Tween& DelayedCall(Engine& engine, double delay, std::function<void()> fn);
// A sequence registered with target's engine and bound to target; children made with Make* are added
// to it, not registered.
std::shared_ptr<Sequence> NewSequence(const Node& target);

// Unregistered tweens for sequences.
std::shared_ptr<PropertyTween<Vec3>> MakeMove(Node& n, Vec3 to, double duration);
std::shared_ptr<PropertyTween<Vec3>> MakeScale(Node& n, float to, double duration);

int KillTweens(const Node& n, bool complete = false);

}  // namespace tess::tw
