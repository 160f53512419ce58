#pragma once
// The hint's part of the game screen: the button beside the settings button and the view that shows a
// hint on the board and the tray.
class AppContext;
class HintButton;
class Manager;
struct GameParts;

namespace tess {
class Node;
}  // namespace tess

// The button, in the score row rowY canvas pixels under the canvas top; made before the dialogs so
// they cover it.
HintButton& AddHintButton(tess::Node& canvas, AppContext& app, float rowY);
// The view, into the screen's parts, and the button's link to the controller. grid is the board's grid
// node, tray the node holding the slot backdrops "Slot0" to "Slot2".
void ConnectHint(HintButton& button, tess::Node& grid, tess::Node& tray, Manager& manager, GameParts& parts);
