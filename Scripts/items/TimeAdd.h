#pragma once
// A time bonus standing on a filled board cell: the seconds it is worth (also its life), its wobble,
// and its flight to the timer when collected.
#include "Scripts/flow/GameParts.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {
class TextMesh;
struct Prefab;
}  // namespace tess

struct BoardLayout;

class TimeAdd : public tess::Component {
public:
    explicit TimeAdd(const BoardLayout& layout) : layout_(layout) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    // Where a collected bonus flies to: a point on the timer display.
    static constexpr tess::Vec3 TARGET{-2.1f, -3.0f, -5.0f};

    tess::TextMesh* txtCount = nullptr;
    bool isShake = false;
    int Count = 0;
    int IAddTime = 0;
    int JAddTime = 0;
    bool IsEat = false;  // its cell was cleared: collected, no longer counting down

    static tess::Prefab Prefab(const BoardLayout& layout);

    void SetTransform(tess::Vec3 position, int i, int j);
    void SetCount(int count);
    void SetTxtCount();
    bool CheckVisible(int i, int j) const { return IAddTime == i && JAddTime == j; }
    // Rises, waits, flies to the timer; on arrival credits Count and is removed.
    void Fly();
    void Shake();
    void Idle();
    // Back to a new marker's state, before the pool hands it out again.
    void ResetForReuse();

private:
    const BoardLayout& layout_;
};
