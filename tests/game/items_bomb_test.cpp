// Bombs: appearance after six placements without a clear, the countdown, defusing and the explosion.
#include <algorithm>

#include "engine/scene/SpriteRenderer.h"
#include "items_fixture.h"

namespace {

class BombTest : public ItemsFixture {
protected:
    void SetUp() override { SetUpItems(11); }
    // A bomb with `count` moves on a filled cell.
    Bomb* PutBomb(int i, int j, int count) {
        // The cell gets its bomb status before the bomb is created on it. The new bomb is taken
        // from the end of the live list, and the pointer is good only until that bomb is removed.
        cells->SetActiveCell(true, 2, model::CellStatus::Bomb, i, j);
        cells->CreateBomb(i, j, count);
        return bombs->Live().back();
    }
};

TEST_F(BombTest, SixthNonClearingPlacementBringsABombShowingNine) {
    // A bomb needs a filled cell without an item to sit on; this row offers them. Each turn then
    // calls CreateBomb before CheckBomb, so the nine is what shows after the sixth turn's check.
    FillRow(0);
    for (int turn = 1; turn <= 5; ++turn) {
        manager->CreateBomb();
        manager->CheckBomb();
        EXPECT_TRUE(bombs->Live().empty()) << "turn " << turn;
    }
    manager->CreateBomb();
    manager->CheckBomb();
    ASSERT_EQ(bombs->Live().size(), 1u);
    Bomb* bomb = bombs->Live()[0];
    EXPECT_EQ(bomb->Count, 9);
    EXPECT_EQ(bomb->txtCount->text, "9");
    EXPECT_EQ(manager->countStep, 0);
    // The cell is not fixed by the test, so its position is read from the bomb.
    const Cell* c = At(bomb->IBomb, bomb->JBomb);
    EXPECT_EQ(c->Status(), model::CellStatus::Bomb);
    EXPECT_FLOAT_EQ(c->sprFront->color.a, 200.0f / 255.0f);
    EXPECT_EQ(CountSound(Sounds(), "boomActive"), 1);
}

TEST_F(BombTest, AtThreeMovesOrFewerTheFacePulsesRedAndTheShakeLeavesItAlone) {
    Bomb* bomb = PutBomb(2, 2, 5);
    FillRow(0);
    // The start count of 5 falls by one with each CheckBomb, which puts the alarm's edge between
    // the first turn and the second.
    const struct {
        int count;
        bool alarm;
    } turns[] = {{4, false}, {3, true}, {2, true}};
    for (const auto& t : turns) {
        manager->CheckBomb();
        ASSERT_EQ(bomb->Count, t.count);
        EXPECT_EQ(bomb->IsAlarmOn(), t.alarm) << t.count;
    }
    tess::Node* alarm = bomb->alarm.get();
    ASSERT_NE(alarm, nullptr);
    auto* red = alarm->GetComponent<tess::SpriteRenderer>();
    std::vector<float> seen;
    // Six samples 0.2 s apart cover 1.2 s. They must reach both below 0.5 and above 0.6, which a
    // constant alpha cannot do.
    for (int k = 0; k < 6; ++k) {
        Run(0.2);
        seen.push_back(red->color.a);
    }
    EXPECT_LT(*std::min_element(seen.begin(), seen.end()), 0.5f);
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 0.6f) << "it pulses";
    bomb->Shake();
    bomb->Idle();  // stops the bomb's own tweens
    const float before = red->color.a;
    Run(0.2);
    EXPECT_NE(red->color.a, before) << "the pulse goes on after the shake";
    bomb->SetCount(7);  // a restored count above the alarm
    EXPECT_FALSE(bomb->IsAlarmOn());
}

TEST_F(BombTest, NoFreeCellGivesNoBombAndTheCounterKeepsRising) {
    // Every filled cell already carries an item.
    cells->SetActiveCell(true, 0, model::CellStatus::Rocket, 2, 2);
    for (int turn = 0; turn < 8; ++turn) manager->CreateBomb();
    EXPECT_TRUE(bombs->Live().empty());
    // The count passes six and goes on to 8, because a turn that finds no cell does not set it
    // back to 0.
    EXPECT_EQ(manager->countStep, 8);
}

