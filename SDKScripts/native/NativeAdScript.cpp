/*
 * Loads a native ad in Awake() and builds its icon and headline nodes from Update(). The load
 * callback only stores the ad and raises nativeAdLoaded; extractNativeAds() lowers the flag and
 * picks the UI or the world layout by whether uiParent is alive. Both layouts record their nodes
 * in icon and headline. OnDestroy() uses icon to detach the texture it frees.
 */
#include "SDKScripts/native/NativeAdScript.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "SDKScripts/AdContext.h"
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
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char above 127 can become.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

void NativeAdScript::Awake() {
    GetNode().AddComponent<tess::BoxCollider2D>();
    AdsAppSDK::logging(std::string(TAG) + " INIT NATIVE AD");
    // Has to be set before LoadNativeAd(), which passes this id to the service.
    adLoader.unitId = GetEngine().settings().GetString("adUnitNative", "");
    LoadNativeAd();
}

void NativeAdScript::OnDestroy() {
    // The icon made from the ad's pixels is freed with the script that showed it; an icon object
    // that outlives the script shows nothing rather than a freed texture.
    if (!nativeAd) return;
    // Runs for an ad that arrived but was not yet drawn as well; the node lookup below then finds
    // nothing to detach.
    nativeAd->ReleaseIconTexture(GetEngine());
    if (tess::Node* n = icon.get()) {
        // The UI layout put a RawImage on the node and the world layout a SpriteRenderer, so both
        // kinds are tried.
        if (auto* image = n->GetComponent<tess::RawImage>()) image->texture = 0;
        if (auto* sprite = n->GetComponent<tess::SpriteRenderer>()) sprite->sprite = {};
    }
}

void NativeAdScript::LoadNativeAd() {
    if (!AdsAppSDK::AdsAllowed(GetEngine())) {
        AdsAppSDK::logging(std::string(TAG) + " LOADING skipped: no consent yet");
        return;
    }
    AdsAppSDK::logging(std::string(TAG) + " LOADING...");
    auto* host = ads_.Host();
    if (!host) {
        // Only the fixed prefix is put in capitals; the reason after it keeps its own spelling, as
        // it does for a load error below.
        AdsAppSDK::logging(std::string(TAG) + Upper(" Native ad failed to load...:") + "no ad services in this run");
        return;
    }
    // The answer may come after the script is destroyed; the weak reference then lets it be
    // ignored.
    tess::Ref<NativeAdScript> self(this);
    host->Mobile().LoadNativeAd(adLoader.unitId, [self](std::shared_ptr<tess::ads::NativeAd> ad,
                                                        const std::string& error) {
        NativeAdScript* script = self.get();
        if (!script) return;
        if (!ad) {
            AdsAppSDK::logging(std::string(TAG) + Upper(" Native ad failed to load...:") + error);
            return;
        }
        tess::Log::Info("Native ad loaded.");
        AdsAppSDK::logging(std::string(TAG) + Upper(" Native ad loaded...:"));
        script->nativeAd = std::move(ad);
        // Nodes are not built here but in the next Update(), which also finds a uiParent assigned
        // in the meantime.
        script->nativeAdLoaded = true;
    });
}

