#pragma once
// The main menu: entrance and exit animations, music, the four mode buttons and the daily challenge's
// entry, the side buttons and the back key for the dialogs over the menu.
#include "Scripts/model/Mode.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class StatsScreen;

namespace tess {
class Image;
class Node;
}  // namespace tess

class AppContext;
class LeaderBoard;
class Setting;

class Menu : public tess::Component {
public:
    explicit Menu(AppContext& app) : app_(app) {}

    static constexpr double EXIT_DELAY = 0.4;
    static constexpr double CURTAIN_DELAY = 1.4;
    static constexpr double CURTAIN_TIME = 0.5;

    tess::Ref<tess::Node> top, title, bottom, character;
    tess::Ref<tess::Node> button88, buttonBomb, buttonRotate, button1010;
    tess::Ref<tess::Node> buttonRank, buttonRate, buttonShare, buttonSetting;
    tess::Ref<tess::Node> buttonDaily, buttonStats;
    tess::Ref<StatsScreen> statsScreen;
    tess::Ref<tess::Image> blackIn;
    tess::Ref<Setting> setting;
    tess::Ref<LeaderBoard> leaderBoard;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GotoGame(model::Mode typeBlock);
    void EffectIn();
    void EffectOut();
    void SettingClick();
    void RateClick();
    void LeaderBoardClick();
    void ShareClick();
    void StatsClick();
    // The daily challenge's entry: every way into the day's game goes through here.
    void StartDaily();

    bool IsEndEffect() const { return isEndEffect; }

private:
    void StartGame(model::Mode typeBlock);
    void HandleBackKey();
    bool isEndEffect = false;
    bool dailyChosen_ = false;  // the game about to open is today's daily challenge
    AppContext& app_;
};