TEST_F(BombTest, BombAtOneMoveExplodesAndEndsTheGameOneSecondLater) {
    PutBomb(4, 4, 1);
    manager->CheckBomb();
    EXPECT_EQ(CountSound(Sounds(), "boomBreak"), 1);
    EXPECT_TRUE(app.session.isPauseGame);
    EXPECT_TRUE(bombs->Live().empty());
    // Game over is due after 60 frames. It is checked at frame 59 and frame 61, one frame to each
    // side of the exact second.
    Step(59);
    EXPECT_FALSE(app.session.isGameOver);
    Step(2);
    EXPECT_TRUE(app.session.isGameOver);
}

TEST_F(BombTest, ClearedBombIsDefusedAndNeverExplodes) {
    // Fills row 4 except column 7, the gap that the one-tile piece below closes.
    FillRow(4, 7);
    Bomb* bomb = PutBomb(4, 2, 1);
    const std::vector<BPoint> piece{{4, 7, 1}};
    cells->SetActiveCells(true, 0, piece);
    ASSERT_EQ(cells->CheckFullCells(piece, 0), 1);
    cells->EatCells(piece, 0);
    EXPECT_TRUE(bomb->IsEat);
    // The bomb is marked as eaten at once but stays in the live list until its burst, so the
    // countdown has to pass over it: its count stays at 1 instead of reaching 0.
    manager->CheckBomb();
    EXPECT_EQ(bomb->Count, 1);
    EXPECT_FALSE(app.session.isPauseGame);
    // Removed together with its cell's burst, five wave steps away.
    Step(29);
    EXPECT_EQ(bombs->Live().size(), 1u);
    Step(2);
    EXPECT_TRUE(bombs->Live().empty());
    EXPECT_EQ(CountSound(Sounds(), "boomEat"), 1);
    // Longer than the one second between an explosion and the game over, so a late one would show.
    Run(1.5);
    EXPECT_FALSE(app.session.isGameOver);
}

TEST_F(BombTest, TwoBombsAtZeroInOneTurnOnlyTheFirstIsCounted) {
    Bomb* first = PutBomb(1, 1, 1);
    Bomb* second = PutBomb(2, 2, 1);
    // The first explosion ends the pass, so the second bomb keeps its 1 and a single break sound
    // is played.
    manager->CheckBomb();
    EXPECT_EQ(first->Count, 0);
    EXPECT_EQ(second->Count, 1);
    EXPECT_EQ(CountSound(Sounds(), "boomBreak"), 1);
}

TEST_F(BombTest, RestoredBombWithThreeMovesExplodesOnTheThirdTurn) {
    PutBomb(5, 5, 3);
    manager->CheckBomb();
    manager->CheckBomb();
    EXPECT_FALSE(app.session.isPauseGame);
    manager->CheckBomb();
    EXPECT_TRUE(app.session.isPauseGame);
}

TEST_F(BombTest, ExplosionPendingWhenTheBoardIsResetDoesNotEndTheNewGame) {
    PutBomb(4, 4, 1);
    manager->CheckBomb();
    // Cleared by hand as a new game would, while the explosion's delayed game over is still
    // waiting. ResetCells has to cancel it; the 1.5 s run goes past the moment it was due.
    app.session.isPauseGame = false;
    cells->ResetCells();
    Run(1.5);
    EXPECT_FALSE(app.session.isGameOver);
}

TEST_F(BombTest, PreviewShakesTheBombAndWithdrawingReturnsIt) {
    FillRow(3, 0);
    Bomb* bomb = PutBomb(3, 5, 4);
    const tess::Vec3 rest = bomb->GetNode().localPosition;
    // Row 3 lacks column 0 alone, so this tile would complete the line that holds the bomb, and
    // that makes the preview shake it.
    const std::vector<BPoint> piece{{3, 0, 1}};
    cells->CheckAbilitySpriteCells(piece, 1);
    EXPECT_TRUE(bomb->isShake);
    Run(0.3);
    EXPECT_NE(bomb->GetNode().localPosition.y, rest.y);
    cells->ResetAbilitySpriteCells(piece);
    EXPECT_FALSE(bomb->isShake);
    // Compared exactly and without running a frame: withdrawing puts the bomb back at once, so
    // repeated previews cannot shift it.
    EXPECT_EQ(bomb->GetNode().localPosition.y, rest.y);
}

}  // namespace
