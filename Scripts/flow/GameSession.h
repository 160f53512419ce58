#pragma once
// One game's passing flags. The game scene starts a fresh session and ends it when it goes, and each
// new game replaces it whole, so nothing of an ended or abandoned game reaches the next one or the menu.
struct GameSession {
    bool isPauseGame = false;      // a dialog, the tip or the end holds the game
    bool isGameOver = false;       // the game has ended or is ending
    bool isPlayEffect = false;     // a dialog or board animation runs: input and ads wait
    bool isHaveRocketFly = false;  // rockets are in the air: the end test waits for the last landing
};
