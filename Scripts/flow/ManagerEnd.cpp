#include "Scripts/flow/Manager.h"

#include "Scripts/board/Data.h"

// The end caption, the game-over sequence, the new game, the restart and the resume.

void Manager::SetTxtEnd(bool, bool) {}

void Manager::GameOverFunction() {
    Data::isPauseGame = true;
    Data::isGameOver = true;
}

void Manager::RePlayButton() {}
void Manager::ResetButton() {}
void Manager::RestartProper(bool) {}
void Manager::ResumeButton() {}
