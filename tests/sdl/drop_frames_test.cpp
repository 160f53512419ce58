// The frames around a drop, drawn in a real window: the placed piece's tiles never leave a frame with
// the bare cell showing, whether the drop clears its line or not.
#include <gtest/gtest.h>

#include "Scripts/board/Block.h"
#include "Scripts/flow/Manager.h"
#include "engine/scene/Input.h"

#include <cstdlib>
#include "game_window.h"

namespace {

class DropFrames : public GameWindow {
protected:
    Block* InSlot(int slot) {
        for (const auto& ref : Find<Manager>()->blocks)
            if (Block* b = ref.get(); b && b->idPosInBot == slot) return b;
        return nullptr;
    }
    // A touch event at a world point, as the window reports one.
    void Touch(tess::InputEventType type, tess::Vec3 world) {
        const tess::Vec3 s = tess::Camera::Main(engine_->World())->WorldToScreenPoint(world);
        engine_->input.Push({type, {s.x, s.y}, {}});
    }
    // Picks the piece up with the pointer, waits out the lift and holds its anchor tile over (i, j).
    void HoldOver(Block& b, int i, int j) {
        const tess::Vec3 p = b.GetNode().Position();
        Touch(tess::InputEventType::Down, p);
        win_.RunUndrawn(0.2);
        const tess::Vec3 pos = b.GetNode().Position(), anchor = b.trans[0]->Position(),
                         cell = app.layout.MatrixToPos(i, j);
        finger_ = {cell.x - (anchor.x - pos.x), cell.y - (anchor.y - pos.y) - 2.6f, 0};
        Touch(tess::InputEventType::Move, finger_);
    }
    tess::Vec3 finger_;
};

TEST_P(DropFrames, ThePlacedTileShowsInEveryFrameAfterTheDrop) {
    std::vector<GameData::CellData> row;
    for (int j = 0; j < 7; ++j) row.emplace_back(0, j, 1, 1, 0, 0);
    OpenGame(8, Board(row, {{0, 0, 4}, {0, 1, 3}, {6, 2, 2}}));
    struct Drop {
        const char* what;
        int slot, i, j;
    };
    for (const Drop d : {Drop{"no clear", 1, 3, 3}, Drop{"clears its row", 0, 0, 7}}) {
        SCOPED_TRACE(d.what);
        Block* b = InSlot(d.slot);
        ASSERT_NE(b, nullptr);
        Frame();
        const tess::Vec2 at = ScreenOf(app.layout.MatrixToPos(d.i, d.j));
        const std::array<int, 3> empty = Pixel(at);
        HoldOver(*b, d.i, d.j);
        if (d.slot == 1 && std::getenv("TESS_SCREENS_DIR")) {
            // For a look: off the cell's centre (the ghost beside the see-through piece), and over a
            // filled cell (the no-fit tint).
            Touch(tess::InputEventType::Move, {finger_.x + 0.3f, finger_.y + 0.25f, 0});
            Frame();
            Keep("held_offset");
            const tess::Vec3 filled = app.layout.MatrixToPos(0, 2);
            Touch(tess::InputEventType::Move, {filled.x, filled.y - 2.6f, 0});
            Frame();
            Keep("held_nofit");
            Touch(tess::InputEventType::Move, finger_);
        }
        Frame();
        Touch(tess::InputEventType::Up, finger_);
        for (int f = 0; f < 8; ++f) {
            Frame();
            if (f == 0) Keep(std::string("drop_") + (d.slot ? "plain" : "clear"));
            EXPECT_GT(Distance(Pixel(at), empty), 60) << "frame " << f << " after the drop shows the bare cell";
        }
        win_.RunUndrawn(2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DropFrames, ::testing::Values(WindowShape{"540x960", 540, 960}),
                         [](const auto& info) { return WindowShapeName(info.param); });

}  // namespace
