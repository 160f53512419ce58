#include "Scripts/board/BlockTemplates.h"

#include <algorithm>
#include <string>

#include "Scripts/board/Block.h"
#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

using TileList = std::vector<std::pair<int, int>>;

const std::vector<TileList>& Shapes() {
    static const std::vector<TileList> kShapes = {
        {{0, 0}},                                                                   // 0 single
        {{0, 0}, {0, 1}},                                                           // 1 domino, lying
        {{0, 0}, {1, 0}},                                                           // 2 domino, standing
        {{0, 0}, {0, 1}, {0, 2}},                                                   // 3 bar of three, lying
        {{0, 0}, {1, 0}, {2, 0}},                                                   // 4 bar of three, standing
        {{0, 0}, {1, 0}, {0, 1}},                                                   // 5 small corner
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}},                                           // 6 square
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}},                                           // 7 bar of four, lying
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},                                           // 8 bar of four, standing
        {{0, 0}, {0, 1}, {1, 0}, {2, 0}},                                           // 9 L
        {{0, 0}, {0, 1}, {0, 2}, {1, 1}},                                           // 10 T
        {{0, 0}, {0, 1}, {1, 1}, {1, 2}},                                           // 11 S
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}},                                   // 12 big corner
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},   // 13 big square
    };
    return kShapes;
}

}  // namespace

const std::vector<std::pair<int, int>>& BlockTemplates::Shape(int id) {
    const auto& all = Shapes();
    return all[static_cast<size_t>(std::clamp(id, 0, COUNT - 1))];
}

tess::Prefab BlockTemplates::Template(int id) {
    const TileList shape = Shape(id);
    return {"Block" + std::to_string(id), [shape](tess::Node& root) {
                // The template rests at the tray's height, whatever its parent, so posY is the slot's y.
                const tess::Vec3 at = root.Position();
                root.SetPosition({at.x, TRAY_Y, at.z});
                root.layer = INPUT_LAYER;

                int minR = shape[0].first, maxR = minR, minC = shape[0].second, maxC = minC;
                for (const auto& [r, c] : shape) {
                    minR = std::min(minR, r);
                    maxR = std::max(maxR, r);
                    minC = std::min(minC, c);
                    maxC = std::max(maxC, c);
                }
                // Tiles centred on the root so a resting piece sits in the middle of its slot.
                const float midR = (minR + maxR) * 0.5f;
                const float midC = (minC + maxC) * 0.5f;
                int k = 0;
                for (const auto& [r, c] : shape) {
                    tess::Node& tile = root.CreateChild("Tile" + std::to_string(k++));
                    tile.localPosition = {(c - midC) * Data::DISTANCE_BLOCK_ROOT, (r - midR) * Data::DISTANCE_BLOCK_ROOT, 0};
                    tile.AddComponent<tess::SpriteRenderer>().sprite = BoardSprites::Jewel(0);
                }

                // The touch area: a whole slot wide at the resting scale, and never smaller than the shape.
                const float restScale = Data::SCALE_BOT > 0 ? Data::SCALE_BOT : 0.4f;
                const float ratio = Data::DISTANCE_BLOCK > 0 ? Data::DISTANCE_BLOCK / Data::DISTANCE_BLOCK_ROOT : 1.0f;
                const float shapeW = (maxC - minC + 1) * Data::DISTANCE_BLOCK_ROOT * ratio;
                const float shapeH = (maxR - minR + 1) * Data::DISTANCE_BLOCK_ROOT * ratio;
                auto& collider = root.AddComponent<tess::BoxCollider2D>();
                collider.size = {std::max(SLOT_WIDTH / restScale, shapeW), std::max(TOUCH_HEIGHT / restScale, shapeH)};

                root.AddComponent<Block>();
            }};
}

std::vector<tess::Prefab> BlockTemplates::All() {
    std::vector<tess::Prefab> out;
    for (int id = 0; id < COUNT; ++id) out.push_back(Template(id));
    return out;
}
