/*
 * Builds the game scene's dialog panels under one canvas and records a component of each in
 * `parts`. Each builder returns the panel's node, and GetComponent looks the component up on that
 * same node.
 */
#include "Scenes/GamePlayDialogs.h"

#include "Scripts/flow/GameParts.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/leaderboard/LeaderBoardPanel.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"
#include "engine/scene/Scene.h"

// The order of the calls is the stacking order, so a new dialog's place among them decides what it
// covers.
void AddGameDialogs(tess::Scene&, tess::Node& canvas, AppContext& app, GameParts& parts) {
    parts.tip = BuildTipPanel(canvas, app).GetComponent<TipController>();
    parts.setting = BuildSettingPanel(canvas, app, SettingPlace::Game).GetComponent<Setting>();
    parts.saveMe = BuildSaveMePanel(canvas, app).GetComponent<SaveMe>();
    parts.gameOver = BuildGameOverPanel(canvas, app).GetComponent<GameOver>();
    parts.highScore = BuildHighScorePanel(canvas, app).GetComponent<HighScore>();
    // The leaderboard opens over the game-over dialog and the pause panel.
    parts.leaderBoard = BuildLeaderBoardPanel(canvas, app).GetComponent<LeaderBoard>();
}
