#include "Scenes/GamePlayDialogs.h"

#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/leaderboard/LeaderBoardPanel.h"
#include "Scripts/replay/ReplayViewerPanel.h"
#include "Scripts/screens/Panels.h"
#include "engine/scene/Scene.h"

void AddGameDialogs(tess::Scene&, tess::Node& canvas) {
    BuildTipPanel(canvas);
    BuildSettingPanel(canvas, SettingPlace::Game);
    BuildSaveMePanel(canvas);
    BuildGameOverPanel(canvas);
    BuildHighScorePanel(canvas);
    // The leaderboard opens over the game-over dialog and the pause panel.
    if (!LeaderBoard::instance) BuildLeaderBoardPanel(canvas);
    // The game just finished, watched from the game-over dialog.
    BuildReplayViewer(canvas);
}
