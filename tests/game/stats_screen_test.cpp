// The statistics screen and the daily card in the menu scene: the card follows the day the game takes
// as today, the screen opens on the mode last chosen and keeps the dialog that was in front for the
// back key, and a record changed between two openings is read again.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "Scenes/MenuScene.h"
#include "Scripts/board/Data.h"
#include "Scripts/screens/Menu.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/stats/DailyEntry.h"
#include "Scripts/stats/StatsBook.h"
#include "Scripts/stats/StatsScreen.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Text.h"

namespace {

using progress::PlayKind;

// Builds the real menu scene without an ad network and works the daily card and the statistics
// screen through their components. Open must come first in a test, since it finds both components
// and puts the fixture's own date in place of the book's clock. Records are then written straight
// into the preferences, and the tests look at what the card and the screen's cells show after a
// refresh or an opening. The shared app.idPopup tells which dialog is in front.
class StatsMenuTest : public GameTestFixture {
protected:
    void Open() {
        E().prefs().SetInt(Data::KEY_HELP, 4);
        E().settings().Set("adNetwork", "none");
        E().RegisterScene("Menu", [this](tess::Scene& s) { BuildMenuScene(s, app); });
        E().LoadScene("Menu");
        Step(1);
        screen = StatsScreen::In(World());
        ASSERT_NE(screen, nullptr);
        entry = World().Find("ButtonDaily")->GetComponent<DailyEntry>();
        ASSERT_NE(entry, nullptr);
        // The function reads the fixture's member at each call, so a test changes the day by
        // assigning today, without opening the scene again.
        entry->book->today = [this] { return today; };
    }
    // Goes past the book and writes the stored text itself, so the card and the screen can show
    // the new record only by reading it again.
    void Store(const progress::StatsRecord& record) {
        E().prefs().SetString(progress::kStatsKey, progress::StatsToText(record));
    }
    std::string Value(const std::string& key) {
        for (const StatsScreen::Cell& c : screen->cells)
            if (c.key == key) return c.value->text;
        // A missing cell gives a text naming its key, so the failed comparison says which one was
        // absent.
        return "(no " + key + ")";
    }

    model::DailyDate today{2024, 5, 2};
    StatsScreen* screen = nullptr;
    DailyEntry* entry = nullptr;
};

TEST_F(StatsMenuTest, TheDailyCardShowsTheDaysBestOnItsDayAndTheStreakWhileItLasts) {
    Open();
    progress::StatsRecord record;
    record.days = {model::DailyDate{2024, 5, 2}, 4321, 6, 6};
    Store(record);
    struct Case {
        model::DailyDate today;
        const char* best;
        const char* streak;
    };
    // The record's last game is on 2 May. That day shows its score; the next day has no score yet,
    // but the streak of 6 can still go on; on 4 May a day has been missed and the streak shows 0.
    const Case cases[] = {{{2024, 5, 2}, "4,321", "6"},
                          {{2024, 5, 3}, DailyEntry::NOT_PLAYED, "6"},
                          {{2024, 5, 4}, DailyEntry::NOT_PLAYED, "0"}};
    for (const Case& c : cases) {
        today = c.today;
        entry->Refresh();
        EXPECT_EQ(entry->todayValue->text, c.best) << model::ToString(c.today);
        EXPECT_EQ(entry->streakValue->text, c.streak) << model::ToString(c.today);
        EXPECT_EQ(entry->Day(), c.today);
    }
}

TEST_F(StatsMenuTest, TheScreenOpensOnTheModeLastChosenAndReadsTheRecordAgainWhenItChanged) {
    app.idTypeGame = model::Mode::Big;
    Open();
    progress::StatsRecord record;
    record.Of(PlayKind::Big).played = 2;
    Store(record);
    Find<Menu>()->StatsClick();
    EXPECT_EQ(screen->Kind(), PlayKind::Big);
    EXPECT_EQ(Value("played"), "2");
    // Looking at another mode lasts only for this opening: the next Show starts from
    // app.idTypeGame again, which is still Big.
    screen->ShowKind(PlayKind::Bomb);
    EXPECT_EQ(Value("played"), "0");

    screen->Hide();
    // Lets the closing animation finish, so the next Show is a fresh opening and not one that
    // interrupts a closing.
    Seconds(0.5);
    record.Of(PlayKind::Big).played = 3;
    Store(record);
    screen->Show();
    EXPECT_EQ(screen->Kind(), PlayKind::Big) << "each opening starts on the mode last chosen";
    EXPECT_EQ(Value("played"), "3");
}

TEST_F(StatsMenuTest, TheBackKeyClosesTheScreenBackToTheDialogInFrontBefore) {
    Open();
    Seconds(2);
    // One frame handles the key and the half second after it lets the closing animation end, so
    // the checks see the settled state.
    auto back = [this] {
        E().input.Push(tess::InputEvent{tess::InputEventType::Key, {0, 0}, "escape"});
        Step(1);
        Seconds(0.5);
    };
    Find<Menu>()->SettingClick();
    Step(1);
    // Opened from inside the settings dialog, so Setting is the panel to go back to when the
    // screen closes.
    Find<Setting>()->StatsButton();
    EXPECT_EQ(app.idPopup, Popup::Statistics);
    // Opened again while already open (a second click) keeps the panel to return to.
    screen->Show();
    EXPECT_EQ(screen->IdPopupPre(), Popup::Setting);
    back();
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FALSE(screen->frame->activeSelf());
    EXPECT_EQ(app.idPopup, Popup::Setting);
    EXPECT_TRUE(Find<Setting>()->IsShown());
    back();
    EXPECT_EQ(app.idPopup, Popup::None);
    EXPECT_FALSE(Find<Setting>()->IsShown());

    // Opened again during the closing pulse: it stays.
    Find<Menu>()->StatsClick();
    // Three frames leave the closing unfinished when Show comes. The full second afterwards
    // outlasts it, so an end of closing that was not cancelled would have hidden the frame by
    // then.
    screen->Hide();
    Step(3);
    screen->Show();
    Seconds(1);
    EXPECT_TRUE(screen->frame->activeSelf());
    EXPECT_EQ(app.idPopup, Popup::Statistics);
    // This time the screen was opened from the menu itself; the Setting of the earlier round must
    // not linger as the panel to return to.
    EXPECT_EQ(screen->IdPopupPre(), Popup::None);
}

}  // namespace
