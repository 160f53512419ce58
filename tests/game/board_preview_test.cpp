/*
 * Checks what the board shows while a piece hovers: ghost tiles, cracks along lines it would
 * complete, and unique markers. Ghost tiles and cracks come from pools that hide released objects
 * and hand them out again, so many tests compare the shown list with the spare list. The last
 * suite runs preview, reset and drop on the same board and demands that the cracked cells equal
 * the cells marked for clearing.
 */
#include <algorithm>
#include <set>
#include <string>

#include "Scripts/board/CellShadow.h"
#include "Scripts/board/CrackController.h"
#include "board_fixture.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

class PreviewTest : public BoardFixture {
protected:
    void SetUp() override { SetUpBoard(8); }
    // Looks the pool up anew on each call and dereferences it unchecked, so SetUpBoard must have
    // run first. That matters in PreviewAgrees, whose SetUp builds nothing.
    PoolsCellShadow& Pool() { return *Find<PoolsCellShadow>(); }
    PoolCrack& Cracks() { return *Find<PoolCrack>(); }
    const std::vector<BPoint> bar3{BPoint(4, 2, 1), BPoint(4, 3, 1), BPoint(4, 4, 1)};
};

class PreviewTest10 : public PreviewTest {
protected:
    void SetUp() override { SetUpBoard(10); }
};

TEST_F(PreviewTest10, GhostTilesOnePerTileAtTheirScaleAndGhostAlpha) {
    cells->SetSuggests(0.7f, bar3, 3);
    ASSERT_EQ(Pool().pooledObjectsSuggest.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        CellShadow* s = Pool().pooledObjectsSuggest[k].get();
        ASSERT_NE(s, nullptr);
        // The tile's scale is the factor passed in times the cell scale of mode 10, so 0.7 * 0.796
        // = 0.5572.
        EXPECT_NEAR(s->GetNode().localScale.x, 0.7f * 0.796f, 1e-6);
        EXPECT_EQ(s->spr->color, tess::Color::FromBytes(255, 255, 255, Cells::GHOST_ALPHA));
        const tess::Vec3 cell = cells->At(bar3[k].x, bar3[k].y)->GetNode().Position();
        EXPECT_NEAR(s->GetNode().Position().x, cell.x, 1e-5);
        // Each overlay has its own depth offset from the cell: 0.05 for unique markers, 0.1 for
        // ghost tiles and 0.2 for cracks. Changing one may make it share a depth with another.
        EXPECT_NEAR(s->GetNode().Position().z, cell.z - 0.1f, 1e-5);
    }
}

