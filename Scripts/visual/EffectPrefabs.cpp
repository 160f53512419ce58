#include "Scripts/visual/EffectPrefabs.h"
#include "Scripts/visual/Motion.h"

#include <memory>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/Handle.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {

tess::SpriteRenderer& AddSprite(tess::Node& n, const std::string& sprite) {
    auto& r = n.AddComponent<tess::SpriteRenderer>();
    r.sprite = n.GetScene().GetEngine().sprites().Get(sprite);
    return r;
}

// A quick pop: grows from small past full size while it fades out, within the pool's lifetime.
void Burst(tess::Node& n, const std::string& sprite, float from, float to, double grow, double fade) {
    tess::SpriteRenderer& r = AddSprite(n, sprite);
    // Reduced motion: the burst only fades, at its full size.
    n.SetLocalScale(motion::Reduced(n) ? to : from);
    if (!motion::Reduced(n)) tess::tw::Scale(n, to, grow).SetEase(tess::Ease::OutBack);
    tess::tw::SpriteFade(r, 0, fade).SetDelay(grow * 0.5);
}

// Swells to `peak` times the scale the node has when the pulse starts, and back, forever. The board
// sets the marker's size right after making it, so an absolute target would ignore that size.
class ScalePulse : public tess::Tween {
public:
    ScalePulse(tess::Node& n, float peak, double halfPeriod) : node_(&n), peak_(peak), halfPeriod_(halfPeriod) {}

protected:
    double BaseDuration() const override { return halfPeriod_; }
    void Startup() override {
        if (tess::Node* n = node_.get()) base_ = n->localScale;
    }
    void Apply(double local) override {
        if (tess::Node* n = node_.get()) n->localScale = base_ * tess::Lerp(1.0f, peak_, EasedProgress(local));
    }

private:
    tess::Ref<tess::Node> node_;
    float peak_;
    double halfPeriod_;
    tess::Vec3 base_{1, 1, 1};
};

}  // namespace

tess::Prefab EffectPrefabs::Explosive() {
    return {"Explosive", [](tess::Node& n) { Burst(n, "explosive", 0.3f, 1.4f, 0.35, 0.3); }};
}

tess::Prefab EffectPrefabs::JewelBurst(int colourId) {
    const std::string id = std::to_string(colourId);
    return {id, [id](tess::Node& n) { Burst(n, "burst_" + id, 0.4f, 1.2f, 0.3, 0.5); }};
}

tess::Prefab EffectPrefabs::Suggest() {
    return {"Suggest", [](tess::Node& n) {
                AddSprite(n, "suggest");
                if (motion::Reduced(n)) return;  // the marker stands still
                // A gentle pulse around its given size until the marker is reset.
                auto pulse = std::make_shared<ScalePulse>(n, 1.08f, 0.5);
                pulse->SetTarget(&n);
                pulse->SetLoops(-1, tess::LoopType::Yoyo);
                n.GetScene().GetEngine().tweens.Add(std::move(pulse));
            }};
}

std::vector<tess::Prefab> EffectPrefabs::All() {
    std::vector<tess::Prefab> out{Explosive()};
    for (int i = 0; i < 6; ++i) out.push_back(JewelBurst(i));
    out.push_back(Suggest());
    return out;
}
