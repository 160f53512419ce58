/*
 * Plays out a touch on a tray piece, from press through drag to release, and checks where the
 * piece, its ghost tiles, the board cells, the score and the sounds end up. Down starts a timed
 * lift, Drag moves the piece's target and renews the preview, and Up either fills the board or
 * sends the piece home to its slot. Most tests keep that order: make a piece, lift it, hold it
 * over a cell, release it, then run frames until the animation ends. Pause and the tutorial step
 * change what these calls accept.
 */
#include "Scripts/board/CellShadow.h"
#include "block_fixture.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

// The mode is the board's side length, the id picks the piece's template, and i, j is the cell
// under its anchor tile.
struct FitCase {
    int mode;
    int id;
    int i, j;
    bool fits;
};

class BlockFitTest : public BlockFixture, public ::testing::WithParamInterface<FitCase> {};

// Shapes at the board's edges: one step past any edge fails, at the edge fits.
TEST_P(BlockFitTest, EdgesOfBothBoards) {
    const FitCase c = GetParam();
    SetUpTray(c.mode);
    Block& b = Make(c.id);
    EXPECT_EQ(b.CheckAbilityInMatrixBlock(c.i, c.j), c.fits);
}

// On the 8 board template 7 fits with its anchor at j = 4 and fails at 5: it reaches three cells
// further, to 7, the last index. Template 8 does the same along i, and template 13 reaches two
// cells in both directions, so 5 is its last anchor. Template 0 is a single cell, which fits at
// (7, 7). On the 10 board each limit is two higher.
INSTANTIATE_TEST_SUITE_P(
    Edges, BlockFitTest,
    ::testing::Values(FitCase{8, 7, 0, 4, true}, FitCase{8, 7, 0, 5, false}, FitCase{8, 8, 4, 0, true},
                      FitCase{8, 8, 5, 0, false}, FitCase{8, 13, 5, 5, true}, FitCase{8, 13, 6, 5, false},
                      FitCase{8, 13, 5, 6, false}, FitCase{8, 0, -1, 0, false}, FitCase{8, 0, 0, -1, false},
                      FitCase{8, 0, 7, 7, true}, FitCase{8, 0, 8, 7, false}, FitCase{10, 7, 9, 6, true},
                      FitCase{10, 7, 9, 7, false}, FitCase{10, 8, 6, 9, true}, FitCase{10, 8, 7, 9, false},
                      FitCase{10, 13, 7, 7, true}, FitCase{10, 13, 8, 7, false}, FitCase{10, 12, 0, 0, true},
                      FitCase{10, 12, 0, -1, false}));

class BlockTest : public BlockFixture {
protected:
    // The tests below use the 8 x 8 board. BlockFitTest calls SetUpTray itself, as its mode comes
    // from the case.
    void SetUp() override { SetUpTray(8); }
};

TEST_F(BlockTest, AFilledCellUnderAnyTileBlocksTheDrop) {
    Block& b = Make(13);
    ASSERT_TRUE(b.CheckAbilityInMatrixBlock(2, 2));
    Fill(4, 4);  // the far corner of the 3 x 3 square
    EXPECT_FALSE(b.CheckAbilityInMatrixBlock(2, 2));
    // From (1, 1) the square covers 1 to 3 in both directions and misses the filled cell.
    EXPECT_TRUE(b.CheckAbilityInMatrixBlock(1, 1));
}

TEST_F(BlockTest, TutorialStepsAcceptOnlyTheirAnchorWhateverTheBoardHolds) {
    Block& b = Make(0);
    const BPoint anchors[3] = {BPoint(5, 3, 1), BPoint(6, 5, 1), BPoint(5, 4, 1)};
    for (int step = 0; step < 3; ++step) {
        app.countHelp = step;
        const BPoint a = anchors[step];
        // The anchor is filled before it is tried, so its acceptance shows that the tutorial does
        // not consult the board.
        Fill(a.x, a.y);
        EXPECT_TRUE(b.CheckAbilityInMatrixBlock(a.x, a.y)) << "step " << step;
        for (const BPoint& other : anchors)
            if (!(other == a)) {
                EXPECT_FALSE(b.CheckAbilityInMatrixBlock(other.x, other.y)) << "step " << step;
            }
        // The opposite case: (0, 0) is free and is refused all the same.
        EXPECT_FALSE(b.CheckAbilityInMatrixBlock(0, 0)) << "step " << step;
    }
    app.countHelp = 3;
    // This cell was the accepted anchor of step 2 and was filled there. Now the filling counts.
    EXPECT_FALSE(b.CheckAbilityInMatrixBlock(5, 4)) << "filled";
    EXPECT_TRUE(b.CheckAbilityInMatrixBlock(0, 0)) << "from step 3 the board decides";
}

