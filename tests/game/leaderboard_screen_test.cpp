// The leaderboard screen and renaming, driven through DataServer with scripted replies.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/ui/UIEvents.h"

#include "GameTestFixture.h"
#include "Scripts/board/Data.h"
#include "Scripts/leaderboard/DataServer.h"
#include "Scripts/leaderboard/HiScore.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/leaderboard/LeaderBoardPanel.h"
#include "Scripts/leaderboard/PlayerName.h"
#include "Scripts/share/ShareAndLeaderboardServices.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/InputField.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UIEvents.h"

namespace {

// The .test domain is reserved and never resolves. The address is also what the scripted replies
// are registered under, so requests that begin with it get the scripted answer.
const std::string kBase = "http://scores.test/qv3/qv3inapp/public/";

// Builds a well-formed reply: score and position are the player's own, and the rows come after.
// Row i scores 9000 - i at rank i + 1, so Board(2, "p") lists p0 with 9000 at 1 and p1 with 8999
// at 2. The prefix goes in unescaped and must hold no quotes or backslashes.
std::string Board(int players, const std::string& prefix, int score = 5000, int position = 57) {
    std::string rows;
    for (int i = 0; i < players; ++i) {
        if (i) rows += ",";
        rows += "{\"player_name\":\"" + prefix + std::to_string(i) + "\",\"score\":" + std::to_string(9000 - i) +
                ",\"avt\":0,\"rank\":" + std::to_string(i + 1) + ",\"current_position\":" + std::to_string(i + 1) + "}";
    }
    return "{\"score\":" + std::to_string(score) + ",\"current_position\":" + std::to_string(position) +
           ",\"avt\":0,\"pre_player\":[" + rows + "],\"around_player\":[]}";
}

class LeaderboardScreenTest : public GameTestFixture {
protected:
    LeaderboardScreenTest() {
        savedLink_ = app.LINK_SERVER_SCORE;
        app.LINK_SERVER_SCORE = kBase;
        app.namePlayer = "Player";
        tess::Node& canvas = World().CreateNode("Canvas");
        canvas.AddComponent<tess::Canvas>();
        BuildLeaderBoardPanel(canvas, app);
        CreateShareAndLeaderboardServices(World(), app);
        board = app.leaderBoard.get();
        server = app.dataServer.get();
        Step(1);
    }
    ~LeaderboardScreenTest() override { app.LINK_SERVER_SCORE = savedLink_; }

    // The answer stays in force until the next call, so one Reply can serve both an opening and
    // the request sent by a rename. From status 400 up an error text such as "HTTP 500" goes with
    // it.
    void Reply(const std::string& body, int status = 200) {
        http->Respond(kBase, tess::HttpResponse{status, body, status >= 400 ? "HTTP " + std::to_string(status) : ""});
    }
    // The fake answers in the next frame; the request routine picks the answer up in the one after.
    void Open() {
        server->Request(DataServer::ACTION_SHOW);
        Step(2);
    }
    // The close pulse: 0.2 s up and 0.2 s back.
    void FinishPulse() { Seconds(0.45); }

    // Rows 0 to 8 list the best players and row 9 is the player's own. An index out of range
    // throws and fails the test.
    HiScore& Row(size_t i) { return *board->hiScores.at(i).get(); }
    std::string RowName(size_t i) { return Row(i).txtName->text; }
    bool Shown(const tess::Ref<tess::Node>& n) { return n && n->activeSelf(); }

