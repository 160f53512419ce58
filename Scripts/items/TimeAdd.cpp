/*
 * Shows a time bonus on its cell and, once collected, carries it to the timer. SetTransform and
 * SetCount set up a placing, and Shake and Idle switch the wobble through isShake. Fly chains
 * rise, wait and travel as nested tween callbacks; only the last one credits the seconds through
 * TimeCount and gives the marker back to its pool.
 */
#include "Scripts/items/TimeAdd.h"

#include <string>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/BoardLayout.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/visual/Motion.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

tess::Prefab TimeAdd::Prefab(const BoardLayout& layout) {
    return {"TimeAdd", [&layout](tess::Node& n) {
                n.AddComponent<tess::SpriteRenderer>().sprite =
                    BoardSprites::Get(n.GetScene().GetEngine(), "time_bonus");
                n.SetLocalScale(layout.scaleBlockTypeGame);
                tess::Node& label = n.CreateChild("Count");
                // Dark digits on the clock's white face, as large as the face allows.
                label.localPosition = {0, -0.05f, -0.05f};
                auto& text = label.AddComponent<tess::TextMesh>();
                text.characterSize = 0.33f;
                text.fontSize = 24;
                text.color = tess::Color::FromBytes(16, 44, 52);
                // The component keeps a plain pointer to the label's text, which lives on a child
                // of the same marker.
                n.AddComponent<TimeAdd>(layout).txtCount = &text;
            }};
}

void TimeAdd::SetTransform(tess::Vec3 position, int i, int j) {
    if (txtCount) txtCount->GetNode().SetActive(true);
    GetNode().SetPosition(position);
    IsEat = false;
    IAddTime = i;
    JAddTime = j;
}

void TimeAdd::SetCount(int count) {
    Count = count;
    SetTxtCount();
}

void TimeAdd::SetTxtCount() {
    if (txtCount) txtCount->text = std::to_string(Count);
}

void TimeAdd::Fly() {
    // Ends the endless wobble first, so that the marker does not keep rocking on its way; it then
    // flies upright.
    tess::tw::KillTweens(GetNode());
    GetNode().localRotation = 0;
    isShake = false;
    tess::Node& node = GetNode();
    // Reduced motion: the marker fades where it stands and flies to the clock unseen, on the same clock.
    if (motion::Reduced(node)) motion::HideInFlight(node);
    tess::Ref<TimeAdd> self(this);
    // Every step is bound to the marker: a board reset that destroys it ends the flight silently.
    tess::tw::MoveY(node, node.Position().y + 0.5f, 0.5).SetEase(tess::Ease::OutBounce).OnComplete([self] {
        if (!self) return;
        tess::tw::DelayedCall(
            0.2,
            [self] {
                if (!self) return;
                tess::Node& n = self->GetNode();
                const double distance = (TARGET - n.Position()).Length();
                // The time grows with the distance, so the speed is the same from every cell: 3
                // units take 0.3 s. The depth gap to TARGET counts in that length too.
                tess::tw::Move(n, TARGET, 0.1 * distance).OnComplete([self] {
                    if (!self) return;
                    const GameParts& parts = self->parts;
                    // Count is read before the marker goes back to the pool, which may hand it out
                    // later with another value.
                    if (parts.timer) parts.timer->AddTime(self->Count);
                    motion::Reveal(self->GetNode());  // seen again when the pool hands it out next
                    if (parts.timeBonuses) parts.timeBonuses->PoolObject(self.get(), 0);
                });
            },
            self->GetNode());
    });
}

void TimeAdd::Shake() {
    isShake = true;
    // With reduced motion isShake is still set, so the state stays the same and only the tween is
    // left out.
    if (motion::Reduced(GetNode())) return;
    tess::tw::LocalRotate(GetNode(), 30, 0.5).SetLoops(-1, tess::LoopType::Yoyo);
}

void TimeAdd::Idle() {
    // Without a wobble there is nothing to stop, and other tweens on the marker are left alone.
    if (!isShake) return;
    tess::tw::KillTweens(GetNode());
    GetNode().localRotation = 0;
    isShake = false;
}
