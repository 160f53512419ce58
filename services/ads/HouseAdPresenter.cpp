/*
 * Builds the house ads' nodes once and then shows or hides them. Awake makes the canvas and Build
 * hangs the banner, card and video under it, all inactive; the show and hide methods use those
 * nodes, so Awake has to run first. Update drives the card's age and the video's countdown. A
 * click, the back key or the countdown's end leads to CloseCard or CloseVideo, which hide the ad
 * and call the callback given when it was shown.
 */
#include "services/ads/HouseAdPresenter.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace tess::ads {
namespace {

// Anchors at opposite corners with no extra size make the node exactly fill its frame.
void Stretch(Node& n) {
    n.isUI = true;
    n.rect.anchorMin = {0, 0};
    n.rect.anchorMax = {1, 1};
    n.rect.sizeDelta = {0, 0};
    n.rect.anchoredPosition = {0, 0};
}

// The dark shade behind a full-screen ad covers the whole window (and takes its touches); the ad
// itself and its close button stay in the game column.
void AddShade(Node& parent, Color color) {
    Node& shade = parent.CreateChild("HouseAdShade");
    Stretch(shade);
    shade.rect.frame = RectFrame::Screen;
    shade.AddComponent<Image>().color = color;
}

Node& UIChild(Node& parent, const std::string& name) {
    Node& n = parent.CreateChild(name);
    n.isUI = true;
    return n;
}

Text& Label(Node& parent, const std::string& name, const std::string& text, float size, Vec2 pos, Vec2 box) {
    Node& n = UIChild(parent, name);
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = box;
    auto& t = n.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    // A label must not catch touches: the "X" lies over its close button and would block the
    // press.
    t.raycastTarget = false;
    return t;
}

}  // namespace

void HouseAdPresenter::Awake() {
    GetNode().isUI = true;
    auto& canvas = GetNode().AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    Build();
}

