#include "Scripts/board/CellShadow.h"
#include "Scripts/board/CrackController.h"
#include "board_fixture.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

class PreviewTest : public BoardFixture {
protected:
    void SetUp() override { SetUpBoard(8); }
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
        EXPECT_NEAR(s->GetNode().localScale.x, 0.7f * 0.796f, 1e-6);
        EXPECT_EQ(s->spr->color, tess::Color::FromBytes(255, 255, 255, Cells::GHOST_ALPHA));
        const tess::Vec3 cell = cells->At(bar3[k].x, bar3[k].y)->GetNode().Position();
        EXPECT_NEAR(s->GetNode().Position().x, cell.x, 1e-5);
        EXPECT_NEAR(s->GetNode().Position().z, cell.z - 0.1f, 1e-5);
    }
}

TEST_F(PreviewTest, GhostTilesCycleThroughTheFreeList) {
    cells->SetSuggests(0.7f, bar3, 0);
    std::vector<const void*> first;
    for (auto& r : Pool().pooledObjectsSuggest) first.push_back(r.Key());
    Pool().ResetSuggest();
    EXPECT_TRUE(Pool().pooledObjectsSuggest.empty());
    ASSERT_EQ(Pool().pooledObjects.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(Pool().pooledObjects[k].Key(), first[k]) << "returned to the back in order";
    EXPECT_FALSE(Pool().pooledObjects[0]->GetNode().activeSelf());
    cells->SetSuggests(0.7f, {BPoint(0, 0, 1)}, 0);
    ASSERT_EQ(Pool().pooledObjectsSuggest.size(), 1u);
    EXPECT_EQ(Pool().pooledObjectsSuggest[0].Key(), first[0]) << "taken from the front";
    EXPECT_TRUE(Pool().pooledObjectsSuggest[0]->GetNode().activeSelf());
}

TEST_F(PreviewTest, NoGhostTilesWhilePausedAndOnlyTheOverlayTypeIsServed) {
    app.session.isPauseGame = true;
    cells->SetSuggests(0.7f, bar3, 0);
    EXPECT_TRUE(Pool().pooledObjectsSuggest.empty());
    EXPECT_EQ(ChildCount(&Pool(), false), 0);
    EXPECT_EQ(Pool().GetObjectForType("Suggest", PoolSource::FreeOrNew, PoolPlace::UnderPool, ShadowRole::Suggestion),
              nullptr);
    EXPECT_EQ(Pool().GetObjectForType("CellShadow", PoolSource::FreeOnly, PoolPlace::UnderPool, ShadowRole::Wave),
              nullptr)
        << "only a free one, with none free";
}

TEST_F(PreviewTest, DelayedReleaseDestroysAndIsNeverReused) {
    CellShadow* s =
        Pool().GetObjectForType("CellShadow", PoolSource::FreeOrNew, PoolPlace::UnderPool, ShadowRole::Wave);
    s->SetTransform(1, cells->CellPosition(0, 0), -3);
    Run(0.28);
    EXPECT_EQ(ChildCount(&Pool(), false), 1);
    Run(0.04);
    EXPECT_EQ(ChildCount(&Pool(), false), 0);
    EXPECT_TRUE(Pool().pooledObjects.empty());
}

TEST_F(PreviewTest, RowAndColumnTogetherShowTwoNCracksTwoOnTheCrossing) {
    FillRow(4, 3);
    FillCol(3, 4);
    const std::vector<BPoint> dot{BPoint(4, 3, 1)};
    cells->CheckAbilitySpriteCells(dot, 2);
    ASSERT_EQ(Cracks().currentObjects.size(), 16u);
    int onCrossing = 0;
    const tess::Vec3 crossing = cells->CellPosition(4, 3);
    for (auto& r : Cracks().currentObjects) {
        const tess::Vec3 p = r->GetNode().Position();
        EXPECT_EQ(r->CurrentAnimation(), "pink");
        EXPECT_NEAR(p.z, crossing.z - 0.2f, 1e-5);
        if (std::abs(p.x - crossing.x) < 1e-4f && std::abs(p.y - crossing.y) < 1e-4f) ++onCrossing;
    }
    EXPECT_EQ(onCrossing, 2);
    EXPECT_TRUE(cells->At(4, 3)->IsAbilityFull());

    cells->ResetAbilitySpriteCells(dot);
    EXPECT_FALSE(cells->At(4, 3)->IsAbilityFull());
    EXPECT_TRUE(Cracks().currentObjects.empty());
    EXPECT_EQ(Cracks().pooledObjects.size(), 16u);
    EXPECT_TRUE(cells->At(4, 0)->IsAbilityFull()) << "occupied cells stay full";
}

TEST_F(PreviewTest, RowFullOnlyThroughThePieceIsPreviewed) {
    const std::vector<BPoint> row{BPoint(0, 0, 1), BPoint(0, 1, 1), BPoint(0, 2, 1), BPoint(0, 3, 1),
                                  BPoint(0, 4, 1), BPoint(0, 5, 1), BPoint(0, 6, 1), BPoint(0, 7, 1)};
    cells->CheckAbilitySpriteCells(row, 0);
    EXPECT_EQ(Cracks().currentObjects.size(), 8u);
}

TEST_F(PreviewTest, IncompleteLinesShowNoCracks) {
    FillRow(4, 0);
    cells->CheckAbilitySpriteCells(bar3, 1);
    EXPECT_TRUE(Cracks().currentObjects.empty());
}

TEST_F(PreviewTest, ResetSpriteOnAnEmptyCellLeavesCracksAlone) {
    FillRow(4, 3);
    cells->CheckAbilitySpriteCells({BPoint(4, 3, 1)}, 0);
    cells->At(0, 0)->ResetSprite(0, 0);
    EXPECT_EQ(Cracks().currentObjects.size(), 8u);
    cells->At(4, 0)->ResetSprite(4, 0);
    EXPECT_TRUE(Cracks().currentObjects.empty());
}

TEST_F(PreviewTest, UniqueMarkerPlacedPerCellAndRemovedAtOnce) {
    cells->SetUnique(bar3);
    ASSERT_EQ(cells->listUnique.size(), 3u);
    const tess::Vec3 c = cells->CellPosition(4, 4);
    const tess::Vec3 m = cells->listUnique[2]->Position();
    EXPECT_NEAR(m.x, c.x, 1e-5);
    EXPECT_NEAR(m.z, c.z - 0.05f, 1e-5);
    EXPECT_EQ(cells->listUnique[2]->name, "Suggest");
    tess::Ref<tess::Node> marker = cells->listUnique[0];
    cells->ResetUnique();
    EXPECT_TRUE(cells->listUnique.empty());
    Step();
    EXPECT_FALSE(marker);
}

}  // namespace
