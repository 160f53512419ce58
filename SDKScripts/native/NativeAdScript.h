#pragma once
// Loads one native ad when created and shows it on the first frame after it arrives: the icon as a quad
// at (1, 1, 1) and the headline as black text, the icon registered with the ad so a tap on it is a
// click on the ad. With uiParent set (a screen whose UI covers the world) both go under that UI node
// instead: the icon as a raw image with a button, the headline as a text.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace tess::ads {
class NativeAd;
}

class AdContext;

class NativeAdScript : public tess::Component {
public:
    // Loads from the services of ads (which outlives it).
    explicit NativeAdScript(AdContext& ads) : ads_(ads) {}

    static constexpr const char* TAG = "NATIVE ADS=> ";
    static constexpr float UI_ICON_SIZE = 120;
    static constexpr size_t HEADLINE_LINE_CHARS = 13;  // longer headlines take two lines

    // The native unit id (the setting "adUnitNative") the loader was built for.
    struct Loader {
        std::string unitId;
    };

    Loader adLoader;
    std::shared_ptr<tess::ads::NativeAd> nativeAd;
    bool nativeAdLoaded = false;
    tess::Ref<tess::Node> icon;
    tess::Ref<tess::Node> headline;
    tess::Ref<tess::Node> uiParent;

    void Awake() override;
    void Update() override { extractNativeAds(); }
    void OnDestroy() override;

    void LoadNativeAd();

private:
    AdContext& ads_;

    void extractNativeAds();
    void RenderInWorld();
    void RenderInUI(tess::Node& parent);
};
