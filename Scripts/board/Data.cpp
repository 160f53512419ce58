/*
 * Sets up what a game needs from the chosen mode and the stored preferences, and converts between
 * cells and positions. InitStatic clears the daily date, so a daily game's date must be set after
 * it and before Init, which builds the save key from it. Init also sets the pitch and origin that
 * both conversions use, so it must run before them.
 */
#include "Scripts/board/Data.h"

#include "Scripts/board/ModeKeys.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"

// Both layouts centre the columns on x = 0: eight at a pitch of 0.84 run from -2.94 to 2.94, ten
// at 0.67 from -3.01 to 3.02.
void Data::Init() {
    if (idTypeGame == 10) {
        DISTANCE_BLOCK = 0.67f;
        B_LEFT = -3.01f;
        B_BOT = -2.23f;
        MATRIX_N = 10;
        SCALE_BOT = TrayScale(10);
        scaleBlockTypeGame = 0.796f;
    } else {
        DISTANCE_BLOCK = 0.84f;
        B_LEFT = -2.94f;
        B_BOT = -2.15f;
        MATRIX_N = 8;
        SCALE_BOT = TrayScale(idTypeGame);
        scaleBlockTypeGame = 1.0f;
    }
    // Any id but 8, 9 and 10 keeps its game where the bomb mode does.
    const ModeKeys keys = KeysOf(model::ModeFromId(idTypeGame).value_or(model::Mode::Bomb));
    KEY_GAME_DATA = keys.gameData;
    KEY_BEST_SCORE = keys.bestScore;
    NAME_GAME = keys.nameGame;
    // Must follow the mode's keys, which it overrides: the game is saved under its day and the
    // best-score key is cleared.
    if (IsDaily()) {
        KEY_GAME_DATA = KEY_DAILY_GAME_PREFIX + dailyDate;
        KEY_BEST_SCORE.clear();
    }
}

void Data::InitStatic() {
    isShowInterstitial = true;
    isViewVideo = false;
    isAllowShowVideo = true;
    isHaveRocketFly = false;
    isPauseGame = false;
    isGameOver = false;
    dailyDate.clear();  // a mode chosen next is one of the four unless the daily challenge is asked for
    tess::Engine& engine = *tess::Engine::instance;
    tess::PrefStore& system = engine.systemPrefs();
    namePlayer = system.GetString(KEY_NAME_PLAYER, "");
    // Without a stored name, one is drawn and flushed at once, so the next start finds the same
    // name.
    if (namePlayer.empty()) {
        namePlayer = "Player" + std::to_string(engine.random.Range(100, 2000));
        system.SetString(KEY_NAME_PLAYER, namePlayer);
        system.Flush();
    }
    tess::PrefStore& prefs = engine.prefs();
    isSound = prefs.GetInt(KEY_SOUND, 1);
    isMusic = prefs.GetInt(KEY_MUSIC, 1);
    countHelp = prefs.GetInt(KEY_HELP, 0);
    isTipBoomb = prefs.GetBool(KEY_TIP_BOOMB, false);
    isTipTime = prefs.GetBool(KEY_TIP_TIME, false);
}

void Data::ApplySettings(const tess::Settings& settings) {
    LINK_SERVER_SCORE = settings.GetString("leaderboardServer", "http://127.0.0.1:8787") + "/qv3/qv3inapp/public/";
    LINK_POLICY = settings.GetString("policyUrl", "");
}

void Data::ResetForTests() {
    LINK_SERVER_SCORE = "http://127.0.0.1:8787/qv3/qv3inapp/public/";
    LINK_POLICY.clear();
    isPauseGame = isGameOver = isPlayEffect = false;
    idPopup = 0;
    isSound = isMusic = 1;
    DISTANCE_BLOCK = 0;
    B_LEFT = -2.94f;
    B_BOT = -2.15f;
    MATRIX_N = 0;
    SCALE_BOT = 0;
    KEY_GAME_DATA = "BlockTarselMapData0808";
    KEY_BEST_SCORE = "BEST";
    NAME_GAME = "Tessaroo";
    idTypeGame = 0;
    dailyDate.clear();
    namePlayer.clear();
    countView = 0;
    isHaveRocketFly = false;
    countHelp = 0;
    scaleBlockTypeGame = 1;
    isTipBoomb = isTipTime = false;
    isShowInterstitial = true;
    isViewVideo = false;
    isAllowShowVideo = true;
}

tess::Vec3 Data::MatrixToPos(int i, int j) { return {B_LEFT + DISTANCE_BLOCK * j, B_BOT + DISTANCE_BLOCK * i, 0}; }

// Inverse of MatrixToPos, rounded to the nearest cell: y gives the row, x the column. With the 8 x
// 8 layout, x = -1.3 gives 1.64 / 0.84 = 1.95, so column 2. The result is not limited to the
// board; callers must check the range.
BPoint Data::PosToMatrix(tess::Vec3 pos) {
    const float row = (pos.y - B_BOT) / DISTANCE_BLOCK;
    const float col = (pos.x - B_LEFT) / DISTANCE_BLOCK;
    return BPoint(tess::RoundHalfEven(row), tess::RoundHalfEven(col), 1);
}
