// The end caption, the game-over sequence on the manual clock, the new game, the restart and resume.
#include "Scripts/board/BlockTemplates.h"
#include "Scripts/flow/EndReason.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/Setting.h"
#include "engine/scene/ui/Text.h"
#include "flow_fixture.h"

namespace {

// Plays games to their end or restarts them, and checks flags, stored scores, captions and
// positions at chosen moments. Build sets up a mode and LoadGame starts play, so preferences a
// game should find are written before Build. An end runs in two steps: SetTxtEnd records the
// reason and shows the caption, then GameOverFunction slides the board away and opens the dialog
// that reads that reason. Time passes only through Step and Seconds, at 60 frames a second, so
// many checks sit just before and just after a deadline.
TEST_F(FlowFixture, GameOverSequenceReachesTheDialogThreeSecondsAfterItStarts) {
    Build(8);
    LoadGame();
    manager->SetScore(50);
    Sounds();
    manager->GameOverFunction();
    EXPECT_TRUE(app.session.isGameOver);
    EXPECT_TRUE(app.session.isPauseGame);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"over", "Up"}));
    EXPECT_EQ(Prefs().GetInt(app.KEY_BEST_SCORE, 0), 50);

    // 2.5 s of hold and 0.5 s of slide: the dialog step comes on the 180th frame.
    Step(179);
    EXPECT_NE(app.idPopup, Popup::GameOver) << "not before 3 s";
    EXPECT_EQ(Tray().size(), 3u);
    Step(1);
    EXPECT_EQ(app.idPopup, Popup::GameOver);
    ASSERT_TRUE(Find<GameOver>());
    EXPECT_TRUE(Find<GameOver>()->IsShown());
    EXPECT_TRUE(Tray().empty());
    EXPECT_FLOAT_EQ(board->Position().y, 12.0f);
    EXPECT_FLOAT_EQ(bot->Position().y, -8.0f);
}

TEST_F(FlowFixture, GameOverWithoutATrayRootOpensNoDialog) {
    Build(8);
    LoadGame();
    // With no tray root the board still slides off, but the step that opens the dialog is not
    // reached.
    manager->bot = {};
    manager->GameOverFunction();
    Seconds(4);
    EXPECT_NE(app.idPopup, Popup::GameOver);
    EXPECT_FLOAT_EQ(board->Position().y, 12.0f);
}

// With isNoMove false the mode picks the caption: 9 gives index 1, 11 gives index 2, 8 and 10 give
// 0. With isNoMove true, modes 9 and 11 fall back to index 0 and NoFit.
struct CaptionCase {
    int mode;
    bool isNoMove;
    size_t caption;
    EndReason reason;
    const char* line;
};

