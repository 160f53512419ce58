#pragma once
// Builders of the screens' panels under a UI canvas. Each makes a stretched root named after its
// component, carrying that component with its fields set and its buttons wired, hidden at first, and
// returns the root.
namespace tess {
class Node;
}

// Where the settings panel opens: in the menu, or in the game as the pause panel with home and restart
// instead of exit.
enum class SettingPlace { Menu, Game };
tess::Node& BuildSettingPanel(tess::Node& canvas, SettingPlace place);
tess::Node& BuildGameOverPanel(tess::Node& canvas);
tess::Node& BuildHighScorePanel(tess::Node& canvas);
tess::Node& BuildSaveMePanel(tess::Node& canvas);
tess::Node& BuildTipPanel(tess::Node& canvas);
