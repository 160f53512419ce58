#pragma once
// Builders of the screens' panels under a UI canvas. Each makes a stretched root named after its
// component, carrying that component with its fields set and its buttons wired, hidden at first, and
// returns the root.
class AppContext;

namespace tess {
class Node;
}

// Where the settings panel opens: in the menu, or in the game as the pause panel with home and restart
// instead of exit.
enum class SettingPlace { Menu, Game };
tess::Node& BuildSettingPanel(tess::Node& canvas, AppContext& app, SettingPlace place);
tess::Node& BuildGameOverPanel(tess::Node& canvas, AppContext& app);
tess::Node& BuildHighScorePanel(tess::Node& canvas, AppContext& app);
tess::Node& BuildSaveMePanel(tess::Node& canvas, AppContext& app);
tess::Node& BuildTipPanel(tess::Node& canvas, AppContext& app);
