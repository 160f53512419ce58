/*
 * Fills the shared state at three moments: ApplySettings sets the addresses, InitStatic reads the
 * stored switches and progress, and Init sets what depends on the chosen mode. Init looks at
 * dailyDate, so a daily game must set the date before calling it.
 */
#include "Scripts/context/AppContext.h"

#include "Scripts/board/Data.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"

void AppContext::Init(model::Mode mode) {
    const model::ModeInfo& info = model::InfoOf(mode);
    idTypeGame = mode;
    layout = BoardLayout::Of(mode);
    KEY_GAME_DATA = std::string(info.gameKey);
    KEY_BEST_SCORE = std::string(info.bestKey);
    NAME_GAME = std::string(info.serverName);
    // Has to come after the mode's own keys are set, since it replaces them: the day gets its own
    // saved game, and the best-score key is left empty.
    if (IsDaily()) {
        KEY_GAME_DATA = Data::KEY_DAILY_GAME_PREFIX + dailyDate;
        KEY_BEST_SCORE.clear();
    }
}

void AppContext::InitStatic(tess::Engine& engine) {
    isShowInterstitial = true;
    isViewVideo = false;
    isAllowShowVideo = true;
    dailyDate.clear();  // a mode chosen next is one of the four unless the daily challenge is asked for
    tess::PrefStore& system = engine.systemPrefs();
    namePlayer = system.GetString(Data::KEY_NAME_PLAYER, "");
    // A made-up name is stored and flushed at once, so the next start finds the same one.
    if (namePlayer.empty()) {
        namePlayer = "Player" + std::to_string(engine.random.Range(100, 2000));
        system.SetString(Data::KEY_NAME_PLAYER, namePlayer);
        system.Flush();
    }
    tess::PrefStore& prefs = engine.prefs();
    isSound = prefs.GetInt(Data::KEY_SOUND, 1);
    isMusic = prefs.GetInt(Data::KEY_MUSIC, 1);
    countHelp = prefs.GetInt(Data::KEY_HELP, 0);
    isTipBomb = prefs.GetBool(Data::KEY_TIP_BOMB, false);
    isTipTime = prefs.GetBool(Data::KEY_TIP_TIME, false);
}

void AppContext::ApplySettings(const tess::Settings& settings) {
    // The path begins with a slash, so the setting should end without one.
    LINK_SERVER_SCORE = settings.GetString("leaderboardServer", "http://127.0.0.1:8787") + "/qv3/qv3inapp/public/";
    LINK_POLICY = settings.GetString("policyUrl", "");
}
