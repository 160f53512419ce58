#include "Scenes/GamePlayDialogs.h"

#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/leaderboard/LeaderBoardPanel.h"
#include "Scripts/screens/Panels.h"
#include "engine/scene/Scene.h"

void AddGameDialogs(tess::Scene&, tess::Node& canvas, AppContext& app) {
    BuildTipPanel(canvas, app);
    BuildSettingPanel(canvas, app, true);
    BuildSaveMePanel(canvas, app);
    BuildGameOverPanel(canvas, app);
    BuildHighScorePanel(canvas, app);
    // The leaderboard opens over the game-over dialog and the pause panel.
    BuildLeaderBoardPanel(canvas, app);
}
