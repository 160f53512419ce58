#pragma once
// A loaded native ad: its icon and headline, and the scene object registered as its icon. A tap on that
// object (a UI button on it, or else its world collider) counts as a click on the ad and is recorded in the
// ad request log as ("native", "click").
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"
#include "services/ads/AdTypes.h"

namespace tess {
class Engine;
class Node;
}  // namespace tess

namespace tess::ads {

class AdRequestLog;

class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    // Clicks go to log while it lives (none without one).
    NativeAd(NativeAdContent content, std::string unitId, std::string network, Ref<AdRequestLog> log = nullptr)
        : content_(std::move(content)), unitId_(std::move(unitId)), network_(std::move(network)), log_(log) {}

    const std::string& GetHeadlineText() const { return content_.headline; }
    const NativeAdContent& Content() const { return content_; }
    // The icon as a sprite one world unit wide: the named sprite, or the pixels made into a texture
    // (once). An empty sprite when the ad has no usable icon.
    Sprite GetIconTexture(Engine& engine);
    // Frees the icon texture made from pixels, if any; a later GetIconTexture makes it again.
    void ReleaseIconTexture(Engine& engine);
    // Makes taps on icon count as clicks on this ad. False when the ad already has an icon object.
    bool RegisterIconImage(Node& icon);

    void RecordClick();
    int Clicks() const { return clicks_; }
    const std::string& Network() const { return network_; }

private:
    NativeAdContent content_;
    std::string unitId_;
    std::string network_;
    Ref<AdRequestLog> log_;
    TextureId iconTexture_ = 0;
    bool iconRegistered_ = false;
    int clicks_ = 0;
};

// Put on the registered icon object: watches touches that begin on the object's world collider.
class NativeAdClickArea : public Component {
public:
    std::weak_ptr<NativeAd> ad;
    void Update() override;
};

}  // namespace tess::ads
