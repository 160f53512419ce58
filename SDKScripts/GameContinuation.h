#pragma once
// What the rewarded continuation does to the running game. Without a game scene there is no game to
// continue or end, and nothing happens.
void ContinueGameAfterReward();   // clears part of the board; play goes on
void EndGameAfterReward();        // shows the end caption and runs the game-over sequence