TEST_F(BlockTest, TheLiftEasesTowardWhereThePointerIsNow) {
    Block& b = Make(6);
    const tess::Vec2 touch = Where(b);
    b.Down(touch);
    Step();
    b.Drag({touch.x + 1.5f, touch.y + 1.0f});  // within the lift
    Step(2);
    EXPECT_FALSE(b.isEffectMove);
    // The press was at touch.x, so a lift still heading for the old spot would not have moved
    // sideways at all.
    EXPECT_GT(b.GetNode().Position().x, touch.x + 0.2f) << "on its way to the pointer's new place";
    Run(0.1);
    EXPECT_TRUE(b.isEffectMove);
    const tess::Vec3 p = b.GetNode().Position();
    EXPECT_NEAR(p.x, touch.x + 1.5f, 1e-4);
    // The held piece floats 2.6 above the pointer.
    EXPECT_NEAR(p.y, touch.y + 1.0f + 2.6f, 1e-4);
    EXPECT_NEAR(b.GetNode().localScale.x, Data::SCALE_MOVE, 1e-5);
    b.Drag({0.5f, -1.0f});
    // Once the lift is over, a drag moves the piece at once, with no frame in between: y is -1.0 +
    // 2.6 = 1.6.
    EXPECT_NEAR(b.GetNode().Position().x, 0.5f, 1e-5);
    EXPECT_NEAR(b.GetNode().Position().y, 1.6f, 1e-5);
}

TEST_F(BlockTest, AReleaseDuringTheLiftPlacesThePieceWhereThePointerTookIt) {
    // The anchor's offset from the piece once lifted, measured on a twin.
    Block& twin = Make(6, 2, 1);
    Lift(twin);
    const tess::Vec3 offset = twin.trans[0]->Position() - twin.GetNode().Position();
    twin.Drag({0, 6});  // off the board
    twin.Up();
    Run(0.2);

    Block& b = Make(6, 0, 3);
    // Turns false when the piece is destroyed, so it can be asked after b itself may no longer be
    // used.
    const tess::Ref<Block> placed(&b);
    b.Down(Where(b));
    Step();
    const tess::Vec3 cell = app.layout.MatrixToPos(2, 4);
    // Solves for the pointer: the cell's position less the anchor's offset, and less the 2.6 by
    // which the piece floats above it.
    b.Drag({cell.x - offset.x, cell.y - offset.y - 2.6f});
    EXPECT_EQ(Find<PoolsCellShadow>()->pooledObjectsSuggest.size(), 4u) << "the ghost shows where it is going";
    ASSERT_FALSE(b.isEffectMove);
    // Reading the sounds also clears them, so the list after Up holds those of the release alone.
    Sounds();
    b.Up();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"move"});
    // The cells follow from where the pointer is, although the piece has not yet arrived there.
    for (auto [i, j] : BlockTemplates::Shape(6)) EXPECT_TRUE(cells->IsActiveCell(2 + i, 4 + j));
    Step();
    EXPECT_FALSE(placed);
}

TEST_F(BlockTest, ATouchReleasedWithoutAMoveGoesHome) {
    Block& b = Make(0, 1);
    for (double hold : {0.03, 0.3}) {  // released during the lift, and after it
        b.Down(Where(b));
        Run(hold);
        Sounds();
        b.Up();
        EXPECT_EQ(Sounds(), std::vector<std::string>{"move_bad"}) << hold;
        // Longer than the tenth of a second the way home takes.
        Run(0.15);
        EXPECT_TRUE(IsHome(b)) << hold;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) EXPECT_FALSE(cells->IsActiveCell(i, j)) << hold;
    }
}