class FlowCaption : public FlowFixture, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(FlowCaption, CaptionNamesWhyTheGameEnded) {
    Build(GetParam().mode);
    LoadGame();
    manager->SetTxtEnd(true, GetParam().isNoMove);
    ASSERT_TRUE(end->activeSelf());
    const auto* sprite = end->GetComponent<tess::SpriteRenderer>();
    EXPECT_EQ(sprite->sprite.name, Find<MyResources>()->endsName[GetParam().caption].name);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(end->localScale.x, 1.0f) << "the pulse waits 0.5 s";
    // Together 0.7 s after the caption appears, near the peak of the pulse; the tolerance allows
    // for a frame that lands beside it. At 0.95 s the scale is back to 1.
    Seconds(0.2);
    EXPECT_NEAR(end->localScale.x, 2.0f, 0.05f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(end->localScale.x, 1.0f);

    manager->SetTxtEnd(false, false);
    Seconds(0.45);
    EXPECT_FALSE(end->activeSelf());
}

TEST_P(FlowCaption, TheGameOverDialogSaysWhyInOneLine) {
    Build(GetParam().mode);
    LoadGame();
    EXPECT_EQ(manager->endReason, EndReason::None) << "while the game runs";
    const Block* first = Tray().at(0);
    // Counted now because the tray is already empty when the dialog opens.
    const size_t tiles = BlockTemplates::Shape(first->id).size();
    manager->SetTxtEnd(true, GetParam().isNoMove);
    EXPECT_EQ(manager->endReason, GetParam().reason);
    // The opposite flag asks for another reason in modes 9 and 11: there TimeUp or Bomb would turn
    // into NoFit, or the reverse, if a later call could overwrite the first.
    manager->SetTxtEnd(true, !GetParam().isNoMove);
    EXPECT_EQ(manager->endReason, GetParam().reason) << "the first end wins";
    manager->GameOverFunction();
    Seconds(3.1);
    ASSERT_TRUE(Find<GameOver>() && Find<GameOver>()->IsShown());
    EXPECT_EQ(Find<GameOver>()->txtReason->text, GetParam().line);
    tess::Node* piece = Find<GameOver>()->reasonPiece.get();
    ASSERT_NE(piece, nullptr);
    // Only NoFit is about a piece, so the drawing stays hidden for a timeout or a bomb.
    const bool drawn = GetParam().reason == EndReason::NoFit;
    EXPECT_EQ(piece->activeSelf(), drawn);
    if (drawn) {
        EXPECT_EQ(piece->Children().size(), tiles) << "the first tray piece, tile by tile";
    }

    Find<GameOver>()->ReSetButton();
    EXPECT_EQ(manager->endReason, EndReason::None) << "a new game runs";
}

INSTANTIATE_TEST_SUITE_P(Modes, FlowCaption,
                         ::testing::Values(CaptionCase{8, false, 0, EndReason::NoFit, "No room left for"},
                                           CaptionCase{10, false, 0, EndReason::NoFit, "No room left for"},
                                           CaptionCase{9, false, 1, EndReason::TimeUp, "Time ran out"},
                                           CaptionCase{11, false, 2, EndReason::Bomb, "A bomb went off"},
                                           CaptionCase{9, true, 0, EndReason::NoFit, "No room left for"},
                                           CaptionCase{11, true, 0, EndReason::NoFit, "No room left for"}));

TEST_F(FlowFixture, NewGameAfterGameOverStartsCleanWithTheStoredBest) {
    // Lower than the 35 scored below, so the end of the game has to replace it.
    Prefs().SetInt("BEST0808", 20);
    Build(8);
    LoadGame();
    SetTray({13});
    // One free cell cannot take the tray's piece, so the check below finds no move.
    FillAllBut({{0, 0}});
    manager->SetScore(35);
    manager->CheckAbilityContinue();  // nothing fits: the game ends
    Seconds(3.2);
    ASSERT_EQ(app.idPopup, Popup::GameOver);
    EXPECT_EQ(Prefs().GetInt("BEST0808", 0), 35);

    manager->RePlayButton();
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(manager->bestScore, 35);
    EXPECT_FALSE(manager->isHighScore);
    EXPECT_FALSE(app.session.isGameOver);
    EXPECT_FALSE(app.session.isPauseGame);
    EXPECT_EQ(app.idPopup, Popup::None);
    EXPECT_TRUE(Tray().empty());
    // 1.45 s and then 0.1 s more bracket the 1.5 s delay of the deal.
    Seconds(1.45);
    EXPECT_TRUE(Tray().empty()) << "the tray comes 1.5 s later";
    Seconds(0.1);
    EXPECT_EQ(Tray().size(), 3u);
    Seconds(1);
    // Both roots are back from where the end sequence left them, at 12 and -8.
    EXPECT_FLOAT_EQ(board->Position().y, 1.1f);
    EXPECT_FLOAT_EQ(bot->Position().y, -4.04f);
}

TEST_F(FlowFixture, RestartOnAFilledBoardWaitsForTheClearingThenDealsAgain) {
    Prefs().SetInt("BEST0808", 10);
    Build(8);
    LoadGame();
    // A single filled cell is enough to make the restart wait for a clearing.
    Fill(3, 3);
    // 80 beats the stored 10, yet the best reads 10 after the restart: a game given up this way
    // does not raise it.
    manager->SetScore(80);
    manager->isSaveMe = true;
    app.idPopup = Popup::Setting;
    app.session.isPauseGame = true;
    manager->ResetButton();
    // A new game: its own continuation, no new best yet, the stored best.
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(manager->bestScore, 10);
    EXPECT_FALSE(manager->isSaveMe);
    EXPECT_FALSE(manager->isHighScore);
    // The pieces are dealt at once here, while RePlayButton leaves the tray empty for 1.5 s.
    EXPECT_EQ(Tray().size(), 3u);
    EXPECT_FALSE(app.session.isPauseGame);
    EXPECT_EQ(app.idPopup, Popup::None);
    EXPECT_TRUE(app.session.isPlayEffect) << "the new game begins after the 1 s wait";
    Seconds(0.95);
    EXPECT_TRUE(app.session.isPlayEffect);
    Seconds(0.1);
    EXPECT_FALSE(app.session.isPlayEffect);
    EXPECT_EQ(Filled(), 0);
    Seconds(0.7 + 0.55);  // the board's fade-in wave, then the tray's slide
    for (Block* b : Tray()) EXPECT_FLOAT_EQ(b->GetNode().localPosition.x, app.layout.POS_BLOCK_BOT[b->idPosInBot]);
}

// With no cell to clear there is no wait, so isPlayEffect is already false when ResetButton
// returns.
TEST_F(FlowFixture, RestartOnAnEmptyBoardBeginsAtOnce) {
    Build(8);
    LoadGame();
    app.idPopup = Popup::Setting;
    manager->ResetButton();
    EXPECT_EQ(app.idPopup, Popup::None);
    EXPECT_FALSE(app.session.isPlayEffect);
}

TEST_F(FlowFixture, ResumeClearsThePauseFlags) {
    Build(8);
    LoadGame();
    app.idPopup = Popup::Setting;
    app.session.isPauseGame = true;
    // Set by hand, so the test shows that resuming clears this flag too and not just the pause.
    app.session.isPlayEffect = true;
    manager->ResumeButton();
    EXPECT_EQ(app.idPopup, Popup::None);
    EXPECT_FALSE(app.session.isPauseGame);
    EXPECT_FALSE(app.session.isPlayEffect);
}

}  // namespace

