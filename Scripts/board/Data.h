#pragma once
// The game's fixed values: the preference keys, the leaderboard request's fixed parts, the pieces'
// held scale and template pitch. What the run shares lives in AppContext (the game in play in its
// GameSession), the chosen mode's layout in BoardLayout.

class Data {
public:
    static constexpr float SCALE_MOVE = 1.1f;
    static constexpr float DISTANCE_BLOCK_ROOT = 0.85f;
    static constexpr float DISTANCE_EFFECT = 0.1f;
    static constexpr const char* KEY_NAME_PLAYER = "Name";
    static constexpr const char* KEY_SOUND = "BlockTarselblock3d_key_sound";
    static constexpr const char* KEY_MUSIC = "BlockTarselblock3d_key_music";
    static constexpr const char* KEY_HELP = "BlockTarselblock_tarsel_help";
    static constexpr const char* KEY_TIP_BOMB = "BlockTarselblock_tip_boomb";
    static constexpr const char* KEY_TIP_TIME = "BlockTarselblock_tip_time";
    static constexpr const char* CHILD_ROOT = "get_send_score";
    static constexpr const char* GAME_MODE = "Normal";
    // A daily game's saved game is kept per day: this prefix and the day.
    static constexpr const char* KEY_DAILY_GAME_PREFIX = "MapDataDaily-";
    // Whether new games of the four modes are dealt fair (a stored preference, off by default).
    static constexpr const char* KEY_FAIR_DEAL = "fairDeal";
};