TEST_F(BlockTest, TheHeldPieceShowsWhetherItFitsWhereItIs) {
    Fill(4, 4);
    Block& b = Make(6, 1);
    Lift(b);
    struct Spot {
        int i, j;
        Block::HeldLook look;
        size_t ghosts;
    };
    // Piece 6 has a tile one step on from its anchor in both i and j. From (2, 2) that is (3, 3),
    // which is free; from (3, 3) it is the filled (4, 4); from (7, 3) it is off the board. At i =
    // 12 the piece is clear of the board altogether, so it keeps its tray look.
    for (const Spot s : {Spot{2, 2, Block::HeldLook::Fits, 4}, Spot{3, 3, Block::HeldLook::NoFit, 0},
                         Spot{7, 3, Block::HeldLook::NoFit, 0}, Spot{12, 3, Block::HeldLook::Away, 0}}) {
        HoldOver(b, s.i, s.j);
        SCOPED_TRACE(std::to_string(s.i) + "," + std::to_string(s.j));
        EXPECT_EQ(b.heldLook, s.look);
        const tess::Color c = b.sprsBlockFront[0]->color;
        switch (s.look) {
            case Block::HeldLook::Fits:
                EXPECT_LT(c.a, 0.8f) << "the ghost under the piece shows through";
                // Equal red and green mean that the piece is made transparent but not tinted.
                EXPECT_EQ(c.r, c.g);
                break;
            case Block::HeldLook::NoFit:
                EXPECT_LT(c.g, 0.6f);
                EXPECT_GT(c.r, c.g) << "tinted";
                break;
            case Block::HeldLook::Away: EXPECT_EQ(c, tess::Color::White()) << "as in the tray"; break;
        }
        ASSERT_EQ(Find<PoolsCellShadow>()->pooledObjectsSuggest.size(), s.ghosts);
        for (auto& ref : Find<PoolsCellShadow>()->pooledObjectsSuggest) {
            const CellShadow* g = ref.get();
            ASSERT_NE(g, nullptr);
            EXPECT_GE(g->spr->color.a, 150 / 255.0f) << "plainly visible";
            EXPECT_NEAR(g->GetNode().localScale.x, 0.9f, 1e-5) << "a placed tile's size";
        }
    }
    HoldOver(b, 3, 3);
    b.Up();
    // Checked straight after Up, so the colour is restored by the release and not by the end of
    // the way home.
    EXPECT_EQ(b.sprsBlockFront[0]->color, tess::Color::White()) << "back in the tray, its own colour";
}

TEST_F(BlockTest, GhostTilesWhereItFitsOnlyAndNotRecomputedWithinOneCell) {
    // Four free overlays, so a recomputed preview for three tiles would take a different set.
    PoolsCellShadow& pool = *Find<PoolsCellShadow>();
    std::vector<CellShadow*> spare;
    // All four are taken before any goes back. An overlay returned at once could be handed out
    // again, and fewer than four would end up free.
    for (int k = 0; k < 4; ++k)
        spare.push_back(
            pool.GetObjectForType(CellShadow::NAME, PoolSource::FreeOrNew, PoolPlace::UnderPool, ShadowRole::Wave));
    for (CellShadow* s : spare) pool.PoolObject(s, 0.0);
    Block& b = Make(5);
    Lift(b);
    HoldOver(b, 3, 3);
    ASSERT_EQ(pool.pooledObjectsSuggest.size(), 3u);
    // The keys identify the overlay objects, so the checks below see whether the same ones are
    // still in use, not just the same number.
    std::vector<const void*> keys;
    for (auto& r : pool.pooledObjectsSuggest) keys.push_back(r.Key());
    tess::Vec2 f = FingerFor(b, 3, 3);
    b.Drag({f.x + 0.3f, f.y - 0.3f});  // still over (3, 3)
    ASSERT_EQ(pool.pooledObjectsSuggest.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(pool.pooledObjectsSuggest[k].Key(), keys[k]);
    HoldOver(b, 3, 4);
    ASSERT_EQ(pool.pooledObjectsSuggest.size(), 3u);
    EXPECT_NE(pool.pooledObjectsSuggest[0].Key(), keys[0]) << "a new anchor takes a new set";
    HoldOver(b, 7, 7);  // the corner's upper arm is off the board
    EXPECT_TRUE(pool.pooledObjectsSuggest.empty());
    EXPECT_EQ(b.matrixWorld[1], BPoint(7, 7, 1)) << "preview cells clamped into the board";
}

TEST_F(BlockTest, PauseSendsAHeldPieceHomeAtOnceOnDragAndAnimatedOnRelease) {
    Block& b = Make(6, 2);
    Lift(b);
    HoldOver(b, 2, 2);
    ASSERT_FALSE(Find<PoolsCellShadow>()->pooledObjectsSuggest.empty());
    app.session.isPauseGame = true;
    HoldOver(b, 3, 3);
    // No frame has run since the drag, so the piece was put there directly.
    EXPECT_TRUE(IsHome(b)) << "jumps home";
    EXPECT_TRUE(Find<PoolsCellShadow>()->pooledObjectsSuggest.empty());
    EXPECT_EQ(ChildCount(Find<PoolsCellShadow>(), true), 0) << "no overlay left showing";
    EXPECT_EQ(Find<PoolsCellShadow>()->Spare().size(), 4u) << "kept for the next hover";

    // Lifted again only after the pause ends, as a touch during a pause does not lift the piece.
    app.session.isPauseGame = false;
    Lift(b);
    HoldOver(b, 2, 2);
    app.session.isPauseGame = true;
    b.Up();
    // The flag stays false while the piece travels and turns true on arrival, as it does after a
    // failed drop.
    EXPECT_FALSE(b.isEffectMove);
    Step();
    EXPECT_FALSE(IsHome(b)) << "animated, not a jump";
    Run(0.1);
    EXPECT_TRUE(IsHome(b));
    EXPECT_FALSE(cells->IsActiveCell(2, 2)) << "nothing placed while paused";
}

TEST_F(BlockTest, APausedTouchDoesNotLift) {
    Block& b = Make(0, 0);
    app.session.isPauseGame = true;
    b.Down(Where(b));
    // Longer than a whole lift, so a late start would be noticed too.
    Run(0.2);
    EXPECT_TRUE(IsHome(b));
    EXPECT_TRUE(Find<PoolsCellShadow>()->pooledObjectsSuggest.empty());
}

TEST_F(BlockTest, ADropThatFitsFillsScoresAndLeavesTheTray) {
    Block& b = Make(12, 0, 3);
    const tess::Ref<Block> ref(&b);
    Lift(b);
    HoldOver(b, 0, 0);
    Sounds();
    b.Up();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"move"});
    // With the anchor on (0, 0) the template's offsets are the board cells themselves.
    for (auto [i, j] : BlockTemplates::Shape(12)) {
        EXPECT_TRUE(cells->IsActiveCell(i, j));
        EXPECT_EQ(cells->At(i, j)->IdSprite, 3);
    }
    EXPECT_EQ(manager->score, 5);
    EXPECT_TRUE(Find<PoolsCellShadow>()->pooledObjectsSuggest.empty());
    Step();
    EXPECT_FALSE(ref) << "the placed piece is destroyed";
    // The piece is already destroyed, so its address is compared and nothing is read from it.
    for (auto& r : manager->blocks) EXPECT_NE(r.Key(), static_cast<const void*>(&b));
}

