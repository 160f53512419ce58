#pragma once
// The process-wide constants, the current mode's geometry and storage keys, and the flags through
// which screens, the controller and the board coordinate.
#include <array>
#include <string>

#include "Scripts/board/BPoint.h"
#include "engine/core/Math.h"

namespace tess {
class Settings;
}

class Data {
public:
    static constexpr float SCALE_MOVE = 1.1f;
    static constexpr float DISTANCE_BLOCK_ROOT = 0.85f;
    static constexpr float DISTANCE_EFFECT = 0.1f;
    static constexpr const char* KEY_NAME_PLAYER = "Name";
    static constexpr const char* KEY_SOUND = "BlockTarselblock3d_key_sound";
    static constexpr const char* KEY_MUSIC = "BlockTarselblock3d_key_music";
    static constexpr const char* KEY_HELP = "BlockTarselblock_tarsel_help";
    static constexpr const char* KEY_TIP_BOOMB = "BlockTarselblock_tip_boomb";
    static constexpr const char* KEY_TIP_TIME = "BlockTarselblock_tip_time";
    static constexpr const char* CHILD_ROOT = "get_send_score";
    static constexpr const char* GAME_MODE = "Normal";
    // Settings: the leaderboard server's base address followed by its path, and the policy page.
    static inline std::string LINK_SERVER_SCORE = "http://127.0.0.1:8787/qv3/qv3inapp/public/";
    static inline std::string LINK_POLICY = "";

    static inline bool isPauseGame = false;
    static inline bool isGameOver = false;
    static inline bool isPlayEffect = false;
    static inline int idPopup = 0;
    static inline int isSound = 1;
    static inline int isMusic = 1;
    static inline float DISTANCE_BLOCK = 0;
    static inline float B_LEFT = -2.94f;
    static inline float B_BOT = -2.15f;
    static inline int MATRIX_N = 0;
    static inline float SCALE_BOT = 0;
    static inline std::string KEY_GAME_DATA = "BlockTarselMapData0808";
    static inline std::string KEY_BEST_SCORE = "BEST";
    static inline std::string NAME_GAME = "Tessaroo";
    static inline std::array<float, 3> POS_BLOCK_BOT = {-2.2f, 0.0f, 2.2f};
    static inline int idTypeGame = 0;
    // The daily challenge's day (YYYY-MM-DD) when the game set up is the daily challenge (mode 8's
    // rules with the day's deal), else empty. It has its own saved game and no stored best of the
    // four modes: the day's best lives in the statistics.
    static inline std::string dailyDate;
    // A daily game's saved game is kept per day: this prefix and the day.
    static constexpr const char* KEY_DAILY_GAME_PREFIX = "MapDataDaily-";
    static bool IsDaily() { return !dailyDate.empty(); }
    // Whether new games of the four modes are dealt fair (a stored preference, off by default).
    static constexpr const char* KEY_FAIR_DEAL = "fairDeal";
    static inline std::string namePlayer;
    static inline int countView = 0;
    static inline bool isHaveRocketFly = false;
    static inline int countHelp = 0;
    static inline float scaleBlockTypeGame = 1;
    static inline bool isTipBoomb = false;
    static inline bool isTipTime = false;
    static inline bool isShowInterstitial = true;
    static inline bool isViewVideo = false;
    static inline bool isAllowShowVideo = true;

    // The four modes: 8 (8x8), 9 (timed), 10 (10x10) and 11 (bombs).
    static constexpr bool IsMode(int id) { return id >= 8 && id <= 11; }
    // The mode's geometry, keys and server name from idTypeGame.
    static void Init();
    // The tray's resting scale for a mode (SCALE_BOT as Init sets it).
    static float TrayScale(int mode) { return mode == 10 ? 0.5f : 0.4f; }
    // Resets the global flags and loads the player name, sound, music, tutorial step and tips.
    static void InitStatic();
    // Reads the addresses that are settings.
    static void ApplySettings(const tess::Settings& settings);
    // Back to the values before any mode was chosen (a fresh process; tests).
    static void ResetForTests();

    static tess::Vec3 MatrixToPos(int i, int j);
    // Nearest cell of a position (single-precision quotients, halves to even); not clamped.
    static BPoint PosToMatrix(tess::Vec3 pos);
};