TEST_F(PreviewTest, GhostTilesCycleThroughTheFreeList) {
    cells->SetSuggests(0.7f, bar3, 0);
    std::vector<const void*> first;
    // The identities are saved before ResetSuggest empties the list, so the spare list can be
    // compared with them afterwards.
    for (auto& r : Pool().pooledObjectsSuggest) first.push_back(r.Key());
    Pool().ResetSuggest();
    EXPECT_TRUE(Pool().pooledObjectsSuggest.empty());
    ASSERT_EQ(Pool().Spare().size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(Pool().Spare()[k], first[k]) << "returned to the back in order";
    EXPECT_FALSE(Pool().Spare()[0]->GetNode().activeSelf());
    // One tile is requested while three are spare, so the key shows which end of the list is
    // served.
    cells->SetSuggests(0.7f, {BPoint(0, 0, 1)}, 0);
    ASSERT_EQ(Pool().pooledObjectsSuggest.size(), 1u);
    EXPECT_EQ(Pool().pooledObjectsSuggest[0].Key(), first[0]) << "taken from the front";
    EXPECT_TRUE(Pool().pooledObjectsSuggest[0]->GetNode().activeSelf());
}

TEST_F(PreviewTest, NoGhostTilesWhilePausedAndOnlyTheOverlayTypeIsServed) {
    app.session.isPauseGame = true;
    cells->SetSuggests(0.7f, bar3, 0);
    EXPECT_TRUE(Pool().pooledObjectsSuggest.empty());
    // Inactive children are counted as well, so this proves that no tile was even created during
    // the pause.
    EXPECT_EQ(ChildCount(&Pool(), false), 0);
    // An unknown type name yields null even though creating a new object is allowed. The call
    // after it uses the right name but forbids creation, and the pool is still empty.
    EXPECT_EQ(Pool().GetObjectForType("Suggest", PoolSource::FreeOrNew, PoolPlace::UnderPool, ShadowRole::Suggestion),
              nullptr);
    EXPECT_EQ(Pool().GetObjectForType("CellShadow", PoolSource::FreeOnly, PoolPlace::UnderPool, ShadowRole::Wave),
              nullptr)
        << "only a free one, with none free";
}

TEST_F(PreviewTest, ACoverTileGoesBackAfterItsWaveStepsAndIsReused) {
    CellShadow* s =
        Pool().GetObjectForType("CellShadow", PoolSource::FreeOrNew, PoolPlace::UnderPool, ShadowRole::Wave);
    s->SetSprite(4, tess::Color::White());
    s->SetTransform(1, cells->CellPosition(0, 0), -3);
    // 0.28 s is 17 frames and 0.04 s is 2 more, so the tile is checked at about 0.283 s and 0.317
    // s, on either side of its release at 0.3 s.
    Run(0.28);
    EXPECT_EQ(ChildCount(&Pool(), true), 1);
    Run(0.04);
    EXPECT_EQ(ChildCount(&Pool(), true), 0) << "hidden after three wave steps";
    ASSERT_EQ(Pool().Spare().size(), 1u);
    EXPECT_EQ(Pool().Spare()[0], s);
    EXPECT_EQ(Pool().GetObjectForType("CellShadow", PoolSource::FreeOnly, PoolPlace::UnderPool, ShadowRole::Wave), s);
    EXPECT_EQ(s->spr->sprite.name, "") << "back in the template's look";
    // Counting inactive children too shows that the pool still owns one tile: the second request
    // reused it and made no other.
    EXPECT_EQ(ChildCount(&Pool(), false), 1);
}

TEST_F(PreviewTest, RowAndColumnTogetherShowTwoNCracksTwoOnTheCrossing) {
    // The two fills leave (4, 3) as the one gap in both lines, so a single tile completes row and
    // column.
    FillRow(4, 3);
    FillCol(3, 4);
    const std::vector<BPoint> dot{BPoint(4, 3, 1)};
    cells->CheckAbilitySpriteCells(dot, 2);
    // Each line brings its own 8 cracks and the crossing is not merged, which is why it carries
    // two.
    ASSERT_EQ(Cracks().Shown().size(), 16u);
    int onCrossing = 0;
    const tess::Vec3 crossing = cells->CellPosition(4, 3);
    for (const CrackController* r : Cracks().Shown()) {
        const tess::Vec3 p = r->GetNode().Position();
        EXPECT_EQ(r->CurrentAnimation(), "pink");
        EXPECT_NEAR(p.z, crossing.z - 0.2f, 1e-5);
        if (std::abs(p.x - crossing.x) < 1e-4f && std::abs(p.y - crossing.y) < 1e-4f) ++onCrossing;
    }
    EXPECT_EQ(onCrossing, 2);
    // The cell is still empty here; the preview marked it as full for as long as the piece hovers,
    // and the reset must undo that.
    EXPECT_TRUE(cells->At(4, 3)->IsAbilityFull());

    cells->ResetAbilitySpriteCells(dot);
    EXPECT_FALSE(cells->At(4, 3)->IsAbilityFull());
    EXPECT_TRUE(Cracks().Shown().empty());
    EXPECT_EQ(Cracks().Spare().size(), 16u);
    EXPECT_TRUE(cells->At(4, 0)->IsAbilityFull()) << "occupied cells stay full";
}

TEST_F(PreviewTest, RowFullOnlyThroughThePieceIsPreviewed) {
    const std::vector<BPoint> row{BPoint(0, 0, 1), BPoint(0, 1, 1), BPoint(0, 2, 1), BPoint(0, 3, 1),
                                  BPoint(0, 4, 1), BPoint(0, 5, 1), BPoint(0, 6, 1), BPoint(0, 7, 1)};
    cells->CheckAbilitySpriteCells(row, 0);
    EXPECT_EQ(Cracks().Shown().size(), 8u);
}

TEST_F(PreviewTest, IncompleteLinesShowNoCracks) {
    // The gap stays at (4, 0), while the bar covers columns 2 to 4, which are filled already. The
    // row therefore remains incomplete.
    FillRow(4, 0);
    cells->CheckAbilitySpriteCells(bar3, 1);
    EXPECT_TRUE(Cracks().Shown().empty());
}

TEST_F(PreviewTest, ResetSpriteOnAnEmptyCellLeavesCracksAlone) {
    FillRow(4, 3);
    cells->CheckAbilitySpriteCells({BPoint(4, 3, 1)}, 0);
    cells->At(0, 0)->ResetSprite(0, 0);
    EXPECT_EQ(Cracks().Shown().size(), 8u);
    // One reset on an occupied cell of the previewed row releases all 8 cracks, not just the one
    // on that cell.
    cells->At(4, 0)->ResetSprite(4, 0);
    EXPECT_TRUE(Cracks().Shown().empty());
}

TEST_F(PreviewTest, UniqueMarkerPlacedPerCellAndRemovedAtOnce) {
    cells->SetUnique(bar3);
    ASSERT_EQ(cells->listUnique.size(), 3u);
    const tess::Vec3 c = cells->CellPosition(4, 4);
    const tess::Vec3 m = cells->listUnique[2]->Position();
    EXPECT_NEAR(m.x, c.x, 1e-5);
    EXPECT_NEAR(m.z, c.z - 0.05f, 1e-5);
    EXPECT_EQ(cells->listUnique[2]->name, "Suggest");
    // The list is emptied at once, so this separate reference is needed to see the node itself go.
    // It reads as null after the next frame.
    tess::Ref<tess::Node> marker = cells->listUnique[0];
    cells->ResetUnique();
    EXPECT_TRUE(cells->listUnique.empty());
    Step();
    EXPECT_FALSE(marker);
}

// The preview and the drop ask the same rules: the cells that show cracks while the piece hovers are
// the cells its drop clears.
struct AgreeCase {
    const char* what;
    // Cells per side. 10 selects mode 10, and other values fall back to mode 8.
    int side;
    std::vector<BPoint> filled;  // besides the piece
    std::vector<BPoint> piece;
    // Rows and columns together, as CheckFullCells returns them.
    int lines;
};

// A negative row or column marks the direction the line runs in. Line(8, 2, -1, {5, 6}) gives row
// 2 with columns 0 to 4 and 7; skip lists positions along the line.
std::vector<BPoint> Line(int side, int row, int col, std::initializer_list<int> skip) {
    std::vector<BPoint> out;
    for (int k = 0; k < side; ++k) {
        if (std::find(skip.begin(), skip.end(), k) != skip.end()) continue;
        out.emplace_back(row < 0 ? k : row, col < 0 ? k : col, 1);
    }
    return out;
}
std::vector<BPoint> Join(std::vector<BPoint> a, const std::vector<BPoint>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PreviewAgrees : public PreviewTest, public ::testing::WithParamInterface<AgreeCase> {
protected:
    // Left empty on purpose for the parameter: the board size is known only from the case, so the
    // test body builds the board.
    void SetUp() override {}
    using Spots = std::set<std::pair<int, int>>;
    // Turns crack positions back into cells by comparing them with cell centres in x and y; depth
    // is ignored because cracks are offset in it. The set merges the two cracks on a crossing, as
    // needed to compare with cells that are marked once.
    Spots Cracked() {
        Spots out;
        for (const CrackController* c : Cracks().Shown())
            for (int i = 0; i < cells->Size(); ++i)
                for (int j = 0; j < cells->Size(); ++j) {
                    const tess::Vec3 p = cells->CellPosition(i, j), q = c->GetNode().Position();
                    if (std::abs(p.x - q.x) < 1e-4f && std::abs(p.y - q.y) < 1e-4f) out.insert({i, j});
                }
        return out;
    }
    // Reads the marks left by CheckFullCells. EatCells is not called before it, so the board still
    // holds the completed lines.
    Spots Cleared() {
        Spots out;
        for (int i = 0; i < cells->Size(); ++i)
            for (int j = 0; j < cells->Size(); ++j)
                if (cells->At(i, j)->IsAbilityEat) out.insert({i, j});
        return out;
    }
};

TEST_P(PreviewAgrees, CracksWhereTheDropClears) {
    const AgreeCase& c = GetParam();
    SetUpBoard(c.side == 10 ? 10 : 8);
    for (const BPoint& p : c.filled) Fill(p.x, p.y);
    // The preview must run before the piece is written to the board, and it is reset before the
    // drop so that no preview state carries over into the second half.
    cells->CheckAbilitySpriteCells(c.piece, 3);
    const Spots previewed = Cracked();
    cells->ResetAbilitySpriteCells(c.piece);
    EXPECT_TRUE(Cracks().Shown().empty());
    cells->SetActiveCells(true, 3, c.piece);
    EXPECT_EQ(cells->CheckFullCells(c.piece, 3), c.lines) << c.what;
    EXPECT_EQ(previewed, Cleared()) << c.what;
}

// Cases are named by index, because the descriptions contain spaces and colons, which GoogleTest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Board, PreviewAgrees,
    ::testing::Values(
        AgreeCase{"a row", 8, Line(8, 2, -1, {5, 6}), {{2, 5, 1}, {2, 6, 1}}, 1},
        AgreeCase{"a column", 8, Line(8, -1, 0, {0, 1, 2}), {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}, 1},
        AgreeCase{"a row and a column", 8, Join(Line(8, 4, -1, {3}), Line(8, -1, 3, {4})), {{4, 3, 1}}, 2},
        AgreeCase{"none: a gap left", 8, Line(8, 6, -1, {0, 7}), {{6, 0, 1}}, 0},
        AgreeCase{"none: an empty board", 8, {}, {{0, 0, 1}, {0, 1, 1}}, 0},
        AgreeCase{"two rows on the big board",
                  10,
                  Join(Line(10, 8, -1, {9}), Line(10, 9, -1, {9})),
                  {{8, 9, 1}, {9, 9, 1}},
                  2},
        AgreeCase{"a row and a column on the big board",
                  10,
                  Join(Line(10, 0, -1, {9}), Line(10, -1, 9, {0})),
                  {{0, 9, 1}},
                  2}),
    [](const ::testing::TestParamInfo<AgreeCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
