#pragma once
// One game's state: its score and best, the continuation, the pieces placed, why it ended, and the
// passing flags. The game scene starts a fresh session and ends it when it goes, and each new game
// replaces it whole, so nothing of an ended or abandoned game reaches the next one or the menu.
#include "Scripts/flow/EndReason.h"

struct GameSession {
    int score = 0;
    int bestScore = 0;         // the best this game knows: the stored one, or the score once beaten
    bool isSaveMe = false;     // the one continuation has been taken
    bool isHighScore = false;  // the score has beaten the stored best
    int countStep = 0;         // pieces placed since the last bomb appeared
    // Why the game ended; for a jam, the first tray piece that did not fit.
    EndReason endReason = EndReason::None;
    int endPieceId = -1;
    int endPieceJewel = 0;
    bool gameOverStarted = false;  // the one game-over sequence has begun

    bool isPauseGame = false;      // a dialog, the tip or the end holds the game
    bool isGameOver = false;       // the game has ended or is ending
    bool isPlayEffect = false;     // a dialog or board animation runs: input and ads wait
    bool isHaveRocketFly = false;  // rockets are in the air: the end test waits for the last landing

    bool operator==(const GameSession&) const = default;
};
