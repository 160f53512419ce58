/*
 * Shows one bomb's countdown, alarm, shake and explosion. SetCount rewrites the digits and
 * re-evaluates the alarm; SetState hides both, spawns the explosion and empties the bomb pool. The
 * shake moves the bomb's own node while the alarm fades a child's sprite, so either can stop
 * without the other. SetTransform has to come before Shake, since it records the resting place the
 * shake starts from and Idle returns to.
 */
#include "Scripts/items/Bomb.h"

#include <string>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/BoardLayout.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/visual/EffectSpawner.h"
#include "Scripts/visual/Motion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {
// Seconds for one fade in or out; the yoyo makes a full pulse of 0.7 seconds.
constexpr double kAlarmHalfPeriod = 0.35;
}  // namespace

tess::Prefab Bomb::Prefab(const BoardLayout& layout) {
    return {"Bomb", [&layout](tess::Node& n) {
                n.AddComponent<tess::SpriteRenderer>().sprite = BoardSprites::Get(n.GetScene().GetEngine(), "bomb");
                n.SetLocalScale(layout.scaleBlockTypeGame);
                // Dark digits on the bomb's white face, as large as the face allows.
                tess::Node& alarm = n.CreateChild("Alarm");
                // A smaller z is nearer the viewer: the red face at -0.02 covers the white one,
                // and the digits at -0.05 stay readable above both.
                alarm.localPosition = {0, 0, -0.02f};
                auto& red = alarm.AddComponent<tess::SpriteRenderer>();
                red.sprite = BoardSprites::Get(n.GetScene().GetEngine(), "bomb_alarm");
                red.color = tess::Color(1, 1, 1, 0);
                alarm.SetActive(false);
                tess::Node& label = n.CreateChild("Count");
                label.localPosition = {-0.02f, -0.07f, -0.05f};
                auto& text = label.AddComponent<tess::TextMesh>();
                text.characterSize = 0.36f;
                text.fontSize = 24;
                text.color = tess::Color::FromBytes(34, 16, 52);
                auto& bomb = n.AddComponent<Bomb>(layout);
                bomb.txtCount = &text;
                bomb.alarm = tess::Ref<tess::Node>(&alarm);
            }};
}

void Bomb::SetTransform(tess::Vec3 position, int i, int j) {
    if (txtCount) txtCount->GetNode().SetActive(true);
    GetNode().SetPosition(position);
    IsEat = false;
    IBomb = i;
    JBomb = j;
    // Read back after SetPosition, because Shake and Idle work in the parent's space, not in world
    // space.
    localPos = GetNode().localPosition;
}

void Bomb::SetCount(int count) {
    Count = count;
    SetTxtCount();
}

void Bomb::SetTxtCount() {
    if (txtCount) txtCount->text = std::to_string(Count);
    UpdateAlarm();
}

bool Bomb::IsAlarmOn() const {
    const tess::Node* a = alarm.get();
    return a && a->activeSelf();
}

void Bomb::UpdateAlarm() {
    tess::Node* a = alarm.get();
    if (!a) return;
    const bool on = !IsEat && Count <= ALARM_AT;
    // Only a change goes further. From 4 moves to 3 the pulse starts; from 3 to 2 it runs on
    // instead of jumping back to its beginning.
    if (on == a->activeSelf()) return;
    a->SetActive(on);
    auto* red = a->GetComponent<tess::SpriteRenderer>();
    if (!red) return;
    // The fade loops without end, so an earlier one must stop before the alpha is reset, or it
    // would go on writing the same value.
    tess::tw::KillTweens(*a);
    red->color.a = 0;
    if (on) tess::tw::SpriteFade(*red, 1.0f, kAlarmHalfPeriod).SetLoops(-1, tess::LoopType::Yoyo);
}

void Bomb::SetState(int state) {
    if (state != STATE_EXPLODE) return;
    if (txtCount) txtCount->GetNode().SetActive(false);
    if (tess::Node* a = alarm.get()) a->SetActive(false);
    if (EffectSpawner* spawner = parts.effects.get()) {
        if (tess::Node* boom = spawner->Spawn("Explosive")) {
            const tess::Vec3 p = GetNode().Position();
            boom->SetPosition({p.x, p.y, p.z - 0.1f});
            spawner->DestroyAfter(boom, 0.7f);
        }
    }
    // This empties the whole pool, this bomb included, so it stays the last step: the bomb's node
    // is handed over for destruction here.
    if (parts.bombs) parts.bombs->PoolObject();
}

void Bomb::Shake() {
    // Set even when reduced motion skips the tween; Idle then merely puts the bomb back where it
    // already is.
    isShake = true;
    tess::Random& random = GetEngine().random;
    const float rise = random.Range(0.05f, 0.08f);
    const float time = random.Range(0.5f, 0.8f);
    // Reduced motion: no shake, but the same draws, so the game deals the same pieces after it.
    if (motion::Reduced(GetNode())) return;
    tess::tw::LocalMoveY(GetNode(), localPos.y + rise, time)
        .SetEase(tess::Ease::OutBounce)
        .SetLoops(-1, tess::LoopType::Yoyo);
}

void Bomb::Idle() {
    if (!isShake) return;
    tess::tw::KillTweens(GetNode());
    // Killing the tween leaves the bomb wherever the bounce had taken it, so the resting height is
    // restored by hand.
    GetNode().localPosition = localPos;
    isShake = false;
}
