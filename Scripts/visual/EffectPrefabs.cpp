#include "Scripts/visual/EffectPrefabs.h"

#include <string>

#include "engine/core/Ease.h"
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
    n.SetLocalScale(from);
    tess::tw::Scale(n, to, grow).SetEase(tess::Ease::OutBack);
    tess::tw::SpriteFade(r, 0, fade).SetDelay(grow * 0.5);
}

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
                // A gentle pulse until the marker is reset.
                tess::tw::Scale(n, 1.08f, 0.5).SetLoops(-1, tess::LoopType::Yoyo);
            }};
}

std::vector<tess::Prefab> EffectPrefabs::All() {
    std::vector<tess::Prefab> out{Explosive()};
    for (int i = 0; i < 6; ++i) out.push_back(JewelBurst(i));
    out.push_back(Suggest());
    return out;
}
