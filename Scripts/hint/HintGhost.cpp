#include "Scripts/hint/HintGhost.h"

#include "Scripts/board/BoardSprites.h"
#include "Scripts/visual/Motion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {
// The ghost tiles breathe between these alphas, around the strength of the held piece's ghost tiles.
constexpr float kGhostLow = 0.3f;
constexpr float kGhostHigh = 0.85f;
constexpr float kGlowLow = 0.35f;
constexpr float kGlowHigh = 1.0f;
constexpr float kGlowDepth = -0.5f;  // in front of the slot's backdrop, behind the piece resting on it
}  // namespace

void HintGhost::Show(const Shown& what, const std::vector<tess::Vec3>& cells, int idSprite, float tileScale) {
    Hide();
    tess::Scene& scene = GetNode().GetScene();
    for (const tess::Vec3& at : cells) {
        tess::Node& tile = scene.CreateNode("HintTile", grid.get());
        auto& sprite = tile.AddComponent<tess::SpriteRenderer>();
        sprite.sprite = BoardSprites::Jewel(GetEngine(), idSprite);
        tile.SetLocalScale(tileScale);
        // Just in front of the cell, where the held piece's ghost tiles are drawn.
        tile.SetPosition({at.x, at.y, at.z - 0.1f});
        Pulse(tile, kGhostLow, kGhostHigh);
        nodes_.emplace_back(&tile);
    }
    if (what.slot >= 0 && static_cast<size_t>(what.slot) < slots.size())
        if (tess::Node* backdrop = slots[static_cast<size_t>(what.slot)].get()) {
            tess::Node& glow = scene.CreateNode("HintSlot", backdrop);
            glow.localPosition = {0, 0, kGlowDepth};
            auto& sprite = glow.AddComponent<tess::SpriteRenderer>();
            sprite.sprite = GetEngine().sprites().Get("hint_slot");
            if (const auto* back = backdrop->GetComponent<tess::SpriteRenderer>()) sprite.size = back->size;
            Pulse(glow, kGlowLow, kGlowHigh);
            nodes_.emplace_back(&glow);
        }
    shown_ = what;
    tess::Ref<HintGhost> self(this);
    timer_ = tess::TweenRef(tess::tw::DelayedCall(
                                SHOWN_FOR,
                                [self] {
                                    if (HintGhost* h = self.get()) h->Hide();
                                },
                                *this)
                                .shared_from_this());
}

void HintGhost::Pulse(tess::Node& n, float from, float to) {
    auto* sprite = n.GetComponent<tess::SpriteRenderer>();
    if (!sprite) return;
    // With reduced motion the mark stands still, at its strongest.
    sprite->color = tess::Color(1, 1, 1, motion::Reduced(n) ? to : from);
    if (motion::Reduced(n)) return;
    tess::tw::SpriteFade(*sprite, to, PULSE_HALF).SetEase(tess::Ease::Linear).SetLoops(-1, tess::LoopType::Yoyo);
}

void HintGhost::Hide() {
    timer_.Kill();
    timer_ = {};
    for (auto& ref : nodes_)
        if (tess::Node* n = ref.get()) n->GetScene().Destroy(n);
    nodes_.clear();
    shown_.reset();
}

void HintGhost::OnDestroy() { timer_.Kill(); }
