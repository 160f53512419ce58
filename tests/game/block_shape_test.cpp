/*
 * Checks block templates against the live blocks built from them. The parameterised fixture
 * repeats the whole template sweep for modes 8 and 10, because tile scale and pitch come from
 * app.layout, which depends on the mode. A second fixture fixes mode 8 for dimming and for the
 * data a block reports. Both build the tray in SetUp, before a test body makes its first block.
 */
#include <algorithm>
#include <set>

#include "block_fixture.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

class BlockShapeTest : public BlockFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { SetUpTray(GetParam()); }
};

// Every template, re-spaced to the mode's pitch, reads back as its own shape, anchor at (0, 0), inside a
// 5 x 5 box, resting at the tray's height and touchable across a whole slot.
TEST_P(BlockShapeTest, EveryTemplateReadsBackAsItsShape) {
    std::set<std::vector<std::pair<int, int>>> seen;
    for (int id = 0; id < BlockTemplates::COUNT; ++id) {
        SCOPED_TRACE(id);
        Block& b = Make(id, id % 3);
        const auto& shape = BlockTemplates::Shape(id);
        // Asserted rather than expected, because the loop below indexes matrixLocal by the
        // template's tile count.
        ASSERT_EQ(b.matrixLocal.size(), shape.size());
        ASSERT_GE(shape.size(), 1u);
        ASSERT_LE(shape.size(), 9u);
        std::vector<std::pair<int, int>> read;
        for (size_t k = 0; k < shape.size(); ++k) {
            EXPECT_EQ(b.matrixLocal[k], BPoint(shape[k].first, shape[k].second, 1)) << "tile " << k;
            EXPECT_TRUE(b.matrixLocal[k].x >= 0 && b.matrixLocal[k].x < 5 && b.matrixLocal[k].y >= 0 &&
                        b.matrixLocal[k].y < 5);
            read.emplace_back(b.matrixLocal[k].x, b.matrixLocal[k].y);
        }
        EXPECT_EQ(b.matrixLocal[0], BPoint(0, 0, 1)) << "anchor first";
        // Sorting makes the comparison independent of tile order, so two templates listing the
        // same cells in a different order still collide in the set.
        std::sort(read.begin(), read.end());
        EXPECT_TRUE(seen.insert(read).second) << "shape repeats an earlier one";
        EXPECT_FLOAT_EQ(b.posY, BlockTemplates::TRAY_Y);
        EXPECT_EQ(b.GetNode().layer, BlockTemplates::INPUT_LAYER);
        const tess::Rect touch = b.GetNode().GetComponent<tess::BoxCollider2D>()->WorldBounds();
        EXPECT_GE(touch.width + 1e-4f, BlockTemplates::SLOT_WIDTH);
        ASSERT_EQ(b.sprsBlockFront.size(), shape.size());
        EXPECT_NEAR(b.trans[0]->localScale.x, 0.9f * app.layout.scaleBlockTypeGame, 1e-6) << "tiles shrunk at start";
        // A one-tile shape has no second transform to measure. The sum of both axis differences
        // equals one pitch only if tile 1 shares an edge with the anchor; a diagonal neighbour
        // would give two.
        if (shape.size() > 1) {
            const float pitch = std::abs(b.trans[1]->localPosition.x - b.trans[0]->localPosition.x) +
                                std::abs(b.trans[1]->localPosition.y - b.trans[0]->localPosition.y);
            EXPECT_NEAR(pitch, app.layout.DISTANCE_BLOCK, 1e-5) << "tile pitch is the mode's cell pitch";
        }
    }
    EXPECT_EQ(BlockTemplates::Shape(12).size(), 5u);
    EXPECT_EQ(BlockTemplates::Shape(13).size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Modes, BlockShapeTest, ::testing::Values(8, 10));

class BlockLookTest : public BlockFixture {
protected:
    void SetUp() override { SetUpTray(8); }
};

TEST_F(BlockLookTest, DimmedPiecesUse120Of255AndSpritesFollowTheJewel) {
    Block& b = Make(9, 0, 4);
    b.SetColors(false);
    EXPECT_FALSE(b.isVisible);
    // The grey is about 0.47 per channel with alpha 1, so a dimmed piece gets darker but not
    // transparent.
    for (auto* s : b.sprsBlockFront) EXPECT_EQ(s->color, tess::Color(120.0f / 255, 120.0f / 255, 120.0f / 255, 1));
    b.SetColors(true);
    for (auto* s : b.sprsBlockFront) EXPECT_EQ(s->color, tess::Color::White());
    EXPECT_EQ(b.GetBlockData(), GameData::BlockData(9, 0, 4));
}

}  // namespace
