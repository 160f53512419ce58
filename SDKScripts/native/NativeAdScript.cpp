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

void NativeAdScript::LoadNativeAd() {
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
    mesh.text = nativeAd->GetHeadlineText();
    text.AddComponent<tess::BoxCollider2D>();
    headline = &text;

    nativeAd->RegisterIconImageGameObject(quad);
}

void NativeAdScript::RenderInUI(tess::Node& parent) {
    tess::Node& iconNode = parent.CreateChild("NativeAdIcon");
    iconNode.rect.anchorMin = iconNode.rect.anchorMax = {0, 0.5f};
    iconNode.rect.pivot = {0, 0.5f};
    iconNode.rect.anchoredPosition = {12, 0};
    iconNode.rect.sizeDelta = {UI_ICON_SIZE, UI_ICON_SIZE};
    iconNode.AddComponent<tess::RawImage>().texture = nativeAd->GetIconTexture(GetEngine()).texture;
    iconNode.AddComponent<tess::Button>();
    icon = &iconNode;

    tess::Node& textNode = parent.CreateChild("NativeAdHeadline");
    textNode.rect.anchorMin = {0, 0};
    textNode.rect.anchorMax = {1, 1};
    textNode.rect.pivot = {0.5f, 0.5f};
    textNode.rect.anchoredPosition = {UI_ICON_SIZE / 2 + 12, 0};
    textNode.rect.sizeDelta = {-(UI_ICON_SIZE + 36), 0};
    auto& text = textNode.AddComponent<tess::Text>();
    text.text = nativeAd->GetHeadlineText();
    text.fontSize = 26;
    text.color = tess::Color{0, 0, 0, 1};
    text.raycastTarget = false;
    headline = &textNode;

    nativeAd->RegisterIconImageGameObject(iconNode);
}
