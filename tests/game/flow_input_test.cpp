// The touch loop: settings button feedback, pause, and the greedy player's choice.
#include "app/runner/AutoPlayer.h"
#include "engine/scene/Physics2D.h"
#include "flow_fixture.h"

namespace {

// Sends touches and keys through the runner and the engine's input queue, then reads what they
// changed: the pause flag, the open popup, the sounds played and the piece the manager holds. The
// game tests call Build and then LoadGame before touching anything, since the tray is there only
// once the opening has run. The move choice is checked apart from the game, on boards drawn as
// text and handed straight to AutoPlayer::Choose. The last test joins the two and lets the greedy
// player run a whole game.
class FlowInput : public FlowFixture {
protected:
    tess::Node& SettingsButton() {
        tess::Node* b = World().Find("ButtonSetting");
        EXPECT_TRUE(b);
        return *b;
    }
};

TEST_F(FlowInput, SettingsButtonPlaysItsPressAndOpensSettingsOnlyWhenAtRest) {
    Build(8);
    LoadGame();
    tess::Node& button = SettingsButton();
    const tess::Vec3 at = button.Position();
    // Reading the sounds also empties the list, so the check below hears this press alone.
    Sounds();
    runner->TouchDown({at.x, at.y});
    runner->TouchUp();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"btn"});
    EXPECT_EQ(app.idPopup, Popup::Setting);
    EXPECT_TRUE(app.session.isPauseGame);
    EXPECT_GT(button.localScale.y, 1.0f);

    // Mid-animation presses do nothing; so do presses while paused. The panel is put away so the
    // presses reach the button, not the panel's own rows in front of it.
    app.session.isPauseGame = false;
    app.session.isPlayEffect = false;
    app.idPopup = Popup::None;
    if (tess::Node* panel = World().Find("Setting")) panel->SetActive(false);
    runner->TouchDown({at.x, at.y});
    runner->TouchUp();
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(app.idPopup, Popup::None);
    // Half a second lets the press animation end, so the next press can be refused only because of
    // the pause flag.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(button.localScale.y, 1.0f);
    app.session.isPauseGame = true;
    runner->TouchDown({at.x, at.y});
    runner->TouchUp();
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(FlowInput, TouchOnAPieceHoldsItUntilTheFingerLifts) {
    Build(8);
    LoadGame();
    SetTray({0});
    Block* piece = Tray()[0];
    const tess::Vec3 p = piece->GetNode().Position();
    runner->TouchDown({p.x, p.y});
    EXPECT_TRUE(manager->isBlockTouched);
    EXPECT_EQ(manager->blockTouched.get(), piece);
    runner->TouchUp();
    EXPECT_FALSE(manager->isBlockTouched);
    EXPECT_EQ(manager->blockTouched.get(), nullptr);
    EXPECT_EQ(Tray().size(), 1u) << "a release at once is a failed drop";
}

TEST_F(FlowInput, TouchWhilePausedPicksNothingUp) {
    Build(8);
    LoadGame();
    SetTray({0});
    // Set directly, so no settings panel opens that could take the touch in place of the piece.
    app.session.isPauseGame = true;
    const tess::Vec3 p = Tray()[0]->GetNode().Position();
    runner->TouchDown({p.x, p.y});
    EXPECT_FALSE(manager->isBlockTouched);
    runner->TouchUp();
}

TEST_F(FlowInput, DeveloperKeysNeedTheirSetting) {
    Build(8);
    LoadGame();
    // The finger stays down through both key presses, so the setting is the only difference
    // between them.
    runner->TouchDown({0, 0});
    E().input.Push({tess::InputEventType::Key, {}, "t"});
    Step(1);
    EXPECT_FALSE(std::filesystem::exists(TempDir() / "data" / "help_start_3.json"));
    E().settings().Set("developerKeys", true);
    E().input.Push({tess::InputEventType::Key, {}, "t"});
    Step(1);
    EXPECT_TRUE(std::filesystem::exists(TempDir() / "data" / "help_start_3.json"));
    runner->TouchUp();
}

AutoPlayer::Grid Grid(const std::vector<std::string>& rows) {
    // Rows as drawn, top row first; '#' filled.
    const size_t n = rows.size();
    AutoPlayer::Grid g(n, std::vector<bool>(n, false));
    // Row 0 of the board is the bottom one, so the drawing is flipped: with n = 4 the last string
    // lands in g[0] and the first in g[3]. The drawing must be square.
    for (size_t r = 0; r < n; ++r)
        for (size_t c = 0; c < n; ++c) g[n - 1 - r][c] = rows[r][c] == '#';
    return g;
}

// Allows every anchor, which leaves the filled cells as the only limit on where the piece goes.
AutoPlayer::Piece Anywhere(std::vector<BPoint> shape, size_t n) {
    return {std::move(shape), AutoPlayer::Grid(n, std::vector<bool>(n, true))};
}

TEST(AutoPlayerChoice, MostLinesThenFewestHolesThenFirstFound) {
    const auto g = Grid({
        "....",
        "#.#.",
        "##.#",
        "###.",
    });
    const std::vector<BPoint> single{BPoint(0, 0, 1)};
    // Three cells finish one line each: (0, 3) fills row 0, (1, 2) fills row 1 and (3, 0) fills
    // column 0. The lowest row is expected to win.
    auto move = AutoPlayer::Choose(g, {Anywhere(single, 4)});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->lines, 1);
    EXPECT_EQ(move->row, 0);
    EXPECT_EQ(move->col, 3);

    // No line to make: both cells of the bottom-left pocket would wall the other one in.
    const auto pocket = Grid({
        "....",
        "....",
        "##..",
        "..#.",
    });
    move = AutoPlayer::Choose(pocket, {Anywhere(single, 4)});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->lines, 0);
    EXPECT_EQ(move->holes, 0);
    EXPECT_EQ(move->row, 0);
    EXPECT_EQ(move->col, 3);
}

TEST(AutoPlayerChoice, OnlyAnchorsTheGameAcceptsAndNothingWhenNoneFits) {
    const auto g = Grid({"....", "....", "....", "...."});
    AutoPlayer::Piece only{{BPoint(0, 0, 1), BPoint(0, 1, 1)}, AutoPlayer::Grid(4, std::vector<bool>(4, false))};
    only.anchorsOk[2][1] = true;
    auto move = AutoPlayer::Choose(g, {only});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->row, 2);
    EXPECT_EQ(move->col, 1);

    const auto full = Grid({"####", "####", "####", "###."});
    // The only free cell is (0, 3), one too few for a piece of two cells, so the result is empty
    // although every anchor is allowed.
    EXPECT_FALSE(AutoPlayer::Choose(full, {Anywhere({BPoint(0, 0, 1), BPoint(1, 0, 1)}, 4)}));
}

TEST_F(FlowFixture, AutoplayPlacesPiecesUntilTheGameEnds) {
    Build(8);
    LoadGame();
    const int placed = AutoPlayer::Play(*runner, E(), app, 100000, AutoPlayer::Player::Greedy);
    EXPECT_GT(placed, 3);
    EXPECT_TRUE(app.session.isGameOver);
    Seconds(3.5);
    EXPECT_EQ(app.idPopup, Popup::GameOver);
    // The default of -1 makes a best that was never stored fail here.
    EXPECT_EQ(Prefs().GetInt(app.KEY_BEST_SCORE, -1), manager->bestScore);
    EXPECT_GE(manager->bestScore, manager->score);
}

}  // namespace
