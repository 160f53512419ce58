/*
 * Draws one board cell and keeps its occupancy in step with what it shows. Filling and emptying go
 * through SetActive, which sets sprite, status and the full flag together. A line preview swaps
 * only the sprite through ChangeSprite and leaves status and IdSprite alone, so ResetSprite can
 * rebuild the picture from them. Timed effects hold weak references, because cells, masks and
 * spawners can be gone when the delay ends.
 */
#include "Scripts/board/Cell.h"

#include <cstdlib>
#include <string>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/CrackController.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/PoolCrack.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/visual/EffectPrefabs.h"
#include "Scripts/visual/EffectSpawner.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

tess::Prefab Cell::Prefab(AppContext& app) {
    return {"Cell", [&app](tess::Node& n) {
                auto& spr = n.AddComponent<tess::SpriteRenderer>();
                spr.sprite = BoardSprites::Empty(n.GetScene().GetEngine());
                auto& mask = n.AddComponent<tess::SpriteMask>();
                mask.size = {0.8f, 0.8f};
                mask.enabled = false;
                auto& cell = n.AddComponent<Cell>(app);
                cell.sprFront = &spr;
                cell.spriteMask = &mask;
            }};
}

void Cell::SetStatus(model::CellStatus value) { status = GetNode().activeSelf() ? value : model::CellStatus::Empty; }

// The two branches use isActive differently: when filling it shows or hides the node, when
// emptying it becomes the full flag and the node's visibility stays as it was. Only emptying
// resets the colour to white.
void Cell::SetActive(bool isActive, int idSprite, model::CellStatus newStatus) {
    IdSprite = idSprite;
    if (newStatus != model::CellStatus::Empty) {
        sprFront->sprite = BoardSprites::Jewel(GetEngine(), idSprite);
        status = newStatus;
        GetNode().SetActive(isActive);
        isAbilityFull = true;
    } else {
        sprFront->color = tess::Color::White();
        sprFront->sprite = BoardSprites::Empty(GetEngine());
        status = model::CellStatus::Empty;
        isAbilityFull = isActive;
    }
}

void Cell::Reset() {
    sprFront->color = tess::Color::Clear();
    // Follows the status, so a full flag left behind by a preview is dropped while an occupied
    // cell keeps its own.
    isAbilityFull = Filled();
}

void Cell::Clear() { sprFront->color = tess::Color::Clear(); }

void Cell::Effect(tess::Color color, int index) {
    // Each index step adds 0.05 s after a common half second: index 4 starts at 0.7 s and ends at
    // 0.8 s.
    tess::tw::SpriteColor(*sprFront, color, 0.1).SetDelay(0.5 + 0.05 * index);
}

void Cell::SetSpriteMask(bool isActive, double time) {
    if (time <= 0) {
        // Applied in the same call rather than through a zero-length timer, so the caller sees the
        // change at once.
        spriteMask->enabled = isActive;
        return;
    }
    tess::Ref<tess::SpriteMask> mask(spriteMask);
    tess::tw::DelayedCall(
        time,
        [mask, isActive] {
            if (auto* m = mask.get()) m->enabled = isActive;
        },
        GetNode());
}

// Plays the jewel burst after |delta| wave steps, so cells equally far on either side of the
// placed tile burst together. Position and colour are captured now, since the cell may be refilled
// during the wait.
void Cell::EatEffect(int idSprite, int delta, int, int, bool) {
    const tess::Vec3 pos = GetNode().Position();
    const int colour = BoardSprites::ClampJewel(idSprite);
    const double wait = std::abs(delta) * Data::DISTANCE_EFFECT;
    // The burst outlives the cell's own timers on purpose: the call belongs to the effect spawner, or to
    // the scene root when the screen has none.
    if (EffectSpawner* spawner = parts.effects.get()) {
        tess::Ref<EffectSpawner> ref(spawner);
        auto burst = [ref, pos, colour] {
            EffectSpawner* p = ref.get();
            // The spawner can go away during the wait, and Spawn can return null; either way the
            // burst is skipped.
            if (!p) return;
            tess::Node* made = p->Spawn(std::to_string(colour));
            if (!made) return;
            made->SetPosition({pos.x, pos.y, -4});
            p->DestroyAfter(made, 1.5f);
        };
        // The cell's cover tile goes at once when there is no wait: the burst must take its place in
        // the same frame, or the cell shows bare for one.
        if (wait <= 0) {
            burst();
        } else {
            tess::tw::DelayedCall(wait, burst, *spawner);
        }
        return;
    }
    tess::Scene* scene = &GetNode().GetScene();
    tess::Ref<tess::Node> root(&scene->Root());
    auto burst = [root, scene, pos, colour] {
        // The scene is held as a raw pointer, so the weak reference to its root is tested before
        // the pointer is used.
        if (!root) return;
        tess::Node& made = scene->Instantiate(EffectPrefabs::JewelBurst(colour));
        made.localPosition = {pos.x, pos.y, -4};
        tess::Ref<tess::Node> ref(&made);
        tess::tw::DelayedCall(
            1.5,
            [ref] {
                if (ref) ref->GetScene().Destroy(ref.get());
            },
            made);
    };
    if (wait <= 0) {
        burst();
    } else {
        tess::tw::DelayedCall(wait, burst, scene->Root());
    }
}

namespace {
// Starts or stops the alert shake of the item standing on a previewed cell.
void ItemEffect(const GameParts& parts, model::CellStatus status, int i, int j, bool isShake) {
    using model::CellStatus;
    // A cell has a single status, so at most one of these runs; plain jewels and stars match none.
    if (status == CellStatus::TimeBonus && parts.timeBonuses) parts.timeBonuses->Effect(i, j, isShake);
    if (status == CellStatus::Rocket && parts.rockets) parts.rockets->Effect(i, j, isShake);
    if (status == CellStatus::Bomb && parts.bombs) parts.bombs->Effect(i, j, isShake);
}
}  // namespace

// Previews a line that would clear: the jewel gives way to the empty well with a crack over it,
// and an item on the cell starts shaking. The status is untouched, so the cell still counts as
// occupied.
void Cell::ChangeSprite(int idSprite, int i, int j) {
    sprFront->sprite = BoardSprites::Empty(GetEngine());
    if (parts.cracks) {
        if (CrackController* crack = parts.cracks.get()->GetObjectForType(PoolSource::FreeOrNew, PoolPlace::UnderPool))
            crack->SetTransform(1, GetNode().Position(), idSprite);
    }
    ItemEffect(parts, status, i, j, true);
}

// Undoes ChangeSprite from the stored status and IdSprite. Calling it on a cell that was never
// previewed just sets the sprite it should already have, so whole rows can be passed through it.
void Cell::ResetSprite(int i, int j) {
    if (Filled()) {
        sprFront->sprite = BoardSprites::Jewel(GetEngine(), IdSprite);
        if (parts.cracks) parts.cracks->PoolObject(false);
    } else {
        sprFront->sprite = BoardSprites::Empty(GetEngine());
    }
    ItemEffect(parts, status, i, j, false);
}
