#pragma once
// A bomb standing on a filled board cell: its moves left, its warning shake and its explosion.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {
class TextMesh;
struct Prefab;
}  // namespace tess

struct BoardLayout;

class Bomb : public tess::Component {
public:
    explicit Bomb(const BoardLayout& layout) : layout_(layout) {}

    static constexpr int STATE_EXPLODE = 2;

    tess::TextMesh* txtCount = nullptr;
    bool isShake = false;
    tess::Vec3 localPos{0, 0, 0};
    int Count = 0;
    int IBomb = 0;
    int JBomb = 0;
    bool IsEat = false;  // its cell was cleared: defused, no longer counting

    // The bomb template: its sprite and the count text.
    static tess::Prefab Prefab(const BoardLayout& layout);

    void SetTranform(tess::Vec3 position, int i, int j);
    void SetCount(int count);
    void SetTxtCount();
    bool CheckVisible(int i, int j) const { return IBomb == i && JBomb == j; }
    // 2 explodes; other values do nothing.
    void SetState(int state);
    void Shake();
    void Idle();

private:
    const BoardLayout& layout_;
};