void NativeAdScript::extractNativeAds() {
    if (!nativeAdLoaded) return;
    // Lowered before drawing, so one arrival builds one set of nodes although Update() calls this
    // every frame.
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
    // The sprite renderer takes the whole sprite that GetIconTexture() returns, while the UI
    // layout keeps only its texture handle.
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
    // Anchor and pivot are both the middle of the top edge, so the offset of -16 leaves a 16-unit
    // gap above the icon.
    iconNode.rect.anchorMin = iconNode.rect.anchorMax = {0.5f, 1};
    iconNode.rect.pivot = {0.5f, 1};
    iconNode.rect.anchoredPosition = {0, -16};
    iconNode.rect.sizeDelta = {UI_ICON_SIZE, UI_ICON_SIZE};
    iconNode.AddComponent<tess::RawImage>().texture = nativeAd->GetIconTexture(GetEngine()).texture;
    iconNode.AddComponent<tess::Button>();
    icon = &iconNode;

    // The headline in two lines when one would have to shrink below a readable size: split at the
    // space nearest its middle.
    const std::string full = nativeAd->GetHeadlineText();
    std::vector<std::string> lines{full};
    // A headline of exactly 13 stays on one line; the split starts at 14.
    if (full.size() > HEADLINE_LINE_CHARS) {
        size_t best = std::string::npos;
        // Visits each space and keeps the one closest to size / 2; the strict comparison lets the
        // earlier one win a tie. "Play Puzzle Games Now" has 21 characters, so the middle is 10
        // and the spaces at 4, 11 and 17 lie 6, 1 and 7 away: 11 wins, giving "Play Puzzle" and
        // "Games Now".
        for (size_t i = full.find(' '); i != std::string::npos; i = full.find(' ', i + 1))
            if (best == std::string::npos || std::abs(static_cast<long>(i) - static_cast<long>(full.size() / 2)) <
                                                 std::abs(static_cast<long>(best) - static_cast<long>(full.size() / 2)))
                best = i;
        // A long headline without a space stays whole on one line. The + 1 leaves the space itself
        // out of both halves.
        if (best != std::string::npos) lines = {full.substr(0, best), full.substr(best + 1)};
    }
    constexpr float LINE = 30;
    for (size_t k = 0; k < lines.size(); ++k) {
        tess::Node& textNode = parent.CreateChild(k == 0 ? "NativeAdHeadline" : "NativeAdHeadline2");
        textNode.rect.anchorMin = {0, 0};
        textNode.rect.anchorMax = {1, 0};
        textNode.rect.pivot = {0.5f, 0};
        // Offsets count up from the bottom, so the first line gets the larger one: with two lines
        // they are 16 + 30 = 46 and 16, and a single line sits at 16. k stays below lines.size(),
        // so the unsigned subtraction cannot wrap.
        textNode.rect.anchoredPosition = {0, 16 + LINE * static_cast<float>(lines.size() - 1 - k)};
        textNode.rect.sizeDelta = {-20, LINE};
        auto& text = textNode.AddComponent<tess::Text>();
        text.text = lines[k];
        text.fontSize = 24;
        text.face = tess::TextFace::BodyBold;
        text.color = tess::Color::White();  // on the parent's dark plate
        text.raycastTarget = false;
        // Only the first line is recorded, so code that moves or hides headline does not reach a
        // second line.
        if (k == 0) headline = &textNode;
    }

    // Marked as what it is: an "Ad" tag at the plate's top-left corner, over the icon's edge.
    tess::Node& badge = parent.CreateChild("NativeAdBadge");
    badge.rect.anchorMin = badge.rect.anchorMax = {0, 1};
    badge.rect.pivot = {0, 1};
    badge.rect.anchoredPosition = {10, -10};
    badge.rect.sizeDelta = {48, 30};
    auto& tag = badge.AddComponent<tess::Image>();
    tag.sprite = GetEngine().sprites().Get("white");
    tag.color = tess::Color::FromBytes(255, 204, 64);
    // The tag overlaps the icon, so it must not take taps meant for the node registered with the
    // ad.
    tag.raycastTarget = false;
    tess::Node& label = badge.CreateChild("Label");
    label.rect.anchorMin = {0, 0};
    // Anchors at opposite corners with a zero sizeDelta make the label fill the tag, whatever size
    // the tag is given.
    label.rect.anchorMax = {1, 1};
    label.rect.sizeDelta = {0, 0};
    auto& ad = label.AddComponent<tess::Text>();
    ad.text = "Ad";
    ad.fontSize = 22;
    ad.face = tess::TextFace::BodyBold;
    ad.color = tess::Color::FromBytes(40, 24, 8);
    ad.raycastTarget = false;

    nativeAd->RegisterIconImage(iconNode);
}
