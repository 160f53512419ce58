#pragma once
// Which dialog is in front, so the back key acts on it. The numbers are the ones the runner's dump
// shows as idPopup.
enum class Popup : int {
    None = 0,
    Setting = 1,  // the settings panel of the menu, the pause panel of the game
    GameOver = 2,
    LeaderBoard = 3,
    LeaderBoardNotice = 4,
    Rename = 5,  // the rename field over the leaderboard
    SaveMe = 7,  // the continuation offer
    HighScore = 10,
    Tip = 11,
    Statistics = 12,
};

constexpr int PopupId(Popup popup) { return static_cast<int>(popup); }
