#pragma once
// A bomb standing on a filled board cell: its moves left, its warning shake and its explosion.
#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace tess {
class TextMesh;
struct Prefab;
}  // namespace tess

struct BoardLayout;

class Bomb : public tess::Component {
public:
    explicit Bomb(const BoardLayout& layout) : layout_(layout) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    static constexpr int STATE_EXPLODE = 2;
    static constexpr int ALARM_AT = 3;  // from this many moves left the face pulses red

    tess::TextMesh* txtCount = nullptr;
    bool isShake = false;
    tess::Vec3 localPos{0, 0, 0};
    int Count = 0;
    int IBomb = 0;
    int JBomb = 0;
    bool IsEat = false;           // its cell was cleared: defused, no longer counting
    tess::Ref<tess::Node> alarm;  // the red face laid over the white one; its own node, so the shake's
                                  // clean-up (which stops the bomb's tweens) leaves its pulse alone

    // The bomb template: its sprite and the count text.
    static tess::Prefab Prefab(const BoardLayout& layout);

    void SetTransform(tess::Vec3 position, int i, int j);
    void SetCount(int count);
    void SetTxtCount();
    bool CheckVisible(int i, int j) const { return IBomb == i && JBomb == j; }
    // 2 explodes; other values do nothing.
    void SetState(int state);
    void Shake();
    void Idle();
    bool IsAlarmOn() const;
    // Back to a new bomb's state, before the pool hands it out again.
    void ResetForReuse();

private:
    void UpdateAlarm();
    const BoardLayout& layout_;
};
