#pragma once
// The hint's part of the game screen: the button beside the settings button and the view that shows a
// hint on the board and the tray.
class HintButton;
class Manager;

namespace tess {
class Node;
}  // namespace tess

// The button, in the score row rowY canvas pixels under the canvas top; made before the dialogs so
// they cover it.
HintButton& AddHintButton(tess::Node& canvas, float rowY);
// The view and the links to the controller. grid is the board's grid node, tray the node holding the
// slot backdrops "Slot0" to "Slot2".
void ConnectHint(HintButton& button, tess::Node& grid, tess::Node& tray, Manager& manager);
