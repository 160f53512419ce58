// The timed mode: the countdown's ticks and warnings, the time-out, time bonuses and their credit.
#include "items_fixture.h"

namespace {

class TimeTest : public ItemsFixture {
protected:
    // Set up as the classic board (same geometry) so the controller's own delayed load never starts
    // the clock in the middle of a test; the timed rules apply from then on.
    void SetUp() override {
        SetUpItems(8);
        Run(2.5);
        app.idTypeGame = model::Mode::Timed;
        app.session.isPauseGame = false;
        Sounds();
    }
    TimeAdd* PutBonus(int i, int j, int seconds) {
        Fill(i, j, 3);
        cells->CreateAddTime(i, j, seconds);
        return addTimes->Live().back();
    }
};

TEST_F(TimeTest, FirstTickTwoSecondsAfterTheStartThenEverySecond) {
    timer->SetActive(true, 120);
    EXPECT_TRUE(timer->IsTicking());
    EXPECT_TRUE(timer->frame->activeSelf());
    EXPECT_EQ(timer->txtTime->text, "120");
    EXPECT_FLOAT_EQ(timer->sprRender->size.x, 2.52f);
    Step(119);
    EXPECT_EQ(timer->countTimeLeft, 120);
    Step(1);
    EXPECT_EQ(timer->countTimeLeft, 119);
    Step(60);
    EXPECT_EQ(timer->countTimeLeft, 118);
    EXPECT_EQ(timer->txtTime->text, "118");
    EXPECT_FLOAT_EQ(timer->sprRender->size.x, 2.52f * 118 / 120);
}

TEST_F(TimeTest, WarningsAtTenSixAndTwoReliveAboveTen) {
    timer->SetActive(true, 12);
    Sounds();
    // The display warns with the sounds: amber from the first warning, red from the second.
    using W = TimeCount::Warning;
    struct Tick {
        int left;
        const char* sound;
        W warning;
    };
    const Tick ticks[] = {{11, "ReliveCountdown", W::Calm},
                          {10, "Countdown", W::Amber},
                          {9, nullptr, W::Amber},
                          {8, nullptr, W::Amber},
                          {7, nullptr, W::Amber},
                          {6, "Countdown", W::Red},
                          {5, nullptr, W::Red},
                          {4, nullptr, W::Red},
                          {3, nullptr, W::Red},
                          {2, "Countdown", W::Red},
                          {1, nullptr, W::Red},
                          {0, nullptr, W::Red}};
    EXPECT_EQ(timer->warning(), W::Calm);
    Step(120);
    for (const Tick& t : ticks) {
        EXPECT_EQ(timer->countTimeLeft, t.left);
        EXPECT_EQ(timer->warning(), t.warning) << t.left;
        EXPECT_EQ(timer->sprRender->sprite.name, timer->barSprites[static_cast<size_t>(t.warning)].name) << t.left;
        const std::vector<std::string> played = Sounds();
        if (t.sound) {
            EXPECT_EQ(played, std::vector<std::string>{t.sound}) << t.left;
        } else {
            EXPECT_TRUE(played.empty()) << t.left;
        }
        Step(60);
    }
}

TEST_F(TimeTest, TickAfterZeroEndsTheGameOneSecondLater) {
    timer->SetActive(true, 1);
    Step(120);
    EXPECT_EQ(timer->countTimeLeft, 0);
    EXPECT_FALSE(app.session.isPauseGame);
    Step(60);
    EXPECT_TRUE(app.session.isPauseGame);
    EXPECT_FALSE(timer->IsTicking());
    Step(59);
    EXPECT_FALSE(app.session.isGameOver);
    Step(2);
    EXPECT_TRUE(app.session.isGameOver);
}

// One second per second of play: every hold stops the clock, the last release lets it run on from the
// second it interrupted, and no order of holds and releases makes a second tick.
TEST_F(TimeTest, HoldsKeepTheInterruptedSecondAndNeverDoubleTheTick) {
    timer->SetActive(true, 50);
    Step(150);  // the first tick at 2 s, then half of the next second
    EXPECT_EQ(timer->countTimeLeft, 49);
    timer->Hold(ClockHold::Tip, true);
    Run(5);
    timer->Hold(ClockHold::PausePanel, true);
    timer->Hold(ClockHold::PausePanel, false);  // the tip still holds it
    timer->Hold(ClockHold::Offer, false);       // never held: changes nothing
    Run(3);
    EXPECT_EQ(timer->countTimeLeft, 49);
    EXPECT_FALSE(timer->IsTicking());
    timer->Hold(ClockHold::Tip, false);
    timer->Hold(ClockHold::Tip, false);
    Step(29);
    EXPECT_EQ(timer->countTimeLeft, 49);
    Step(1);
    EXPECT_EQ(timer->countTimeLeft, 48) << "the interrupted second ends half a second after the release";
    Run(10);
    EXPECT_EQ(timer->countTimeLeft, 38);
}

// (The full-screen ad's hold follows the ad layer every frame; the scenarios show it.)
TEST_F(TimeTest, EachHolderAloneStopsTheClock) {
    for (ClockHold reason :
         {ClockHold::PausePanel, ClockHold::Tip, ClockHold::Offer, ClockHold::GameEnded, ClockHold::Background}) {
        timer->SetActive(true, 30);
        Step(120);
        ASSERT_EQ(timer->countTimeLeft, 29);
        timer->Hold(reason, true);
        Run(4);
        EXPECT_EQ(timer->countTimeLeft, 29) << static_cast<unsigned>(reason);
        timer->Hold(reason, false);
        Run(1);
        EXPECT_EQ(timer->countTimeLeft, 28) << static_cast<unsigned>(reason);
    }
}

TEST_F(TimeTest, ANewGamesClockIsNoLongerHeldByTheLastGamesEnd) {
    timer->SetActive(true, 30);
    timer->Hold(ClockHold::GameEnded, true);
    timer->Hold(ClockHold::Background, true);
    timer->SetActive(true, 120);
    Run(3);
    EXPECT_EQ(timer->countTimeLeft, 120) << "still away";
    timer->Hold(ClockHold::Background, false);
    Run(2);
    EXPECT_EQ(timer->countTimeLeft, 119);
}

TEST_F(TimeTest, CreditIsCappedAndDroppedOnceTheGameIsOver) {
    struct Case {
        float left;
        int add;
        bool over;
        float expect;
    };
    for (const Case& c : {Case{100, 7, false, 107}, Case{115, 10, false, 120}, Case{50, 9, true, 50}}) {
        timer->SetActive(true, c.left);
        app.session.isGameOver = c.over;
        timer->AddTime(c.add);
        Step(29);
        EXPECT_EQ(timer->countTimeLeft, c.left);
        Step(2);
        EXPECT_EQ(timer->countTimeLeft, c.expect) << c.left << " + " << c.add;
        EXPECT_EQ(timer->PendingLabels(), 0);
        app.session.isGameOver = false;
    }
}

TEST_F(TimeTest, CollectedBonusFliesToTheTimerAndCreditsTheCountItShowedWhenCleared) {
    timer->SetActive(true, 100);
    FillRow(2, 0);
    TimeAdd* bonus = PutBonus(2, 3, 7);
    Step(120 + 60);  // two ticks
    EXPECT_EQ(bonus->Count, 5);
    const std::vector<BPoint> piece{{2, 0, 1}};
    cells->SetActiveCells(true, 0, piece);
    ASSERT_EQ(cells->CheckFullCells(piece, 0), 1);
    cells->EatCells(piece, 0);
    EXPECT_TRUE(bonus->IsEat);
    // Wave step 3, rise 0.5 s, wait 0.2 s, then 0.1 s per unit to the timer, the label 0.5 s.
    Run(3.0);
    EXPECT_TRUE(addTimes->Live().empty());
    EXPECT_EQ(CountSound(Sounds(), "appear"), 1);
    EXPECT_EQ(timer->countTimeLeft, 98 - 1 + 5 - 2);  // counting on meanwhile, the bonus frozen at 5
}

TEST_F(TimeTest, ExpiredBonusLeavesAPlainCellOfTheSameColour) {
    PutBonus(4, 4, 1);
    timer->SetActive(true, 100);
    Step(120);
    EXPECT_TRUE(addTimes->Live().empty());
    EXPECT_EQ(At(4, 4)->Status(), model::CellStatus::Jewel);
    EXPECT_EQ(At(4, 4)->IdSprite, 3);
    EXPECT_FLOAT_EQ(At(4, 4)->sprFront->color.a, 1.0f);
    EXPECT_EQ(CountSound(Sounds(), "appear"), 1);
}

TEST_F(TimeTest, BonusClearedByARocketVanishesWithoutCredit) {
    timer->SetActive(true, 100);
    PutBonus(5, 5, 8);
    cells->EatCells(5, 5);
    EXPECT_TRUE(addTimes->Live().empty());
    EXPECT_EQ(CountSound(Sounds(), "appear"), 1);
    Run(1.9);
    EXPECT_EQ(timer->countTimeLeft, 100);
}

TEST_F(TimeTest, FlightsAndLabelsPendingWhenANewGameStartsCreditNothing) {
    timer->SetActive(true, 100);
    FillRow(2, 0);
    PutBonus(2, 3, 9);
    const std::vector<BPoint> piece{{2, 0, 1}};
    cells->SetActiveCells(true, 0, piece);
    cells->CheckFullCells(piece, 0);
    cells->EatCells(piece, 0);
    Run(0.5);
    cells->ResetCells();  // the bonus is still on its way
    timer->AddTime(6);    // and a label is rising
    timer->SetActive(true, 120);
    Run(1.9);
    EXPECT_EQ(timer->countTimeLeft, 120);
}

}  // namespace
