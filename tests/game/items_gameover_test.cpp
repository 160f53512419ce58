// The game-over board, the continuation clearing and saved items.
#include "Scripts/board/BlockTemplates.h"
#include "items_fixture.h"

namespace {

class GameOverBoardTest : public ItemsFixture {};

TEST_F(GameOverBoardTest, RowsGreyFromTheBottomAndRowSevenStartsSevenTenthsLater) {
    SetUpItems(8);
    Run(1.5);  // the board has faded in
    FillRow(0);
    FillRow(7);
    cells->GameOverEffect();
    // Two full rows of eight cells give 16 tiles.
    EXPECT_EQ(blockEnd->Count(), 16);
    Step(3);
    EXPECT_LT(At(0, 3)->sprFront->color.a, 1.0f);
    // Three frames and 0.64 s make about 0.69 s at 60 frames a second, just short of row 7's start
    // at 0.7 s; the next 0.1 s passes it.
    Run(0.64);
    EXPECT_FLOAT_EQ(At(7, 3)->sprFront->color.a, 1.0f);
    Run(0.1);
    EXPECT_LT(At(7, 3)->sprFront->color.a, 1.0f);
    Run(6.0);
    for (int j = 0; j < 8; ++j) EXPECT_FLOAT_EQ(At(7, j)->sprFront->color.a, 0.0f) << j;
    manager->DestroyGameOverTiles();
    EXPECT_EQ(blockEnd->Count(), 0);
}

TEST_F(GameOverBoardTest, TilesShowTheModesOwnSprite) {
    struct Case {
        int mode;
        const char* sprite;
    };
    for (const Case& c :
         {Case{8, "tile_end"}, Case{10, "tile_end"}, Case{9, "tile_end_time"}, Case{11, "tile_end_bomb"}}) {
        SetUpItems(c.mode);
        // One filled cell gives one tile, so the first live tile is the one to look at.
        Fill(2, 2);
        cells->GameOverEffect();
        ASSERT_EQ(blockEnd->Live().size(), 1u);
        BlockEndGame* tile = blockEnd->Live()[0];
        EXPECT_EQ(tile->spriteRenderer->sprite.name, c.sprite) << c.mode;
        // A laid tile hangs under the cell it covers, not under its pool.
        EXPECT_EQ(tile->GetNode().Parent(), &At(2, 2)->GetNode());
        // The next mode builds its scene in the same engine, so the old nodes have to go first.
        engine.World().UnloadSceneContent();
        Step();
    }
}

class SaveMeTest : public ItemsFixture {
protected:
    // A single tile waits in the tray, so the cleared square gives the game back.
    void TrayOfOneTile() {
        // The templates are set before CreateBlock, and older pieces are dropped so that only the
        // one made here counts.
        manager->objectPrefabs = BlockTemplates::All(app);
        manager->blocks.clear();
        manager->CreateBlock(0, 0, 0);
    }
};

TEST_F(SaveMeTest, SquareNeverReachesTheLastRowOrColumnOnEitherBoard) {
    for (int mode : {8, 10}) {
        SetUpItems(mode);
        Run(2.5);
        TrayOfOneTile();
        const int n = app.layout.MATRIX_N;
        for (int round = 0; round < 12; ++round) {
            // The last round left a hole, so the board is filled again; the flag is raised again
            // to show that SaveMeEat lowers it.
            FillBoard();
            app.session.isGameOver = true;
            manager->SaveMeEat();
            Run(2.0);
            // The bounds start inside out, so the first empty cell sets all four of them.
            int minI = n, minJ = n, maxI = -1, maxJ = -1, cleared = 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (!cells->IsActiveCell(i, j)) {
                        ++cleared;
                        minI = std::min(minI, i), maxI = std::max(maxI, i);
                        minJ = std::min(minJ, j), maxJ = std::max(maxJ, j);
                    }
            // A span of 4 is five rows or columns, and 5 x 5 = 25, so these three checks together
            // prove a solid square with no stray cells.
            EXPECT_EQ(cleared, 25);
            EXPECT_EQ(maxI - minI, 4);
            EXPECT_EQ(maxJ - minJ, 4);
            // On the board of eight the highest index allowed is 6, so the square can start at 0,
            // 1 or 2 in each direction.
            EXPECT_LE(maxI, n - 2) << mode;
            EXPECT_LE(maxJ, n - 2) << mode;
            EXPECT_FALSE(app.session.isGameOver);
        }
        engine.World().UnloadSceneContent();
        Step();
    }
}

TEST_F(SaveMeTest, ClearsOnlyAfterTheLastShakeAndAtOnceWhenNothingIsFilled) {
    SetUpItems(8);
    Run(2.5);
    TrayOfOneTile();
    // Both tiles lie in the square that starts at (0, 0) and covers rows and columns 0 to 4.
    Fill(1, 1);
    Fill(3, 3);
    app.session.isGameOver = true;
    cells->EatCellsSaveMe(0, 0);
    // The earliest shake ends at 0.1 + 1.5 = 1.6 s and the latest at 1.8 s, so 1.55 s is before
    // any clearing and 1.85 s is after all of it.
    Run(1.55);
    EXPECT_TRUE(cells->IsActiveCell(1, 1));  // shakes start 0.1 to 0.3 s late and last 1.5 s
    Run(0.3);
    EXPECT_FALSE(cells->IsActiveCell(1, 1));
    EXPECT_FALSE(cells->IsActiveCell(3, 3));
    // The shake turns the cell's node, which must end upright for the next tile.
    EXPECT_EQ(At(1, 1)->GetNode().localRotation, 0.0f);
    EXPECT_FALSE(app.session.isGameOver);

    app.session.isGameOver = true;
    // With no shake to wait for, the flag has to drop inside the call; no frame runs before the
    // check.
    cells->EatCellsSaveMe(2, 2);  // nothing filled there
    EXPECT_FALSE(app.session.isGameOver);
}

TEST_F(SaveMeTest, ShakesPendingWhenANewGameStartsClearNothing) {
    SetUpItems(8);
    Run(2.5);
    Fill(1, 1);
    app.session.isGameOver = true;
    cells->EatCellsSaveMe(0, 0);
    // No shake can have ended yet, so the clearing is still pending when the board is reset.
    Run(0.5);
    cells->ResetCells();
    app.session.isGameOver = false;
    // This cell is inside the old square, so a shake step that outlived the reset would clear it.
    Fill(2, 2);
    Run(2.0);
    EXPECT_TRUE(cells->IsActiveCell(2, 2));
}

class RestoreTest : public ItemsFixture {
protected:
    // Saves the board, resets it, and restores it as a saved game is loaded.
    void RoundTrip() {
        GameData data;
        data.cells = cells->GetCellsData();
        cells->ResetCells();
        for (size_t k = 0; k < data.cells.size(); ++k) {
            const GameData::CellData& c = data.cells[k];
            // The cell gets its colour and status first, then RestoreItem adds the item that entry
            // k describes.
            cells->SetActiveCell(true, c.idSprite, c.Status(), c.i, c.j);
            manager->RestoreItem(data, k, false);
        }
        saved = data.cells;
    }
    std::vector<GameData::CellData> saved;
};

TEST_F(RestoreTest, BombModeKeepsBombCountsAndRockets) {
    SetUpItems(11);
    cells->SetActiveCell(true, 2, model::CellStatus::Bomb, 1, 4);
    cells->CreateBomb(1, 4, 2);
    cells->SetActiveCell(true, 5, model::CellStatus::Rocket, 6, 6);
    cells->CreateRocket(6, 6);
    Fill(0, 0, 3);
    RoundTrip();
    // An entry holds row, column, sprite, status, bomb count and bonus seconds: {1, 4, 2, 3, 2, 0}
    // is the bomb with count 2. The order is the board's, not that of placing, as (0, 0) was
    // filled last and comes first.
    EXPECT_EQ(saved, (std::vector<GameData::CellData>{{0, 0, 3, 1, 0, 0}, {1, 4, 2, 3, 2, 0}, {6, 6, 5, 4, 0, 0}}));
    ASSERT_EQ(bombs->Live().size(), 1u);
    EXPECT_EQ(bombs->Live()[0]->Count, 2);
    ASSERT_EQ(rockets->Live().size(), 1u);
    EXPECT_TRUE(rockets->Live()[0]->CheckVisible(6, 6));
    // Saving the restored board again must give the same entries, so nothing is lost over repeated
    // saves.
    EXPECT_EQ(cells->GetCellsData(), saved);
    manager->CheckBomb();
    manager->CheckBomb();
    EXPECT_TRUE(app.session.isPauseGame);  // the restored bomb explodes on its second turn
}

TEST_F(RestoreTest, TimedModeKeepsBonusSeconds) {
    SetUpItems(9);
    Fill(2, 2, 1);
    // The bonus turns the plain cell's status from 1 to 5, which is the status saved below.
    cells->CreateAddTime(2, 2, 7);
    RoundTrip();
    EXPECT_EQ(saved, (std::vector<GameData::CellData>{{2, 2, 1, 5, 0, 7}}));
    ASSERT_EQ(addTimes->Live().size(), 1u);
    EXPECT_EQ(addTimes->Live()[0]->Count, 7);
    EXPECT_EQ(cells->GetCellsData(), saved);
}

TEST_F(RestoreTest, ItemsOfOtherModesKeepOnlyTheirCell) {
    SetUpItems(8);
    GameData data;
    // A bomb with count 4 and a bonus of 6 seconds, loaded in a mode that has neither.
    data.cells = {{1, 1, 0, 3, 4, 0}, {2, 2, 0, 5, 0, 6}};
    for (size_t k = 0; k < data.cells.size(); ++k) {
        const GameData::CellData& c = data.cells[k];
        cells->SetActiveCell(true, c.idSprite, c.Status(), c.i, c.j);
        manager->RestoreItem(data, k, false);
    }
    EXPECT_TRUE(bombs->Live().empty());
    EXPECT_TRUE(addTimes->Live().empty());
    // The cell keeps the status it was saved with even though no bomb object stands on it.
    EXPECT_EQ(At(1, 1)->Status(), model::CellStatus::Bomb);
}

}  // namespace