void HouseAdPresenter::Build() {
    Engine& engine = GetEngine();
    // The click handlers hold this handle and test it, so a click after the presenter is gone does
    // nothing.
    Ref<HouseAdPresenter> self(this);

    // The top banner strip, made first so the full-screen card and video are drawn (and hit) above it.
    banner_ = &UIChild(GetNode(), "HouseAdBanner");
    banner_->rect.anchorMin = {0, 1};
    banner_->rect.anchorMax = {1, 1};
    banner_->rect.pivot = {0.5f, 1};
    auto& bannerImage = banner_->AddComponent<Image>();
    bannerImage.sprite = engine.sprites().Get("ad_banner");
    // As wide as the game column, as high as the art's proportions make it.
    const Sprite& bannerArt = bannerImage.sprite;
    // Art without a width would mean dividing by zero, so the strip is then 100 high.
    banner_->rect.sizeDelta = {0, bannerArt.width > 0 ? Canvas::kReferenceWidth * bannerArt.height / bannerArt.width
                                                      : 100.0f};
    bannerImage.preserveAspect = true;
    // The art draws the button; this clear area over it takes the click.
    Node& install = UIChild(*banner_, "BannerInstall");
    // The anchors are fractions of the banner: x runs from 420/720, about 0.58, to 690/720, about
    // 0.96, so the area scales with the strip.
    install.rect.anchorMin = kInstallMin;
    install.rect.anchorMax = kInstallMax;
    install.rect.sizeDelta = {0, 0};
    install.AddComponent<Image>().color = Color{1, 1, 1, 0};
    Button& installButton = install.AddComponent<Button>();
    installButton.onClick.AddListener([self] {
        if (self && self->onBannerClick) self->onBannerClick();
    });
    // Over the game while it is played: a key meant for the game must never open an ad.
    installButton.focusRole = FocusRole::Skip;
    banner_->SetActive(false);

    // The full-screen card.
    card_ = &UIChild(GetNode(), "HouseAdCard");
    Stretch(*card_);
    // The shade is added first so that the art and close button come above it.
    AddShade(*card_, Color{0.04f, 0.03f, 0.1f, 0.92f});
    Node& art = UIChild(*card_, "HouseAdArt");
    art.rect.sizeDelta = {640, 960};
    auto& artImage = art.AddComponent<Image>();
    artImage.sprite = engine.sprites().Get("ad_card");
    artImage.preserveAspect = true;
    artImage.raycastTarget = false;
    cardCaption_ = &Label(*card_, "HouseAdCaption", "", 30, {0, -540}, {640, 60});
    cardClose_ = &UIChild(*card_, "HouseAdClose");
    cardClose_->rect.anchorMin = cardClose_->rect.anchorMax = {1, 1};
    cardClose_->rect.anchoredPosition = {-70, -70};
    cardClose_->rect.sizeDelta = {88, 88};
    cardClose_->AddComponent<Image>().color = Color{0.9f, 0.9f, 0.95f, 1};
    Label(*cardClose_, "X", "X", 44, {0, 0}, {88, 88}).color = Color{0.1f, 0.1f, 0.2f, 1};
    cardClose_->AddComponent<Button>().onClick.AddListener([self] {
        if (self) self->CloseCard();
    });
    card_->SetActive(false);

    // The rewarded countdown.
    video_ = &UIChild(GetNode(), "HouseAdVideo");
    Stretch(*video_);
    AddShade(*video_, Color{0.02f, 0.02f, 0.05f, 0.96f});
    Node& videoArt = UIChild(*video_, "HouseAdVideoArt");
    videoArt.rect.sizeDelta = {560, 840};
    videoArt.rect.anchoredPosition = {0, 80};
    auto& videoImage = videoArt.AddComponent<Image>();
    videoImage.sprite = engine.sprites().Get("ad_card");
    videoImage.preserveAspect = true;
    videoImage.raycastTarget = false;
    Node& bar = UIChild(*video_, "HouseAdProgress");
    bar.rect.anchoredPosition = {0, -420};
    bar.rect.sizeDelta = {560, 24};
    auto& barImage = bar.AddComponent<Image>();
    barImage.color = Color{0.25f, 0.25f, 0.35f, 1};
    barImage.raycastTarget = false;
    videoFill_ = &UIChild(bar, "Fill");
    videoFill_->rect.anchorMin = {0, 0};
    videoFill_->rect.anchorMax = {0, 1};
    videoFill_->rect.pivot = {0, 0.5f};
    videoFill_->rect.sizeDelta = {0, 0};
    auto& fillImage = videoFill_->AddComponent<Image>();
    fillImage.color = Color{1.0f, 0.78f, 0.2f, 1};
    fillImage.raycastTarget = false;
    videoLabel_ = &Label(*video_, "HouseAdCountdown", "", 30, {0, -480}, {640, 60});
    Node& videoClose = UIChild(*video_, "HouseAdVideoClose");
    videoClose.rect.anchorMin = videoClose.rect.anchorMax = {1, 1};
    videoClose.rect.anchoredPosition = {-70, -70};
    videoClose.rect.sizeDelta = {88, 88};
    videoClose.AddComponent<Image>().color = Color{0.9f, 0.9f, 0.95f, 1};
    Label(videoClose, "X", "X", 44, {0, 0}, {88, 88}).color = Color{0.1f, 0.1f, 0.2f, 1};
    videoClose.AddComponent<Button>().onClick.AddListener([self] {
        if (self) self->CloseVideo(VideoEnd::ClosedEarly);
    });
    video_->SetActive(false);
}