    LeaderBoard* board = nullptr;
    DataServer* server = nullptr;

private:
    std::string savedLink_;
};

TEST_F(LeaderboardScreenTest, OpenedFromGameOverReturnsToGameOverWhenClosed) {
    ASSERT_NE(board, nullptr);
    ASSERT_NE(server, nullptr);
    app.idPopup = Popup::GameOver;
    Reply(Board(3, "p"));
    server->Request(DataServer::ACTION_SHOW);
    // The popup, the shadow and the loading sign change inside Request itself, before any frame
    // runs. The board's frame has to wait for the reply.
    EXPECT_EQ(app.idPopup, Popup::LeaderBoard);
    EXPECT_TRUE(board->imageShadow->enabled);
    EXPECT_TRUE(Shown(board->loadingObject));
    EXPECT_FALSE(Shown(board->Frame));
    Step(2);
    EXPECT_TRUE(Shown(board->Frame));
    EXPECT_FALSE(Shown(board->loadingObject));
    EXPECT_FALSE(Shown(board->noti));

    board->Hide();
    EXPECT_EQ(app.idPopup, Popup::LeaderBoard) << "restored when the close pulse ends";
    FinishPulse();
    EXPECT_EQ(app.idPopup, Popup::GameOver);
    EXPECT_FALSE(board->imageShadow->enabled);
    EXPECT_FALSE(Shown(board->Frame));
    // The pulse scales the frame, so it must end at exactly 1 or the next opening would start at
    // the wrong size.
    EXPECT_FLOAT_EQ(board->Frame->localScale.x, 1.0f);
}

TEST_F(LeaderboardScreenTest, RenameThenCloseRestoresTheStateBeforeTheFirstOpening) {
    app.idPopup = Popup::Setting;
    Reply(Board(3, "p"));
    Open();
    board->SetActiveRename(true);
    EXPECT_EQ(app.idPopup, Popup::Rename);
    EXPECT_TRUE(Shown(tess::Ref<tess::Node>(&board->inputField->GetNode())));
    EXPECT_FALSE(Shown(board->renameButton));
    EXPECT_EQ(board->inputField->text(), "Player");
    EXPECT_EQ(E().uiEvents().Focused(), board->inputField.get()) << "opens ready for typing";
    EXPECT_TRUE(board->inputField->IsFocused());

    board->inputField->SetText("Kestrel");
    ASSERT_TRUE(board->okRename->interactable);
    board->okRename->Click();
    EXPECT_EQ(app.namePlayer, "Kestrel");
    EXPECT_EQ(E().systemPrefs().GetString(Data::KEY_NAME_PLAYER), "Kestrel");
    EXPECT_EQ(app.idPopup, Popup::LeaderBoard);
    EXPECT_TRUE(Shown(board->renameButton));
    EXPECT_EQ(E().uiEvents().Focused(), nullptr) << "a closed field keeps no keyboard";
    // Confirming sends a second request at once, so that the server learns the new name and the
    // board is filled again with it.
    ASSERT_EQ(http->Requests().size(), 2u);
    EXPECT_NE(http->Requests()[1].find("player_name=Kestrel&"), std::string::npos);
    Step(2);
    EXPECT_EQ(Row(board->hiScores.size() - 1).txtName->text, "Kestrel");

    // By now the popup has gone from Setting to LeaderBoard, Rename and LeaderBoard again, with a
    // second request in between. The state to return to must be the one saved at the first
    // opening; saving it again at the rename would bring back the wrong popup.
    board->Hide();
    FinishPulse();
    EXPECT_EQ(app.idPopup, Popup::Setting);
}

TEST_F(LeaderboardScreenTest, TwoPlayersFillTwoRowsAndTheRestKeepTheirEarlierContent) {
    ASSERT_EQ(board->hiScores.size(), 10u);
    // Nine players fill rows 0 to 8 completely, which gives the shorter second reply something to
    // leave in place.
    Reply(Board(9, "old"));
    Open();
    Reply(Board(2, "new", 4321, 57));
    Open();
    EXPECT_EQ(RowName(0), "new0");
    EXPECT_EQ(Row(0).txtScore->text, "9000");
    EXPECT_EQ(RowName(1), "new1");
    // Rows past the end of the list are neither cleared nor hidden, so old2 to old8 are still
    // there below new0 and new1.
    for (size_t i = 2; i <= 8; ++i) {
        EXPECT_EQ(RowName(i), "old" + std::to_string(i)) << i;
        EXPECT_TRUE(Row(i).GetNode().activeSelf()) << i;
    }
    HiScore& me = Row(9);
    EXPECT_TRUE(me.GetNode().activeSelf());
    EXPECT_EQ(me.txtStt->text, "#57");
    EXPECT_EQ(me.txtScore->text, "4321");
    EXPECT_EQ(me.txtName->text, "Player") << "no stored name: the current one";
}

TEST_F(LeaderboardScreenTest, AFreshBoardShowsOnlyTheRowsItHas) {
    Reply(Board(2, "p"));
    Open();
    EXPECT_TRUE(Row(1).GetNode().activeSelf());
    // Unlike a board that was filled before, these rows never had content and stay switched off.
    for (size_t i = 2; i <= 8; ++i) EXPECT_FALSE(Row(i).GetNode().activeSelf()) << i;
}

TEST_F(LeaderboardScreenTest, ALongListShowsOnlyTheFirstRowsAndLeavesThePlayersRowAlone) {
    // The stored name takes precedence over app.namePlayer, which is still "Player" here.
    E().systemPrefs().SetString(Data::KEY_NAME_PLAYER, "Stored");
    Reply(Board(20, "p", 10, 300));
    Open();
    // Of twenty players p0 to p8 are shown. p9 must not spill into row 9, which belongs to the
    // player.
    for (size_t i = 0; i <= 8; ++i) EXPECT_EQ(RowName(i), "p" + std::to_string(i));
    EXPECT_EQ(Row(9).txtName->text, "Stored");
    EXPECT_EQ(Row(9).txtStt->text, "#300");
    EXPECT_EQ(Row(9).txtScore->text, "10");
}

TEST_F(LeaderboardScreenTest, TitleFollowsTheMode) {
    struct Case {
        int mode;
        const char* sprite;
        const char* daily = "";  // the daily challenge's day when it is the one set up
    };
    // Mode 0 stands for no mode and gets the classic title. The last case has the same mode id as
    // the first, and the day alone turns its title into the daily one.
    for (Case c : {Case{8, "mode_title_8"}, Case{10, "mode_title_10"}, Case{9, "mode_title_time"},
                   Case{11, "mode_title_bomb"}, Case{0, "mode_title_8"}, Case{8, "mode_title_daily", "2024-05-01"}}) {
        app.dailyDate = c.daily;
        app.idTypeGame = model::ModeFromId(c.mode);
        Reply(Board(1, "p"));
        Open();
        EXPECT_EQ(board->title->sprite.name, c.sprite) << c.mode;
        EXPECT_GT(board->title->GetNode().rect.sizeDelta.x, 0) << c.mode;
    }
}

TEST_F(LeaderboardScreenTest, EverySeventhOpeningAsksForAnInterstitialAndResetsTheCount) {
    Reply(Board(1, "p"));
    // Show is called directly, so one call is one opening. Calls 1 to 6 leave the count at 1 to 6,
    // the seventh sets it to 0 and the eighth starts again at 1.
    for (int i = 1; i <= 6; ++i) {
        board->Show();
        EXPECT_EQ(app.countView, i);
    }
    board->Show();
    EXPECT_EQ(app.countView, 0);
    board->Show();
    EXPECT_EQ(app.countView, 1);
}

TEST_F(LeaderboardScreenTest, FailureShowsTheNoticeAndClosingItClosesTheWholeScreen) {
    app.idPopup = Popup::GameOver;
    Reply(Board(2, "first"));
    Open();
    // Replaced before the rename is confirmed, so the board opens normally and the request sent by
    // OKRename is the one that fails.
    Reply("", 500);
    board->SetActiveRename(true);
    board->inputField->SetText("Renamed");
    board->OKRename();
    Step(2);
    EXPECT_TRUE(Shown(board->noti));
    EXPECT_FALSE(Shown(board->loadingObject));
    EXPECT_EQ(app.idPopup, Popup::LeaderBoardNotice);
    EXPECT_EQ(RowName(0), "first0") << "rows keep their content";

    // Here the earlier popup is back at once, while Hide restores it only when the pulse ends. The
    // nodes still need the pulse to finish before they are switched off.
    board->SetActiveNoti(false);
    EXPECT_EQ(app.idPopup, Popup::GameOver);
    FinishPulse();
    EXPECT_FALSE(Shown(board->noti));
    EXPECT_FALSE(Shown(board->Frame)) << "the board behind the notice closes too";
    EXPECT_FALSE(board->imageShadow->enabled);
}

TEST_F(LeaderboardScreenTest, AReplyAfterThePlayerLeftFillsTheRowsButKeepsThePanelClosed) {
    app.idPopup = Popup::GameOver;
    Reply(Board(2, "late", 800));  // no mode set up: the board is the classic one
    server->Request(DataServer::ACTION_SHOW);
    // The player leaves before the answer has come. The two frames that follow deliver it while
    // the close pulse is still running, and it must not open the panel again.
    board->Hide();
    Step(2);
    EXPECT_EQ(RowName(0), "late0");
    // The best is still taken over: nothing was stored under the key, so the server's 800 is the
    // higher one.
    EXPECT_EQ(E().prefs().GetInt("BEST0808"), 800);
    FinishPulse();
    EXPECT_FALSE(Shown(board->Frame));
    EXPECT_FALSE(Shown(board->noti));
    EXPECT_EQ(app.idPopup, Popup::GameOver);
}

TEST_F(LeaderboardScreenTest, LowerOrEqualServerBestChangesNothing) {
    // 5000 is below the local 6000 and the second value equals it, which covers both sides of a
    // strict comparison.
    for (int server_best : {5000, 6000}) {
        E().prefs().SetInt("BEST0808", 6000);
        Reply(Board(1, "p", server_best));
        Open();
        EXPECT_EQ(E().prefs().GetInt("BEST0808"), 6000);
        EXPECT_NE(http->Requests().back().find("&score=6000&"), std::string::npos);
    }
}

TEST_F(LeaderboardScreenTest, RenameRules) {
    struct Case {
        const char* name;
        bool accepted;
    };
    const std::string twentyFour(24, 'x');
    // Length is counted in UTF-16 units and must be from 3 to 24, so bytes do not matter: two
    // accented letters take four bytes but make two units. The emoji with "a" makes 2 + 1 = 3.
    // That literal is split because 'a' is a hex digit and would otherwise be read as part of the
    // \x80 escape.
    const std::vector<Case> cases = {
        {"ab", false},
        {"abc", true},
        {"\xC3\xA9\xC3\xA9", false},         // two characters, two UTF-16 units
        {"\xC3\xA9\xC3\xA9\xC3\xA9", true},  // three of them
        {"\xF0\x9F\x98\x80", false},         // one emoji is two UTF-16 units
        {"\xF0\x9F\x98\x80"
         "a",
         true},  // three units
        {"", false},
        {"ab\tc", false},
        {"abc\x7F", false},
        {"ab\xC2\x85", false},  // C1 control
        {"ab\xFF", false},      // not UTF-8
        {"A&B=C #+", true},
    };
    Reply(Board(1, "p"));
    Open();
    board->SetActiveRename(true);
    board->inputField->characterLimit = 0;  // the screen's own rule, whatever the field's layout allows
    std::vector<Case> all = cases;
    all.push_back({twentyFour.c_str(), true});
    // Case keeps a bare pointer, so this string and twentyFour must outlive the loop over all.
    const std::string twentyFive = twentyFour + "x";
    all.push_back({twentyFive.c_str(), false});
    for (const Case& c : all) {
        board->inputField->SetText(c.name);
        EXPECT_EQ(board->okRename->interactable, c.accepted) << c.name;
        // A refused name dims the button's image to mid grey and leaves it fully opaque; an
        // accepted one shows it in white.
        const tess::Color want =
            c.accepted ? tess::Color::FromBytes(255, 255, 255) : tess::Color::FromBytes(128, 128, 128);
        EXPECT_FLOAT_EQ(board->imgOkRename->color.r, want.r) << c.name;
        EXPECT_FLOAT_EQ(board->imgOkRename->color.a, 1.0f) << c.name;
        // The rule is asked directly as well, so the button and PlayerName cannot drift apart.
        EXPECT_EQ(PlayerName::IsConfirmable(c.name), c.accepted) << c.name;
    }
}

TEST_F(LeaderboardScreenTest, ARefusedNameIsNotConfirmedEvenWhenCalledDirectly) {
    Reply(Board(1, "p"));
    Open();
    board->SetActiveRename(true);
    board->inputField->SetText("ab");
    // Skips the button, which is disabled for this name, to show that OKRename checks the name
    // itself. The single request counted below is the one from Open.
    board->OKRename();
    EXPECT_EQ(app.namePlayer, "Player");
    EXPECT_FALSE(E().systemPrefs().HasKey(Data::KEY_NAME_PLAYER));
    EXPECT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(app.idPopup, Popup::Rename);
}

TEST_F(LeaderboardScreenTest, TheFieldCutsTypedNamesToTwentyFourCharacters) {
    Reply(Board(1, "p"));
    Open();
    board->SetActiveRename(true);
    // With the field's own limit left in place the text is cut from 30 to 24, the longest accepted
    // length, so the button stays usable.
    board->inputField->SetText(std::string(30, 'n'));
    EXPECT_EQ(board->inputField->text(), std::string(24, 'n'));
    EXPECT_TRUE(board->okRename->interactable);
}

TEST_F(LeaderboardScreenTest, BackToTheBoardFromTheRenameField) {
    Reply(Board(1, "p"));
    Open();
    board->SetActiveRename(true);
    // Leaves the field without confirming: the popup steps back to the board, and the field and
    // its OK button give way to the rename button.
    board->SetActiveRename(false);
    EXPECT_EQ(app.idPopup, Popup::LeaderBoard);
    EXPECT_FALSE(board->inputField->GetNode().activeSelf());
    EXPECT_FALSE(board->okRename->GetNode().activeSelf());
    EXPECT_TRUE(Shown(board->renameButton));
}

}  // namespace

