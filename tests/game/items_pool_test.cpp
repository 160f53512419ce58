// The item pools keep what they put away and hand it out again, and what they hand out again starts
// as a new one would: no field, look, tween or delayed step left over from its last use.
#include <sstream>
#include <string>

#include "Scripts/items/RocketFly.h"
#include "Scripts/visual/ViewSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"
#include "items_fixture.h"

namespace {

// The transforms, active flags and looks of a node and its children, as text to compare.
std::string Look(const tess::Node& n) {
    // Floats are written with the stream's default six significant digits, so tiny rounding
    // differences do not count. The parent is not part of the text.
    std::ostringstream out;
    out << n.name << " p" << n.localPosition.x << "," << n.localPosition.y << "," << n.localPosition.z << " s"
        << n.localScale.x << " r" << n.localRotation << " a" << n.activeSelf();
    if (const auto* s = n.GetComponent<tess::SpriteRenderer>())
        out << " sprite " << s->sprite.name << " " << s->color.r << "," << s->color.g << "," << s->color.b << ","
            << s->color.a;
    if (const auto* t = n.GetComponent<tess::TextMesh>())
        out << " text '" << t->text << "' " << t->color.r << "," << t->color.g << "," << t->color.b << ","
            << t->color.a;
    out << "\n";
    // Children follow depth first in their own order, so a missing, extra or moved child changes
    // the text.
    for (const auto& c : n.Children()) out << Look(*c);
    return out.str();
}

// ExpectAsNew picks the overload by the item's type. State added to a pooled item is compared only
// once it is written out here as well.
std::string Fields(const Bomb& b) {
    std::ostringstream out;
    out << b.Count << " " << b.IBomb << "," << b.JBomb << " eat" << b.IsEat << " shake" << b.isShake << " local"
        << b.localPos.x << "," << b.localPos.y << "," << b.localPos.z << " alarm" << b.IsAlarmOn();
    return out.str();
}
std::string Fields(const TimeAdd& m) {
    std::ostringstream out;
    out << m.Count << " " << m.IAddTime << "," << m.JAddTime << " eat" << m.IsEat << " shake" << m.isShake;
    return out.str();
}
std::string Fields(const Rocket& r) {
    std::ostringstream out;
    out << r.IRocket << "," << r.JRocket << " shake" << r.isShake << " at" << r.launchedAt;
    return out.str();
}
std::string Fields(const RocketFly& f) {
    std::ostringstream out;
    out << f.IRocket << "," << f.JRocket << "," << f.ZRocket << " " << f.PCurrent << "/" << f.PPre << " at"
        << f.launchedAt;
    return out.str();
}
// These tiles have no fields to compare, so for them Look does all the checking.
std::string Fields(const BlockEndGame&) { return ""; }

class ItemPoolTest : public ItemsFixture {
protected:
    // A new copy of the pool's template, made beside the pool's own, to compare a reused one with.
    template <class T>
    void ExpectAsNew(T* reused, const tess::Component& pool, const tess::Prefab& prefab) {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(reused, nullptr);
        // The copy gets the same parent as the reused item, so their local transforms can be
        // compared directly.
        tess::Node& fresh = engine.World().Instantiate(prefab, &pool.GetNode());
        const T* made = fresh.GetComponent<T>();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(Look(reused->GetNode()), Look(fresh));
        EXPECT_EQ(Fields(*reused), Fields(*made));
        // Look leaves the parent out, and an item may have been moved under a cell while in use.
        EXPECT_EQ(reused->GetNode().Parent(), &pool.GetNode());
        engine.World().Destroy(&fresh);
    }
    // Clears row r through (r, c), as a placement that completes it would.
    void ClearRowAt(int r, int c) {
        // Column c stays open here, and the one-tile piece below fills it.
        FillRow(r, c);
        const std::vector<BPoint> piece{{r, c, 1}};
        cells->SetActiveCells(true, 0, piece);
        // Only lines through the piece count: the rocket test also has column 1 full, yet the
        // answer is 1. The check runs before EatCells, as in a real placement.
        ASSERT_EQ(cells->CheckFullCells(piece, 0), 1);
        cells->EatCells(piece, 0);
    }
    void PutBomb(int i, int j, int count) {
        // The cell is given its status before the item is created on it; the other two helpers
        // keep the same order.
        cells->SetActiveCell(true, 2, model::CellStatus::Bomb, i, j);
        cells->CreateBomb(i, j, count);
    }
    void PutBonus(int i, int j, int seconds) {
        cells->SetActiveCell(true, 2, model::CellStatus::TimeBonus, i, j);
        cells->CreateAddTime(i, j, seconds);
    }
    void PutRocket(int i, int j) {
        cells->SetActiveCell(true, 1, model::CellStatus::Rocket, i, j);
        cells->CreateRocket(i, j);
    }
};

TEST_F(ItemPoolTest, ADefusedBombIsKeptAndTheNextBombIsItStartingAsNew) {
    SetUpItems(11);
    PutBomb(4, 4, 2);  // counting, alarmed and shaking when it goes
    Bomb* first = bombs->Live().at(0);
    first->Shake();
    // Stops in the middle of the shake, so the bomb is put away with tweens still running.
    Run(0.3);
    ClearRowAt(4, 0);
    Run(1.0);
    EXPECT_TRUE(bombs->Live().empty());
    ASSERT_EQ(bombs->Spare().size(), 1u);
    EXPECT_FALSE(first->GetNode().activeSelf()) << "put away, not shown";
    EXPECT_EQ(CountSound(Sounds(), "boomEat"), 1);

    // Taking the bomb out must also remove it from the spare list, which is checked last.
    Bomb* again = bombs->GetObjectForType();
    EXPECT_EQ(again, first) << "the spent bomb comes back before a new one is made";
    ExpectAsNew(again, *bombs, bombs->objectPrefab);
    EXPECT_TRUE(bombs->Spare().empty());
}

TEST_F(ItemPoolTest, NothingLeftRunningOnAReusedBomb) {
    SetUpItems(11);
    PutBomb(4, 4, 2);
    bombs->Live().at(0)->Shake();
    Run(0.3);
    manager->DestroyItems();  // game over: every bomb put away mid-shake and mid-pulse
    // A bomb at 9 does not pulse by itself, so any change of look in the next two seconds would
    // come from the earlier use.
    PutBomb(1, 1, 9);
    Bomb* bomb = bombs->Live().at(0);
    const std::string placed = Look(bomb->GetNode());
    Run(2.0);
    EXPECT_EQ(Look(bomb->GetNode()), placed) << "no shake or alarm pulse carried over";
    EXPECT_EQ(bomb->txtCount->text, "9");
}

TEST_F(ItemPoolTest, ADefusingStepOfAnEndedGameLeavesTheNextGamesBombAlone) {
    SetUpItems(11);
    PutBomb(4, 7, 5);
    ClearRowAt(4, 0);  // the bomb goes seven wave steps later
    // Short enough that the wave has not reached column 7, so the step that removes the bomb is
    // still waiting.
    Run(0.2);
    cells->ResetCells();  // a new game before it has gone
    // The pool hands out spent bombs first, so this one can be the very object the old step was
    // meant for.
    PutBomb(2, 2, 8);
    ASSERT_EQ(bombs->Live().size(), 1u);
    // Reading the sounds empties the list, so the count below covers only what follows.
    Sounds();
    Run(1.0);
    ASSERT_EQ(bombs->Live().size(), 1u) << "the old step must not take the new bomb";
    EXPECT_EQ(bombs->Live()[0]->Count, 8);
    EXPECT_EQ(CountSound(Sounds(), "boomEat"), 0);
}

TEST_F(ItemPoolTest, AnExplosionPutsEveryBombAwayAndTheNextGameReusesThem) {
    SetUpItems(11);
    FillRow(0);
    PutBomb(0, 1, 1);
    // This bomb is far from going off, but the other one's explosion has to put it away too.
    PutBomb(0, 5, 6);
    ASSERT_TRUE(cells->CheckExplose());
    EXPECT_TRUE(bombs->Live().empty());
    EXPECT_EQ(bombs->Spare().size(), 2u);
    // Three bombs against two spares: the pool runs empty and has to make one.
    PutBomb(0, 2, 4);
    PutBomb(0, 3, 4);
    PutBomb(0, 4, 4);
    EXPECT_EQ(bombs->Spare().size(), 0u);
    EXPECT_EQ(ChildCount(bombs, false), 3) << "two reused, one new";
    for (Bomb* b : bombs->Live()) EXPECT_EQ(b->txtCount->GetNode().activeSelf(), true) << "count shown again";
}

TEST_F(ItemPoolTest, ACollectedTimeBonusComesBackAsNewWithFullOrReducedMotion) {
    for (view::Motion motion : {view::Motion::Full, view::Motion::Reduced}) {
        SetUpItems(9);
        // The motion setting is kept in the prefs, not in the scene, so it is put back by hand at
        // the end of each pass.
        view::SetMotion(engine->prefs(), motion);
        timer->SetActive(true, 60);
        PutBonus(3, 3, 7);
        TimeAdd* first = addTimes->Live().at(0);
        first->Shake();
        // The row is cleared well before the clock's first tick at 2 s, so the bonus cannot run
        // out first.
        Run(0.2);
        ClearRowAt(3, 0);
        Run(3.0);  // flies to the timer, is credited and put away
        ASSERT_TRUE(addTimes->Live().empty());
        ASSERT_EQ(addTimes->Spare().size(), 1u);
        TimeAdd* again = addTimes->GetObjectForType();
        EXPECT_EQ(again, first);
        ExpectAsNew(again, *addTimes, addTimes->objectPrefab);
        view::SetMotion(engine->prefs(), view::Motion::Full);
        engine.World().UnloadSceneContent();
        Step();
    }
}

TEST_F(ItemPoolTest, ARelaunchedRocketAndItsReusedFlightsClearTheWholeRowAndColumnAgain) {
    SetUpItems(8);
    Run(2.5);
    // With an empty tray the check after the last landing can end the game, so the flag is lowered
    // here and again after each round.
    manager->blocks.clear();
    app.session.isGameOver = false;
    for (int round = 0; round < 2; ++round) {
        PutRocket(3, 1);
        // Fills column 1 except row 3, where the rocket stands, so the flights have a whole column
        // to clear.
        FillCol(1, 3);
        ClearRowAt(3, 0);
        Run(2.0);
        ASSERT_EQ(rockets->FlightsInAir(), 0) << round;
        for (int i = 0; i < 8; ++i) EXPECT_FALSE(cells->IsActiveCell(i, 1)) << "round " << round << " row " << i;
        app.session.isGameOver = false;
    }
    EXPECT_EQ(rockets->SpareRockets().size(), 1u) << "one rocket, used twice";
    EXPECT_EQ(rockets->SpareFlights().size(), 4u) << "four flights, used twice";
    // One rocket and four flights, put away but still under the pool's node; more would mean the
    // second round had made new ones.
    EXPECT_EQ(ChildCount(rockets, false), 5);

    Rocket* rocket = rockets->GetRocket();
    ExpectAsNew(rocket, *rockets, rockets->objectPrefab);
    // Flights are taken and not given back, so each pass gets another of the four and all are
    // compared.
    for (int k = 0; k < 4; ++k) {
        RocketFly* fly = rockets->GetRocketFly();
        ExpectAsNew(fly, *rockets, rockets->rocketFlyPrefabs);
    }
}

TEST_F(ItemPoolTest, TheGameOverTilesOfTheNextEndAreTheLastEndsBackInTheirTemplatesLook) {
    // This mode lays its own sprite, so the last comparison shows whether the reused tile is back
    // to the template's.
    SetUpItems(11);
    Fill(2, 2);
    Fill(5, 6);
    cells->GameOverEffect();
    ASSERT_EQ(blockEnd->Count(), 2);
    // The pointer is kept across the clean-up to recognise the same tile when it is handed out
    // again.
    const BlockEndGame* laid = blockEnd->Live()[0];
    EXPECT_EQ(laid->spriteRenderer->sprite.name, "tile_end_bomb");
    manager->DestroyGameOverTiles();
    EXPECT_EQ(blockEnd->Count(), 0);
    ASSERT_EQ(blockEnd->Spare().size(), 2u);
    EXPECT_EQ(blockEnd->Spare()[0]->GetNode().Parent(), &blockEnd->GetNode()) << "back from its cell";
    BlockEndGame* again = blockEnd->GetObjectForType();
    EXPECT_EQ(again, laid);
    ExpectAsNew(again, *blockEnd, blockEnd->objectPrefab);
}

}  // namespace
