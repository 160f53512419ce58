#pragma once
// The score and best texts of the game screen, counted in animation, and the in-game settings button.
#include <memory>

#include "Scripts/flow/GameParts.h"
#include "engine/scene/Component.h"

namespace tess {
class Text;
class Tween;
}  // namespace tess

class AppContext;

class GamePlayUI : public tess::Component {
public:
    explicit GamePlayUI(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    static constexpr double COUNT_TIME = 2.0;

    tess::Text* txtScore = nullptr;
    tess::Text* txtBest = nullptr;
    int score = 0;
    int bestScore = 0;

    void Awake() override;

    int Score() const { return score; }
    void SetScoreValue(int value);
    int Best() const { return bestScore; }
    void SetBestValue(int value);

    void SetScore(int target);
    // Holds back a count that starts this frame by `seconds` (it waits for the points to show).
    void DelayCount(double seconds);
    void SetBest(int target);
    void ResetScore();
    void SettingClick();

private:
    std::weak_ptr<tess::Tween> scoreCount_, bestCount_;
    AppContext& app_;
};
