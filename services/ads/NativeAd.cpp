/*
 * Turns a native ad's content into an icon sprite and counts taps on the scene object registered
 * for it. Taps arrive through a Button's listener or through a NativeAdClickArea polling touches
 * each frame; both end in RecordClick, and both hold the ad weakly.
 */
#include "services/ads/NativeAd.h"

#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/UIEvents.h"
#include "services/ads/AdRequestLog.h"

namespace tess::ads {

Sprite NativeAd::GetIconTexture(Engine& engine) {
    Sprite sprite;
    // A named sprite wins over pixels. Pixels must be exactly four bytes each, so a 64 by 64 icon
    // needs 16384 bytes; otherwise the sprite stays empty. The sizes are widened before
    // multiplying to avoid int overflow.
    if (!content_.iconSprite.empty()) {
        sprite = engine.sprites().Get(content_.iconSprite);
    } else if (content_.iconWidth > 0 && content_.iconHeight > 0 &&
               content_.iconRgba.size() ==
                   static_cast<size_t>(content_.iconWidth) * static_cast<size_t>(content_.iconHeight) * 4) {
        if (!iconTexture_)
            iconTexture_ = engine.render().CreateTexture(content_.iconWidth, content_.iconHeight, content_.iconRgba);
        sprite.name = "native-icon";
        sprite.texture = iconTexture_;
        sprite.width = content_.iconWidth;
        sprite.height = content_.iconHeight;
    }
    // A sprite 128 pixels wide gets 128 pixels per unit; the height scales with it.
    if (sprite.width > 0) sprite.ppu = static_cast<float>(sprite.width);  // one world unit wide
    return sprite;
}

void NativeAd::ReleaseIconTexture(Engine& engine) {
    if (!iconTexture_) return;
    engine.render().ReleaseTexture(iconTexture_);
    // Zero marks that no texture is held, so a second release does nothing.
    iconTexture_ = 0;
}

bool NativeAd::RegisterIconImage(Node& icon) {
    if (iconRegistered_) return false;
    iconRegistered_ = true;
    std::weak_ptr<NativeAd> weak = weak_from_this();
    // An existing button is preferred; only without one is the click area added, so a tap isn't
    // counted twice.
    if (auto* button = icon.GetComponent<Button>()) {
        button->onClick.AddListener([weak] {
            if (auto ad = weak.lock()) ad->RecordClick();
        });
    } else {
        icon.AddComponent<NativeAdClickArea>().ad = weak;
    }
    return true;
}

void NativeAd::RecordClick() {
    ++clicks_;
    Log::Info("native ad clicked: " + content_.headline);
    if (AdRequestLog* log = log_.get()) log->Record(network_, "native", "click", unitId_);
}

void NativeAdClickArea::Update() {
    Engine& engine = GetEngine();
    // A touch on a UI graphic in front (a panel, a dialog, a full-screen ad) is not for the ad behind.
    if (!engine.input.TouchBeganThisFrame() || engine.uiEvents().PointerOverUI()) return;
    auto* collider = GetNode().GetComponent<BoxCollider2D>();
    Camera* camera = Camera::Main(GetNode().GetScene());
    if (!collider || !camera) return;
    // Only the first touch is tested, on the frame a touch begins.
    const Touch touch = engine.input.GetTouch(0);
    const Vec3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    if (!collider->ContainsWorldPoint({world.x, world.y})) return;
    if (auto a = ad.lock()) a->RecordClick();
}

}  // namespace tess::ads
