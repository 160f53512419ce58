/*
 * Turns the piece shapes, kept as (row, column) lists, into prefabs for the tray. The lists are
 * built once and handed out by reference; Template copies the one it needs into a builder
 * function, which lays out the tiles, sizes the touch collider and adds the Block component last.
 * The span of a shape drives both the centring of its tiles and the size of its touch area.
 */
#include "Scripts/board/BlockTemplates.h"

#include <algorithm>
#include <string>

#include "Scripts/board/Block.h"
#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

using TileList = std::vector<std::pair<int, int>>;

// Built on the first call and kept for the life of the program, so references handed out stay
// valid. The position in the list is the piece id, and the number of rows must equal COUNT.
const std::vector<TileList>& Shapes() {
    static const std::vector<TileList> kShapes = {
        {{0, 0}},                                                                  // 0 single
        {{0, 0}, {0, 1}},                                                          // 1 domino, lying
        {{0, 0}, {1, 0}},                                                          // 2 domino, standing
        {{0, 0}, {0, 1}, {0, 2}},                                                  // 3 bar of three, lying
        {{0, 0}, {1, 0}, {2, 0}},                                                  // 4 bar of three, standing
        {{0, 0}, {1, 0}, {0, 1}},                                                  // 5 small corner
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}},                                          // 6 square
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}},                                          // 7 bar of four, lying
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},                                          // 8 bar of four, standing
        {{0, 0}, {0, 1}, {1, 0}, {2, 0}},                                          // 9 L
        {{0, 0}, {0, 1}, {0, 2}, {1, 1}},                                          // 10 T
        {{0, 0}, {0, 1}, {1, 1}, {1, 2}},                                          // 11 S
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}},                                  // 12 big corner
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},  // 13 big square
    };
    return kShapes;
}

// The rows and columns a shape spans.
struct Span {
    int minR = 0, maxR = 0, minC = 0, maxC = 0;
};
// Starts from the first tile rather than from zero, so a shape that does not touch row or column 0
// is still measured right. An empty shape gives all zeros, which TouchArea counts as one cell.
Span SpanOf(const TileList& shape) {
    Span s;
    if (shape.empty()) return s;
    s = {shape[0].first, shape[0].first, shape[0].second, shape[0].second};
    for (const auto& [r, c] : shape) {
        s.minR = std::min(s.minR, r);
        s.maxR = std::max(s.maxR, r);
        s.minC = std::min(s.minC, c);
        s.maxC = std::max(s.maxC, c);
    }
    return s;
}

}  // namespace

const std::vector<std::pair<int, int>>& BlockTemplates::Shape(int id) {
    const auto& all = Shapes();
    // Ids out of range go to the nearest end: -1 gives the single tile, 20 the big square.
    return all[static_cast<size_t>(std::clamp(id, 0, COUNT - 1))];
}

tess::Vec2 BlockTemplates::TouchArea(const std::vector<std::pair<int, int>>& shape, float restScale, float pitch) {
    // The negated test replaces NaN as well as zero and negatives; the scale is a divisor below.
    if (!(restScale > 0)) restScale = 0.4f;
    const Span span = SpanOf(shape);
    const float ratio = pitch > 0 ? pitch / Data::DISTANCE_BLOCK_ROOT : 1.0f;
    const float shapeW = (span.maxC - span.minC + 1) * Data::DISTANCE_BLOCK_ROOT * ratio;
    const float shapeH = (span.maxR - span.minR + 1) * Data::DISTANCE_BLOCK_ROOT * ratio;
    // Dividing by the resting scale cancels the shrink in the tray: at 0.4 the area is at least
    // 2.2 / 0.4 = 5.5 wide and 2.4 / 0.4 = 6 high.
    return {std::max(SLOT_WIDTH / restScale, shapeW), std::max(TOUCH_HEIGHT / restScale, shapeH)};
}

tess::Prefab BlockTemplates::Template(int id, AppContext& app) {
    const TileList shape = Shape(id);
    // The builder can run after this call has returned, so it owns its copy of the shape; app is
    // held by reference and must outlive the prefab.
    return {"Block" + std::to_string(id), [shape, &app](tess::Node& root) {
                // The template rests at the tray's height, whatever its parent, so posY is the slot's y.
                const tess::Vec3 at = root.Position();
                root.SetPosition({at.x, TRAY_Y, at.z});
                root.layer = INPUT_LAYER;

                // Tiles centred on the root so a resting piece sits in the middle of its slot.
                const Span span = SpanOf(shape);
                // A lying domino spans columns 0 to 1, so midC is 0.5 and its tiles sit half a
                // lattice step either side of the root.
                const float midR = (span.minR + span.maxR) * 0.5f;
                const float midC = (span.minC + span.maxC) * 0.5f;
                int k = 0;
                for (const auto& [r, c] : shape) {
                    tess::Node& tile = root.CreateChild("Tile" + std::to_string(k++));
                    tile.localPosition = {(c - midC) * Data::DISTANCE_BLOCK_ROOT,
                                          (r - midR) * Data::DISTANCE_BLOCK_ROOT, 0};
                    tile.AddComponent<tess::SpriteRenderer>().sprite =
                        BoardSprites::Jewel(tile.GetScene().GetEngine(), 0);
                }

                const BoardLayout& layout = app.layout;
                root.AddComponent<tess::BoxCollider2D>().size =
                    TouchArea(shape, layout.SCALE_BOT, layout.DISTANCE_BLOCK);

                root.AddComponent<Block>(app);
            }};
}

std::vector<tess::Prefab> BlockTemplates::All(AppContext& app) {
    std::vector<tess::Prefab> out;
    for (int id = 0; id < COUNT; ++id) out.push_back(Template(id, app));
    return out;
}
