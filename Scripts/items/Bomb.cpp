#include "Scripts/items/Bomb.h"

#include <string>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/BoardLayout.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/visual/Pools.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

tess::Prefab Bomb::Prefab(const BoardLayout& layout) {
    return {"Bomb", [&layout](tess::Node& n) {
                n.AddComponent<tess::SpriteRenderer>().sprite = BoardSprites::Get("bomb");
                n.SetLocalScale(layout.scaleBlockTypeGame);
                tess::Node& label = n.CreateChild("Count");
                label.localPosition = {0.05f, -0.08f, -0.05f};
                auto& text = label.AddComponent<tess::TextMesh>();
                text.characterSize = 0.16f;
                text.fontSize = 24;
                auto& bomb = n.AddComponent<Bomb>(layout);
                bomb.txtCount = &text;
            }};
}

void Bomb::SetTranform(tess::Vec3 position, int i, int j) {
    if (txtCount) txtCount->GetNode().SetActive(true);
    GetNode().SetPosition(position);
    IsEat = false;
    IBomb = i;
    JBomb = j;
    localPos = GetNode().localPosition;
}

void Bomb::SetCount(int count) {
    Count = count;
    SetTxtCount();
}

void Bomb::SetTxtCount() {
    if (txtCount) txtCount->text = std::to_string(Count);
}

void Bomb::SetState(int state) {
    if (state != STATE_EXPLODE) return;
    if (txtCount) txtCount->GetNode().SetActive(false);
    if (Pools* pools = Pools::instance) {
        if (tess::Node* boom = pools->GetObjectForType("Explosive")) {
            const tess::Vec3 p = GetNode().Position();
            boom->SetPosition({p.x, p.y, p.z - 0.1f});
            pools->PoolObject(boom, 0.7f);
        }
    }
    if (PoolsBomb::instance) PoolsBomb::instance->PoolObject();
}

void Bomb::Shake() {
    isShake = true;
    tess::Random& random = GetEngine().random;
    const float rise = random.Range(0.05f, 0.08f);
    const float time = random.Range(0.5f, 0.8f);
    tess::tw::LocalMoveY(GetNode(), localPos.y + rise, time)
        .SetEase(tess::Ease::OutBounce)
        .SetLoops(-1, tess::LoopType::Yoyo);
}

void Bomb::Idle() {
    if (!isShake) return;
    tess::tw::KillTweens(GetNode());
    GetNode().localPosition = localPos;
    isShake = false;
}