namespace {

class LeaderboardKeysTest : public LeaderboardScreenTest {
protected:
    // The press is handled in the frame run here. The release is only queued and is handled with
    // the next frame, whichever call steps it.
    void Key(const std::string& k) {
        E().input.Push({tess::InputEventType::Key, {}, k});
        Step(1);
        E().input.Push({tess::InputEventType::KeyUp, {}, k});
    }
    void Type(const std::string& s) {
        E().input.Push({tess::InputEventType::Text, {}, s});
        Step(1);
    }
    // Names the node that holds the keyboard selection, which can be a button as well as the text
    // field.
    std::string Focus() {
        const tess::Selectable* s = E().uiEvents().focus().Focused();
        return s ? s->GetNode().name : "none";
    }
};

TEST_F(LeaderboardKeysTest, RenamingByKeysStartsInTheFieldAndReturnConfirms) {
    Reply(Board(1, "p"));
    Open();
    Key("tab");
    EXPECT_EQ(Focus(), "Close");
    Key("tab");
    ASSERT_EQ(Focus(), "RenameButton");
    Key("return");
    // The field gets the focus a frame after the button was pressed, so one more step is needed
    // before it is checked.
    Step(1);
    ASSERT_EQ(Focus(), "InputField") << "renaming starts in the field";
    EXPECT_TRUE(board->inputField->IsFocused());
    // The field opens with "Player" and the caret at its end: backspace leaves "Playe" and the
    // typed letter makes "Played".
    Key("backspace");
    Type("d");
    EXPECT_EQ(board->inputField->text(), "Played");
    Reply(Board(1, "p"));
    Key("return");
    EXPECT_EQ(app.namePlayer, "Played") << "the field's return is the OK button";
    EXPECT_EQ(E().systemPrefs().GetString(Data::KEY_NAME_PLAYER), "Played");
    EXPECT_EQ(app.idPopup, Popup::LeaderBoard);
    // The focus goes back to the rename button in the following frame, once that button is showing
    // again.
    Step(1);
    EXPECT_EQ(Focus(), "RenameButton") << "back where renaming began";
}

}  // namespace
