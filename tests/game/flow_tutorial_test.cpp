// The four tutorial moves on the shipped help boards, the guide hand, and the help-board file.
#include <filesystem>
#include <fstream>

#include "Scripts/screens/Setting.h"
#include "engine/io/Resources.h"
#include "flow_fixture.h"

namespace {

struct TutorialMove {
    int row, col;  // the anchor the move needs
    int filled;    // filled cells once the move's lines are cleared and the next board is laid on top
};

TEST_F(FlowFixture, HelpBoardsEachHoldOnePieceInTheMiddleSlot) {
    Build(8, 0);
    for (int k = 0; k < 4; ++k) {
        auto text = E().resources().LoadText("Help/help_start_" + std::to_string(k));
        ASSERT_TRUE(text) << k;
        std::string why;
        auto board = GameData::FromJson(*text, 8, BlockTemplates::COUNT, &why);
        ASSERT_TRUE(board) << k << ": " << why;
        ASSERT_EQ(board->blocks.size(), 1u) << k;
        EXPECT_EQ(board->blocks[0].idPosInBot, 1) << k;
    }
}

TEST_F(FlowFixture, FourTutorialMovesEndWithTheStepStoredAndAClearBoard) {
    Prefs().SetInt("BEST0808", 500);
    Build(8, 0);
    LoadGame();
    const TutorialMove steps[4] = {{5, 3, 9}, {6, 5, 15}, {5, 4, 12}, {0, 3, 0}};  // the last clears the board
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(app.countHelp, k);
        const auto tray = Tray();
        ASSERT_EQ(tray.size(), 1u) << "step " << k;
        EXPECT_TRUE(hand->activeSelf()) << "step " << k;
        if (k < 3) {
            EXPECT_FALSE(cells->listUnique.empty()) << "step " << k << " shows its single placement";
        } else {
            EXPECT_EQ(manager->score, 74 + 74 + 220) << "the help boards' points, none for the moves";
        }
        DragTo(*tray[0], steps[k].row, steps[k].col);
        EXPECT_EQ(app.countHelp, k + 1);
        Seconds(1.8);  // the next board arrives 1 s later, the clearing wave has ended
        EXPECT_EQ(Filled(), steps[k].filled) << "after step " << k;
    }
    EXPECT_EQ(Prefs().GetInt(Data::KEY_HELP, 0), 4);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(Tray().size(), 3u) << "a normal tray follows";
    // The lesson's points stay in the lesson: the first real game starts at 0 under the stored best.
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(manager->bestScore, 500);
    EXPECT_FALSE(manager->isHighScore);
}

// A game saved before the tutorial was done comes back once the lessons end: its jewels and the empty
// wells are drawn, as in a game resumed straight away, not left clear by the board's reset.
TEST_F(FlowFixture, ASavedGameWaitingForTheTutorialIsShownWhenItComesBack) {
    GameData saved;
    saved.score = 60;
    saved.cells = {{0, 0, 2, 1, 0, 0}, {3, 4, 5, 1, 0, 0}, {7, 7, 1, 1, 0, 0}};
    saved.blocks = {{6, 0, 1}, {3, 2, 4}};
    Prefs().SetString("MapData0808", saved.ToJson());
    Build(8, 0);
    LoadGame();
    const TutorialMove steps[4] = {{5, 3, 0}, {6, 5, 0}, {5, 4, 0}, {0, 3, 0}};
    for (const TutorialMove& m : steps) {
        const auto tray = Tray();
        ASSERT_EQ(tray.size(), 1u);
        DragTo(*tray[0], m.row, m.col);
        Seconds(1.8);
    }
    Seconds(3);
    ASSERT_EQ(manager->score, 60) << "the saved game is back";
    ASSERT_EQ(Filled(), 3);
    for (int i = 0; i < cells->Size(); ++i)
        for (int j = 0; j < cells->Size(); ++j)
            EXPECT_FLOAT_EQ(cells->At(i, j)->sprFront->color.a, 1.0f)
                << "cell " << i << "," << j << (cells->IsActiveCell(i, j) ? " (jewel)" : " (well)");
}

