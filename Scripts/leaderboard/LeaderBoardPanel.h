#pragma once
// Lays out the leaderboard screen under a UI canvas and wires its buttons: dimming backdrop, panel
// with the mode's title, nine rows and the player's row, the rename controls, the spinning loading
// indicator and the connection notice. Returns the node that carries the LeaderBoard.
class AppContext;

namespace tess {
class Node;
}

// The context hands its leaderboard client the panel (the open scene's).
tess::Node& BuildLeaderBoardPanel(tess::Node& canvas, AppContext& app);
