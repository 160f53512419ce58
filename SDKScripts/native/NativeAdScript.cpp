#include "SDKScripts/native/NativeAdScript.h"

#include <algorithm>
#include <cctype>

#include "SDKScripts/AdsAppSDK.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RawImage.h"
#include "engine/scene/ui/Text.h"
#include "services/ads/AdNetworkHost.h"
#include "services/ads/NativeAd.h"

namespace {

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

void NativeAdScript::Awake() {
    GetNode().AddComponent<tess::BoxCollider2D>();
    AdsAppSDK::logging(std::string(TAG) + " INIT NATIVE AD");
    adLoader.unitId = GetEngine().settings().GetString("adUnitNative", "");
    LoadNativeAd();
}

void NativeAdScript::OnDestroy() {
    // The icon made from the ad's pixels is freed with the script that showed it; an icon object
    // that outlives the script shows nothing rather than a freed texture.
    if (!nativeAd) return;
    nativeAd->ReleaseIconTexture(GetEngine());
    if (tess::Node* n = icon.get()) {
        if (auto* image = n->GetComponent<tess::RawImage>()) image->texture = 0;
        if (auto* sprite = n->GetComponent<tess::SpriteRenderer>()) sprite->sprite = {};
    }
}

void NativeAdScript::LoadNativeAd() {
    if (!AdsAppSDK::AdsAllowed()) {
        AdsAppSDK::logging(std::string(TAG) + " LOADING skipped: no consent yet");
        return;
    }
    AdsAppSDK::logging(std::string(TAG) + " LOADING...");
    auto* host = tess::ads::AdNetworkHost::instance;
    if (!host) {
        AdsAppSDK::logging(std::string(TAG) + Upper(" Native ad failed to load...:") + "no ad services in this run");
        return;
    }
    tess::Ref<NativeAdScript> self(this);
    host->Mobile().LoadNativeAd(adLoader.unitId, [self](std::shared_ptr<tess::ads::NativeAd> ad, const std::string& error) {
        NativeAdScript* script = self.get();
        if (!script) return;
        if (!ad) {
            AdsAppSDK::logging(std::string(TAG) + Upper(" Native ad failed to load...:") + error);
            return;
        }
        tess::Log::Info("Native ad loaded.");
        AdsAppSDK::logging(std::string(TAG) + Upper(" Native ad loaded...:"));
        script->nativeAd = std::move(ad);
        script->nativeAdLoaded = true;
    });
}

void NativeAdScript::extractNativeAds() {
    if (!nativeAdLoaded) return;
    nativeAdLoaded = false;
    if (!nativeAd) return;
    if (tess::Node* parent = uiParent.get())
        RenderInUI(*parent);
    else
        RenderInWorld();
}

void NativeAdScript::RenderInWorld() {
    tess::Scene& scene = GetNode().GetScene();
    tess::Node& quad = scene.CreateNode("NativeAdIcon");
    quad.SetPosition({1, 1, 1});
    quad.localScale = {1, 1, 1};
    quad.AddComponent<tess::SpriteRenderer>().sprite = nativeAd->GetIconTexture(GetEngine());
    quad.AddComponent<tess::BoxCollider2D>();
    icon = &quad;

    tess::Node& text = scene.CreateNode("NativeAdHeadline");
    auto& mesh = text.AddComponent<tess::TextMesh>();
    mesh.characterSize = 0.5f;
    mesh.anchor = tess::TextAnchor::MiddleCenter;
    mesh.color = tess::Color{0, 0, 0, 1};
    mesh.face = tess::TextFace::BodyBold;  // a headline, not one of the board's numbers
    mesh.text = nativeAd->GetHeadlineText();
    text.AddComponent<tess::BoxCollider2D>();
    headline = &text;

    nativeAd->RegisterIconImage(quad);
}

void NativeAdScript::RenderInUI(tess::Node& parent) {
    // The icon at the top of the parent's rect, the headline along its bottom; the parent's own plate
    // shows from now on.
    if (auto* plate = parent.GetComponent<tess::Image>()) plate->enabled = true;
    tess::Node& iconNode = parent.CreateChild("NativeAdIcon");
    iconNode.rect.anchorMin = iconNode.rect.anchorMax = {0.5f, 1};
    iconNode.rect.pivot = {0.5f, 1};
    iconNode.rect.anchoredPosition = {0, -16};
    iconNode.rect.sizeDelta = {UI_ICON_SIZE, UI_ICON_SIZE};
    iconNode.AddComponent<tess::RawImage>().texture = nativeAd->GetIconTexture(GetEngine()).texture;
    iconNode.AddComponent<tess::Button>();
    icon = &iconNode;

    tess::Node& textNode = parent.CreateChild("NativeAdHeadline");
    textNode.rect.anchorMin = {0, 0};
    textNode.rect.anchorMax = {1, 0};
    textNode.rect.pivot = {0.5f, 0};
    textNode.rect.anchoredPosition = {0, 16};
    textNode.rect.sizeDelta = {-20, 60};
    auto& text = textNode.AddComponent<tess::Text>();
    text.text = nativeAd->GetHeadlineText();
    text.fontSize = 24;
    text.color = tess::Color{0, 0, 0, 1};
    text.raycastTarget = false;
    headline = &textNode;

    nativeAd->RegisterIconImage(iconNode);
}