TEST_F(BlockTest, AFailedDropReturnsInOneTenthWithTheBadSound) {
    Fill(1, 1);
    Block& b = Make(6, 1);
    Lift(b);
    // The anchor cell is free. It is the piece's tile at (1, 1) that makes the drop fail.
    HoldOver(b, 0, 0);  // (1, 1) is taken
    Sounds();
    b.Up();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"move_bad"});
    EXPECT_FALSE(b.isEffectMove);
    Run(0.1);
    EXPECT_TRUE(IsHome(b));
    EXPECT_TRUE(b.isEffectMove) << "set when the return ends";
    EXPECT_FALSE(cells->IsActiveCell(0, 0));
    EXPECT_EQ(manager->score, 0);

    Lift(b);
    HoldOver(b, 5, 7);  // off the right edge
    b.Up();
    Run(0.1);
    EXPECT_TRUE(IsHome(b));
}

TEST_F(BlockTest, TheLastTutorialMoveStoresTheStepAndTheNextTurnComesASecondLater) {
    // At step 3 the board decides, so the drop at (0, 0) is accepted, yet it still counts as a
    // tutorial move.
    app.countHelp = 3;
    Block& b = Make(0, 1);
    const tess::Ref<Block> placed(&b);
    Lift(b);
    HoldOver(b, 0, 0);
    b.Up();
    EXPECT_EQ(app.countHelp, 4);
    EXPECT_EQ(manager->score, 0) << "tutorial moves score nothing";
    EXPECT_EQ(engine->prefs().GetInt(Data::KEY_HELP, 0), 4);
    // A second store reads the file afresh, which proves that the step reached the disk and not
    // just the engine's copy in memory.
    tess::PrefStore reread(engine->paths().DataDir() / "prefs.json");
    reread.Load();
    EXPECT_EQ(reread.GetInt(Data::KEY_HELP, 0), 4) << "flushed";
    Run(0.95);
    // The placed piece is still listed until the turn comes; the list holds it alone after 0.95 s
    // and three new ones after 1.05 s.
    EXPECT_EQ(manager->blocks.size(), 1u) << "the turn waits a second";
    Run(0.1);
    ASSERT_EQ(manager->blocks.size(), 3u) << "the placed piece left and a fresh tray was dealt";
    EXPECT_FALSE(placed) << "the placed piece is gone";
    for (auto& r : manager->blocks) EXPECT_TRUE(r) << "the tray holds only live pieces";

    Block& next = *manager->blocks[0].get();
    Run(0.6);  // slide in
    const int tiles = static_cast<int>(next.trans.size());
    Lift(next);
    HoldOver(next, 4, 0);
    // Stops here if the dealt piece does not fit, since it would then go home without scoring and
    // the check below would point to the wrong cause.
    ASSERT_TRUE(next.CheckAbilityInMatrixBlock(4, 0));
    next.Up();
    EXPECT_EQ(manager->score, tiles) << "after the tutorial a drop scores its tiles";
}

}  // namespace