namespace {

// The pause panel opened during the opening effect keeps the game paused: the saved game loads only
// once the player resumes, and the panel's back key and pause flags are not taken from it meanwhile.
TEST_F(FlowFixture, ThePausePanelOpenedDuringTheOpeningHoldsTheLoad) {
    GameData saved;
    saved.score = 42;
    saved.cells = {{2, 2, 1, 1, 0, 0}};
    saved.blocks = {{0, 0, 0}};
    // Stored before Build so that the opening finds a game to load.
    Prefs().SetString("MapData0808", saved.ToJson());
    Build(8);
    // Half a second in, while the opening effect still runs and the saved game is not loaded yet.
    Step(30);
    ui->SettingClick();
    ASSERT_EQ(app.idPopup, Popup::Setting);
    Seconds(3);  // past the load time
    EXPECT_EQ(app.idPopup, Popup::Setting);
    EXPECT_TRUE(app.session.isPauseGame);
    EXPECT_EQ(manager->score, 0) << "not loaded under the panel";
    // Resumes through the panel, as the player would; the held load then follows within the next
    // half second.
    Find<Setting>()->ResumeButton();
    Seconds(0.5);
    EXPECT_EQ(manager->score, 42);
    EXPECT_EQ(app.idPopup, Popup::None);
    EXPECT_FALSE(app.session.isPauseGame);
}

}  // namespace
