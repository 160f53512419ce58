#pragma once
// The fourteen piece templates, ids 0 to 13, that the controller deals from.
//
// Shapes (row counted up, column right; the anchor tile is listed first):
//    0  single tile                1
//    1  domino, lying              2
//    2  domino, standing           2
//    3  bar of three, lying        3
//    4  bar of three, standing     3
//    5  small corner               3   (2 x 2 less one)
//    6  square                     4   (2 x 2)
//    7  bar of four, lying         4
//    8  bar of four, standing      4
//    9  L                          4
//   10  T                          4
//   11  S                          4
//   12  big corner                 5   (3 x 3, two arms of three)
//   13  big square                 9   (3 x 3)
// 12 and 13 are the hardest to fit and are dealt only at higher scores.
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

class AppContext;

class BlockTemplates {
public:
    static constexpr int COUNT = 14;
    // Layer of the tray pieces and the in-game settings button: the touch ray cast tests only it.
    static constexpr int INPUT_LAYER = 8;
    static constexpr int INPUT_LAYER_MASK = 1 << INPUT_LAYER;
    // World y of the tray during play; a template sits there so a piece's posY is its slot's y.
    static constexpr float TRAY_Y = -4.04f;
    // Width of one tray slot in world units (the slots are 2.2 apart); the touch area is at least this.
    static constexpr float SLOT_WIDTH = 2.2f;
    static constexpr float TOUCH_HEIGHT = 2.4f;

    // (row, column) of each tile, anchor first.
    static const std::vector<std::pair<int, int>>& Shape(int id);
    // The template of shape id (0..13): a root with the Block component and a touch collider, and one
    // tile child per shape cell on the 0.85 lattice, centred on the root; laid out for the chosen mode.
    static tess::Prefab Template(int id, AppContext& app);
    // A piece's touch collider in its own units: a whole slot wide at the resting scale, and never
    // smaller than the shape at the board's cell pitch.
    static tess::Vec2 TouchArea(const std::vector<std::pair<int, int>>& shape, float restScale, float pitch);
    static std::vector<tess::Prefab> All(AppContext& app);
};