// Restart from the pause panel during the lesson starts the lesson again from its first step, at any
// moment (a move's next board still on its way included); the waiting saved game and the best stay,
// and finishing the lesson then resumes that game.
TEST_F(FlowFixture, RestartDuringTheTutorialStartsTheLessonAgain) {
    struct Case {
        const char* name;
        int moves;      // lesson moves made before the restart
        double settle;  // seconds after the last of them
    };
    const Case cases[] = {{"at a step", 1, 1.8}, {"right after a move", 2, 0.2}, {"right after the last move", 4, 0.2}};
    const TutorialMove steps[4] = {{5, 3, 9}, {6, 5, 15}, {5, 4, 12}, {0, 3, 0}};
    auto text = E().resources().LoadText("Help/help_start_0");
    ASSERT_TRUE(text);
    const auto first = GameData::FromJson(*text, 8, BlockTemplates::COUNT);
    ASSERT_TRUE(first);
    GameData waiting;
    waiting.score = 120;
    waiting.cells = {{7, 7, 2, 1, 0, 0}};
    waiting.blocks = {{0, 0, 1}, {3, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().SetInt("BEST0808", 500);
        Prefs().SetString("MapData0808", waiting.ToJson());
        Prefs().DeleteKey(Data::KEY_HELP);
        Build(8, 0);
        LoadGame();
        for (int k = 0; k < c.moves; ++k) {
            ASSERT_EQ(Tray().size(), 1u) << "move " << k;
            DragTo(*Tray()[0], steps[k].row, steps[k].col);
            Seconds(k + 1 < c.moves ? 1.8 : c.settle);
        }
        ui->SettingClick();
        Step(1);
        ASSERT_TRUE(Find<Setting>());
        Find<Setting>()->ReSetButton();
        Seconds(3.5);  // the old board's clearing wave, then the new board's cell by cell

        EXPECT_EQ(app.countHelp, 0);
        const auto tray = Tray();
        ASSERT_EQ(tray.size(), 1u) << "the lesson's one piece, not a normal tray";
        EXPECT_EQ(tray[0]->idPosInBot, first->blocks[0].idPosInBot);
        EXPECT_EQ(Filled(), static_cast<int>(first->cells.size())) << "the first step's board alone";
        EXPECT_EQ(manager->score, first->score);
        EXPECT_TRUE(hand->activeSelf());
        EXPECT_EQ(cells->listUnique.size(), 2u) << "the first step's single placement, and only it";
        int unseen = 0;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) unseen += cells->At(i, j)->sprFront->color.a < 1.0f ? 1 : 0;
        EXPECT_EQ(unseen, 0) << "every cell is drawn again";
        EXPECT_EQ(Prefs().GetString("MapData0808", ""), waiting.ToJson()) << "the waiting game is kept";
        EXPECT_EQ(Prefs().GetInt("BEST0808", 0), 500);
        EXPECT_EQ(manager->bestScore, 500);

        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(Tray().size(), 1u) << "replayed move " << k;
            DragTo(*Tray()[0], steps[k].row, steps[k].col);
            Seconds(1.8);
        }
        EXPECT_EQ(manager->score, 120) << "the lesson ends into the waiting game";
        EXPECT_EQ(Filled(), 1);
        EXPECT_EQ(Tray().size(), 2u);
    }
}

TEST_F(FlowFixture, TutorialDropOffItsAnchorReturnsThePieceAndRestartsTheHand) {
    Build(8, 0);
    LoadGame();
    const auto tray = Tray();
    ASSERT_EQ(tray.size(), 1u);
    DragTo(*tray[0], 2, 2);
    Seconds(0.3);
    EXPECT_EQ(app.countHelp, 0);
    EXPECT_EQ(Tray().size(), 1u);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(manager->mySequence.IsActive());
}

TEST_F(FlowFixture, GuideHandLoopsFromItsStartPosition) {
    Build(8, 0);
    LoadGame();
    manager->SetGuideHand(true);
    EXPECT_FLOAT_EQ(hand->Position().y, -4.49f);
    Seconds(0.5 + 0.3 + 1.0);
    EXPECT_NEAR(hand->Position().y, 0.61f, 1e-4);
    EXPECT_NEAR(hand->localScale.x, 1.0f, 1e-4);
    Seconds(0.5 + 0.3);
    EXPECT_NEAR(hand->localScale.x, 1.2f, 1e-4);
    Seconds(0.7 + 1.0 / 60);  // one whole loop of 3.3 s, and the next has begun
    EXPECT_NEAR(hand->Position().y, -4.49f, 0.01f);
    manager->SetGuideHand(false);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(manager->mySequence.IsActive());
}

TEST_F(FlowFixture, MissingHelpBoardSkipsTheTutorialWithoutStoringIt) {
    Prefs().SetInt("BEST0808", 64);
    Build(8, -1);  // a step without a shipped board stands for a broken install
    LoadGame();
    EXPECT_EQ(app.countHelp, 4);
    EXPECT_EQ(Prefs().GetInt(Data::KEY_HELP, 0), 0);
    EXPECT_EQ(Tray().size(), 3u);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(manager->bestScore, 64) << "a later game over must not lower the stored best";
}

TEST_F(FlowFixture, HelpBoardFileIsWrittenOnlyUnderAPlainName) {
    Build(8);
    LoadGame();
    Fill(1, 1, 3);
    manager->SaveFile("help_start_3");
    std::ifstream in(TempDir() / "data" / "help_start_3.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto board = GameData::FromJson(text, 8, 14);
    ASSERT_TRUE(board) << text;
    EXPECT_EQ(board->cells.size(), 1u);
    EXPECT_EQ(board->blocks.size(), 3u);

    for (const char* bad : {"../escape", "sub/dir", "a\\b", ""}) {
        manager->SaveFile(bad);
        EXPECT_FALSE(std::filesystem::exists(TempDir() / (std::string(bad) + ".json"))) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(TempDir() / "escape.json"));
}

}  // namespace