void HouseAdPresenter::Update() {
    Engine& engine = GetEngine();
    // Made before the game's components, so this runs first and the game never sees this key.
    if ((cardShowing_ || videoShowing_) && engine.input.BackKeyDown()) {
        engine.input.ConsumeBackKey();
        PressClose();
    }
    const double dt = engine.time.unscaledDeltaTime();
    if (cardShowing_) {
        cardAge_ += dt;
        if (cardAge_ >= kCloseDelay && !cardClose_->activeSelf()) cardClose_->SetActive(true);
    }
    if (videoShowing_) {
        // Clamped so that a long frame can't push the progress past 1: a step of 0.5 with 0.2 left
        // gives 0, not -0.3.
        videoLeft_ = std::max(0.0, videoLeft_ - dt);
        UpdateVideoLabels();
        // Repeated subtraction can leave a tiny remainder instead of 0; the tolerance ends the
        // video in that frame rather than the next.
        if (videoLeft_ <= 1e-9) CloseVideo(VideoEnd::Watched);
    }
}

void HouseAdPresenter::ShowCard(const std::string& caption, std::function<void()> onClosed) {
    onCardClosed_ = std::move(onClosed);
    cardShowing_ = true;
    cardAge_ = 0;
    cardCaption_->text = caption;
    // The button may still be active from the last card, so it is hidden again until cardAge_
    // reaches kCloseDelay.
    cardClose_->SetActive(false);
    card_->SetActive(true);
}

const std::string& HouseAdPresenter::CardCaption() const {
    static const std::string kNone;
    return cardCaption_ ? cardCaption_->text : kNone;
}

void HouseAdPresenter::CloseCard() {
    if (!cardShowing_) return;
    cardShowing_ = false;
    card_->SetActive(false);
    // The flag is cleared and the callback moved out before it runs, so it may call ShowCard again
    // without its new callback being wiped or the running one destroyed. A second CloseCard
    // returns at the check above.
    auto done = std::move(onCardClosed_);
    onCardClosed_ = nullptr;
    if (done) done();
}

void HouseAdPresenter::ShowVideo(std::function<void(VideoEnd)> onEnd) {
    onVideoEnd_ = std::move(onEnd);
    videoShowing_ = true;
    videoLeft_ = kVideoSeconds;
    // Refreshed before the node appears, or the last video's bar and text would show until the
    // next Update.
    UpdateVideoLabels();
    video_->SetActive(true);
}

void HouseAdPresenter::CloseVideo(VideoEnd end) {
    if (!videoShowing_) return;
    videoShowing_ = false;
    video_->SetActive(false);
    // As in CloseCard, the callback leaves its member first, so it may start another video.
    auto done = std::move(onVideoEnd_);
    onVideoEnd_ = nullptr;
    if (done) done(end);
}

void HouseAdPresenter::UpdateVideoLabels() {
    // With 3.5 of 5 seconds left, progress is 1 - 0.7 = 0.3, and the fill covers 30% of the bar.
    const double progress = 1.0 - videoLeft_ / kVideoSeconds;
    videoFill_->rect.anchorMax = {static_cast<float>(progress), 1};
    char text[64];
    // Rounds up, so 4.2 shows 5 and 0.3 shows 1; the small offset keeps a hair over 4 from showing
    // as 5.
    std::snprintf(text, sizeof text, "Reward in %d", static_cast<int>(std::ceil(videoLeft_ - 1e-9)));
    videoLabel_->text = text;
}

void HouseAdPresenter::ShowBanner() { banner_->SetActive(true); }
void HouseAdPresenter::HideBanner() { banner_->SetActive(false); }
// The node is kept, so ShowBanner works again afterwards.
void HouseAdPresenter::DestroyBanner() { banner_->SetActive(false); }

bool HouseAdPresenter::BannerShowing() const { return banner_->activeSelf(); }
// CloseCard hides the card but leaves the button's own flag set, so cardShowing_ has to be checked
// as well.
bool HouseAdPresenter::CloseButtonShowing() const { return cardShowing_ && cardClose_->activeSelf(); }

void HouseAdPresenter::PressClose() {
    // The video lies above the card, being built later, so it takes the press when both are up.
    if (videoShowing_)
        CloseVideo(VideoEnd::ClosedEarly);
    else if (CloseButtonShowing())
        CloseCard();
}

}  // namespace tess::ads
