#pragma once
// The game-over dialog: the final score and best counting up, the mode's title, and leaderboard, home,
// rate, replay and share buttons. With a new best it hands over to HighScore 2.5 s after showing.
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

namespace tess {
class Image;
class Node;
class Text;
}  // namespace tess

class AppContext;

class GameOver : public tess::Component {
public:
    explicit GameOver(AppContext& app) : app_(app) {}

    static inline GameOver* instance = nullptr;
    static constexpr double COUNT_TIME = 2.0;
    static constexpr double STEP_TIME = 0.287;
    static constexpr double HIGH_SCORE_DELAY = 2.5;

    tess::Ref<tess::Text> txtScore;
    tess::Ref<tess::Text> txtHighScore;
    tess::Ref<tess::Node> frame;
    tess::Ref<tess::Image> shade;  // dims the board behind the dialog
    tess::Ref<tess::Image> title;

    void Awake() override;
    void OnDestroy() override;

    int Score() const { return score; }
    void SetScoreValue(int value);
    int Best() const { return bestScore; }
    void SetBestValue(int value);

    void SetScore(int score);
    void SetBest(int bestScore);
    void ResetScore();
    void SetActive(bool isActive, bool isHigh);
    bool IsShown() const;
    // A new game has begun: the new-best dialog still due and the counts of the ended game are dropped.
    void CancelPending();

    void RankButton();
    void HomeButton();
    void RateButton();
    void ReSetButton();
    void ShareButton();

private:
    void StepTime();
    tess::TweenRef CountTo(bool best, int target);

    int score = 0;
    int bestScore = 0;
    tess::TweenRef scoreCount_, bestCount_;
    AppContext& app_;
};
