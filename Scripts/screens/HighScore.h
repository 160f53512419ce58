#pragma once
// The new-best dialog over the game-over dialog: a celebration, the best score counting up, share and
// close buttons.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tess {
class Image;
class Node;
class SkeletonGraphic;
class Text;
}  // namespace tess

class AppContext;

class HighScore : public tess::Component {
public:
    explicit HighScore(AppContext& app) : app_(app) {}

    static constexpr double COUNT_TIME = 1.0;  // the shown best holds this long before the share button grows

    tess::Ref<tess::SkeletonGraphic> celebrationAnimation;
    tess::Ref<tess::Node> frame;
    tess::Ref<tess::Node> buttonShare, buttonClose, txt;
    tess::Ref<tess::Text> txtScore;
    tess::Ref<tess::Image> blackImage;

    void Awake() override;

    int Best() const { return bestScore; }
    void SetBestValue(int value);

    void SetActive(bool isActive, int bestScore);
    bool IsShown() const;
    // Gone at once, growth and count stopped, without handing the back key or an interstitial to the
    // game-over dialog (a new game has begun).
    void CloseNow();
    void ShareButton();
    void CloseButton();

private:
    void Clear();
    int bestScore = 0;
    AppContext& app_;
};
