#pragma once
// Draws the house network's ads on its own canvas, above every game canvas: a full-screen card with a
// close button that appears after a short delay (interstitials, app-open ads), a countdown "video"
// with a progress bar (rewarded ads; closing it early cancels) and a top banner strip whose Install
// button reports a click. It runs on its own per-frame Update with the unscaled frame time, so it
// keeps moving while the game's tweens are paused behind a rewarded video. While the card or the video
// is up it takes the back key: Escape does what the visible close button does, or nothing.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "services/ads/AdTypes.h"

namespace tess {
class Node;
class Text;
}  // namespace tess

namespace tess::ads {

class HouseAdPresenter : public Component {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr double kCloseDelay = 2.0;    // seconds before a card can be closed
    static constexpr double kVideoSeconds = 5.0;  // length of the rewarded countdown

    void Awake() override;
    void Update() override;

    // A card; onClosed runs when the player closes it.
    void ShowCard(const std::string& caption, std::function<void()> onClosed);
    // The countdown video; onEnd(true) when it ran to the end, onEnd(false) when closed early.
    void ShowVideo(std::function<void(VideoEnd)> onEnd);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    // Runs when the banner's Install button is clicked.
    std::function<void()> onBannerClick;

    bool CardShowing() const { return cardShowing_; }
    const std::string& CardCaption() const;
    bool VideoShowing() const { return videoShowing_; }
    bool BannerShowing() const;
    bool CloseButtonShowing() const;
    // Seconds left on the video countdown.
    double VideoLeft() const { return videoLeft_; }
    // As a press of the visible close button.
    void PressClose();

private:
    void Build();
    void CloseCard();
    void CloseVideo(VideoEnd end);
    void UpdateVideoLabels();

    Node* card_ = nullptr;
    Node* cardClose_ = nullptr;
    Text* cardCaption_ = nullptr;
    Node* video_ = nullptr;
    Node* videoFill_ = nullptr;
    Text* videoLabel_ = nullptr;
    Node* banner_ = nullptr;
    // Where the Install button sits on the banner's art, in fractions of the banner.
    static constexpr Vec2 kInstallMin{420.0f / 720.0f, 0.2f};
    static constexpr Vec2 kInstallMax{690.0f / 720.0f, 0.82f};

    bool cardShowing_ = false;
    double cardAge_ = 0;
    std::function<void()> onCardClosed_;

    bool videoShowing_ = false;
    double videoLeft_ = 0;
    std::function<void(VideoEnd)> onVideoEnd_;
};

}  // namespace tess::ads
