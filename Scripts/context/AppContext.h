#pragma once
// What the whole run of the game shares, across its scenes: the addresses that are settings, the stored
// switches and progress, the player's name, the ad pacing, the dialog the back key acts on, the mode
// chosen last with its layout and keys, and handles to the components that live for the whole run. The
// application makes one and hands it to every scene builder; nothing reaches it any other way.
//
// The field names are the ones the runner's dump shows under "Data".
#include <optional>
#include <string>

#include "SDKScripts/AdContext.h"
#include "Scripts/context/BoardLayout.h"
#include "Scripts/flow/GameSession.h"
#include "Scripts/model/Mode.h"
#include "Scripts/screens/Popup.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/core/Handle.h"

namespace tess {
class Engine;
class Settings;
}  // namespace tess

class DataServer;
class LeaderBoard;
class Manager;
class MusicManager;
class ShareNativeManager;

class AppContext {
public:
    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Addresses (settings): the score server's base address followed by its path, the policy page.
    std::string LINK_SERVER_SCORE = "http://127.0.0.1:8787/qv3/qv3inapp/public/";
    std::string LINK_POLICY;

    // Stored switches and progress (InitStatic reads them).
    int isSound = 1;  // 1: sound effects on
    int isMusic = 1;  // 1: background music on
    std::string namePlayer;
    int countHelp = 0;  // tutorial step: 0 to 3 are its moves, 4 or more: done
    bool isTipBomb = false;
    bool isTipTime = false;

    // Ad pacing.
    bool isShowInterstitial = true;  // the next game-over dialog may show an interstitial
    bool isViewVideo = false;        // a rewarded video is on screen
    bool isAllowShowVideo = true;    // the next home or restart may show an interstitial
    int countView = 0;               // leaderboard openings since its last interstitial

    // The dialog in front, for the back key.
    Popup idPopup = Popup::None;

    // The game in play (all false when none is: the menu, the start-up).
    GameSession session;

    // The mode chosen last (none before the first choice), its layout, keys and server name.
    std::optional<model::Mode> idTypeGame;
    BoardLayout layout;
    std::string KEY_GAME_DATA = "BlockTarselMapData0808";
    std::string KEY_BEST_SCORE = "BEST";
    std::string NAME_GAME = "Tessaroo";
    // The daily challenge's day (YYYY-MM-DD) when the game set up is the daily challenge (the classic
    // rules with the day's deal), else empty. It has its own saved game and no stored best of the four
    // modes: the day's best lives in the statistics.
    std::string dailyDate;
    bool IsDaily() const { return !dailyDate.empty(); }
    // The rules of the chosen mode (the classic ones before any is chosen).
    model::ModeRules Rules() const { return model::RulesOf(idTypeGame.value_or(model::Mode::Classic)); }
    // A mode is chosen: its layout, keys and server name (the daily challenge's own keys when
    // dailyDate is set).
    void Init(model::Mode mode);

    // The menu's start: the ad pacing flags back to their first values; the player's name (made and
    // stored when there is none), the switches, the tutorial step and the tips from the stores.
    void InitStatic(tess::Engine& engine);
    // The addresses that are settings.
    void ApplySettings(const tess::Settings& settings);

    // The components that live for the whole run, made by the first scene (empty handles before, and
    // in runs without them).
    SoundManager sound{isSound};
    tess::Ref<MusicManager> music;
    // The ad layer's state: its components once the first scene has made them, the ad owners.
    AdContext ads;
    tess::Ref<DataServer> dataServer;
    tess::Ref<ShareNativeManager> share;
    // The open scene's leaderboard panel and game controller, when it has them.
    tess::Ref<LeaderBoard> leaderBoard;
    tess::Ref<Manager> game;
};
