// Playing the tray by keys and by the controller: where a piece picked up is shown, how it moves, what
// placing and putting back do, going round the tray, and the tutorial by keys.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Scenes/GameAdLink.h"
#include "Scripts/flow/KeyPlay.h"
#include "Scripts/model/Geometry.h"
#include "flow_fixture.h"

namespace {

using model::CellPos;

class KeyPlayTest : public FlowFixture {
protected:
    // A game on an empty board with this tray.
    void Play(int mode, const std::vector<int>& tray) {
        Build(mode);
        Prefs().DeleteKey(app.KEY_GAME_DATA);  // the case before stored its game
        LoadGame();
        SetTray(tray);
        manager->BlocksIn();
        Seconds(0.6);
        keys = manager->GetNode().GetComponent<KeyPlay>();
        ASSERT_NE(keys, nullptr);
        Sounds();
    }
    // Down for one frame, up before the next, as the runner's key step.
    void Press(tess::InputEventType down, tess::InputEventType up, const std::string& name, int frames = 1) {
        E().input.Push({down, {}, name});
        Step(frames);
        E().input.Push({up, {}, name});
    }
    void Key(const std::string& name, int frames = 1) {
        Press(tess::InputEventType::Key, tess::InputEventType::KeyUp, name, frames);
    }
    void Pad(const std::string& name) { Press(tess::InputEventType::PadDown, tess::InputEventType::PadUp, name); }
    void Keys(const std::vector<std::string>& names) {
        for (const std::string& n : names) Key(n);
        Step(10);  // the lift ends and the preview follows
    }
    int HeldSlot() const { return keys->Held() ? keys->Held()->idPosInBot : -1; }
    CellPos Anchor() const { return keys->Target(); }
    int Ghosts() const {
        int k = 0;
        for (const auto& g : Find<PoolsCellShadow>()->pooledObjectsSuggest) k += g ? 1 : 0;
        return k;
    }
    bool InItsSlot(const Block& b) const {
        return std::fabs(b.GetNode().localPosition.x - app.layout.POS_BLOCK_BOT[static_cast<size_t>(b.idPosInBot)]) <
                   0.01f &&
               std::fabs(b.GetNode().localScale.x - app.layout.SCALE_BOT) < 0.01f;
    }

    KeyPlay* keys = nullptr;
};

TEST_F(KeyPlayTest, APiecePickedUpStartsOverTheBestSpotNearestTheMiddle) {
    struct Case {
        const char* what;
        int mode;
        std::vector<std::pair<int, int>> filled;
        int shape;
        CellPos want;
    };
    std::vector<std::pair<int, int>> bottomRowBut7, middle, checkers;
    for (int j = 0; j < 7; ++j) bottomRowBut7.emplace_back(0, j);
    for (int i = 0; i < 8; ++i)
        for (int j = i % 2; j < 8; j += 2) checkers.emplace_back(i, j);
    middle = {{3, 3}, {3, 4}, {4, 3}, {4, 4}};
    const Case cases[] = {
        {"an empty board: the middle", 8, {}, 6, {3, 3}},
        {"the big board's middle", 10, {}, 6, {4, 4}},
        {"a spot that clears a line wins over the middle", 8, bottomRowBut7, 0, {0, 7}},
        {"the middle taken: the nearest free spot", 8, middle, 0, {2, 3}},
        {"fits nowhere: the middle all the same", 8, checkers, 13, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.mode, {c.shape});
        for (const auto& [i, j] : c.filled) Fill(i, j);
        Keys({"1"});
        ASSERT_EQ(HeldSlot(), 0);
        EXPECT_EQ(Anchor(), c.want);
        Block* held = keys->Held();
        EXPECT_EQ(held->bPointFirstCurent.x, c.want.row) << "the preview follows the anchor tile";
        EXPECT_EQ(held->bPointFirstCurent.y, c.want.col);
        const bool fits = held->CheckAbilityInMatrixBlock(c.want.row, c.want.col);
        EXPECT_EQ(Ghosts(), fits ? static_cast<int>(held->trans.size()) : 0) << "ghost tiles only where it fits";
        // The anchor tile is drawn over its cell, as a drag there would draw it.
        const tess::Vec3 tile = held->trans[0]->Position(), cell = cells->CellPosition(c.want.row, c.want.col);
        EXPECT_NEAR(tile.x, cell.x, 0.01f);
        EXPECT_NEAR(tile.y, cell.y, 0.01f);
    }
}

TEST_F(KeyPlayTest, MovesGoCellByCellAndStopAtTheEdges) {
    struct Case {
        std::vector<std::string> keys;
        CellPos want;
    };
    // The 1 x 4 bar lying starts at (3, 2) on the empty board.
    const Case cases[] = {
        {{"right"}, {3, 3}},
        {{"right", "right", "right"}, {3, 4}},  // its right end is on the last column
        {{"left", "left", "left"}, {3, 0}},
        {{"up", "up", "up", "up", "up"}, {7, 2}},
        {{"down", "down", "down", "down"}, {0, 2}},
        {{"d", "w", "a", "s", "s"}, {2, 2}},
    };
    for (const Case& c : cases) {
        Play(8, {7});
        Keys({"1"});
        Keys(c.keys);
        EXPECT_EQ(Anchor(), c.want) << c.keys.size() << " keys from " << c.keys.front();
        EXPECT_EQ(keys->Held()->bPointFirstCurent.x, c.want.row);
        EXPECT_EQ(keys->Held()->bPointFirstCurent.y, c.want.col);
        EXPECT_EQ(Ghosts(), 4);
    }
}

TEST_F(KeyPlayTest, HoldingAnArrowRepeats) {
    Play(10, {0});
    Keys({"1"});
    ASSERT_EQ(Anchor(), (CellPos{4, 4}));
    // Down for 36 frames: the press, then repeats 30, 32 and 34 frames after it.
    Key("right", 36);
    Step(10);
    EXPECT_EQ(Anchor(), (CellPos{4, 8}));
}

TEST_F(KeyPlayTest, ConfirmPlacesWhereItFitsAndKeepsItWhereItDoesNot) {
    Play(8, {0, 6});
    Fill(4, 4);
    Keys({"2"});  // the square starts over the middle's free spot
    const CellPos start = Anchor();
    Keys({"return"});
    EXPECT_EQ(keys->Held(), nullptr);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"move"});
    EXPECT_EQ(manager->score, 4);
    EXPECT_TRUE(cells->IsActiveCell(start.row, start.col));
    ASSERT_EQ(Tray().size(), 1u);

    // The single over the filled cell: it stays held, the failed drop sounds, nothing is placed.
    Keys({"1"});
    while (Anchor().row < 4) Keys({"up"});
    while (Anchor().col < 4) Keys({"right"});
    while (Anchor().col > 4) Keys({"left"});
    ASSERT_EQ(Anchor(), (CellPos{4, 4}));
    EXPECT_EQ(Ghosts(), 0);
    Sounds();
    Keys({"space"});
    EXPECT_EQ(HeldSlot(), 0);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"move_bad"});
    EXPECT_EQ(manager->score, 4);
    EXPECT_EQ(Tray().size(), 1u);
    // Moved to a free cell, it goes down there.
    Keys({"right", "return"});
    EXPECT_EQ(keys->Held(), nullptr);
    EXPECT_TRUE(cells->IsActiveCell(4, 5));
}

TEST_F(KeyPlayTest, BackPutsThePieceBackAndWithNothingHeldPauses) {
    Play(8, {6});
    Keys({"1"});
    ASSERT_EQ(HeldSlot(), 0);
    ASSERT_EQ(Ghosts(), 4);
    Keys({"escape"});
    Seconds(0.2);
    EXPECT_EQ(keys->Held(), nullptr);
    EXPECT_TRUE(InItsSlot(*Tray()[0]));
    EXPECT_EQ(Ghosts(), 0);
    EXPECT_EQ(app.idPopup, Popup::None) << "the back key went to the piece, not to the pause panel";
    EXPECT_TRUE(Sounds().empty());
    for (int i = 0; i < cells->Size(); ++i)
        for (int j = 0; j < cells->Size(); ++j) EXPECT_FALSE(cells->IsActiveCell(i, j));
    Keys({"escape"});
    EXPECT_EQ(app.idPopup, Popup::Setting);
    EXPECT_TRUE(app.session.isPauseGame);
}

TEST_F(KeyPlayTest, GoingRoundTheTraySendsThePiecePassedByHome) {
    struct Case {
        std::vector<std::string> keys;
        int slot;
    };
    const Case cases[] = {
        {{"tab"}, 0},
        {{"shift+tab"}, 2},
        {{"tab", "tab"}, 1},
        {{"tab", "tab", "tab", "tab"}, 0},  // round the end
        {{"tab", "shift+tab"}, 2},
        {{"3", "tab"}, 0},
        {{"2"}, 1},
        {{"return"}, 0},             // with nothing held, Confirm picks up the first piece
        {{"return", "return"}, -1},  // and places it where it fits best
    };
    for (const Case& c : cases) {
        Play(8, {0, 1, 2});
        Keys(c.keys);
        Seconds(0.2);
        EXPECT_EQ(HeldSlot(), c.slot) << c.keys.back() << " after " << c.keys.size() << " keys";
        for (Block* b : Tray())
            if (b != keys->Held()) {
                EXPECT_TRUE(InItsSlot(*b)) << "slot " << b->idPosInBot << " is home";
            }
    }
    // A placed piece's slot is passed over.
    Play(8, {0, 1, 2});
    Keys({"2", "return", "tab"});
    EXPECT_EQ(HeldSlot(), 0);
    Keys({"tab"});
    EXPECT_EQ(HeldSlot(), 2);
}

TEST_F(KeyPlayTest, TheControllerPlaysTheSameWay) {
    Play(8, {6, 0});
    Pad("rightshoulder");
    Step(10);
    EXPECT_EQ(HeldSlot(), 0);
    Pad("rightshoulder");
    Step(10);
    EXPECT_EQ(HeldSlot(), 1);
    Pad("leftshoulder");
    Pad("dpad_left");
    Pad("leftstick_up");
    Step(10);
    EXPECT_EQ(Anchor(), (CellPos{4, 2}));
    Pad("b");
    Step(10);
    EXPECT_EQ(keys->Held(), nullptr);
    EXPECT_EQ(app.idPopup, Popup::None);
    Pad("a");  // with nothing held, A picks up the first piece
    Step(10);
    EXPECT_EQ(HeldSlot(), 0);
    Pad("a");
    Step(10);
    EXPECT_EQ(keys->Held(), nullptr);
    EXPECT_EQ(manager->score, 4);
}

TEST_F(KeyPlayTest, AFingerAPauseOrADialogTakesOver) {
    Play(8, {6, 0});
    Keys({"1"});
    const tess::Vec3 other = Tray()[1]->GetNode().Position();
    runner->TouchDown({other.x, other.y});
    EXPECT_EQ(keys->Held(), nullptr) << "the touch took over";
    EXPECT_EQ(manager->blockTouched.get(), Tray()[1]);
    Keys({"1"});
    EXPECT_EQ(keys->Held(), nullptr) << "no keys while a finger holds a piece";
    runner->TouchUp();
    Seconds(0.2);

    Keys({"1"});
    Keys({"pause"});
    EXPECT_EQ(keys->Held(), nullptr);
    EXPECT_EQ(app.idPopup, Popup::Setting);
    Keys({"2"});
    EXPECT_EQ(keys->Held(), nullptr) << "nothing is picked up behind the pause panel";
    Seconds(0.3);
    EXPECT_TRUE(InItsSlot(*Tray()[0]));
}

// Whoever holds the piece, a finger or the keys, the game treats it as held: no hint over it, no
// full-screen ad in the middle of the move; once it is down again, both come back.
TEST_F(KeyPlayTest, APieceHeldByTheKeysIsHeldAsAFingersIs) {
    enum class Hand { Finger, Keys };
    for (const Hand hand : {Hand::Finger, Hand::Keys}) {
        SCOPED_TRACE(hand == Hand::Finger ? "finger" : "keys");
        Play(8, {0, 0, 0});
        if (hand == Hand::Finger) {
            const tess::Vec3 at = Tray()[0]->GetNode().Position();
            runner->TouchDown({at.x, at.y});
            runner->RunFrames(10);
        } else {
            Keys({"1"});
        }
        ASSERT_TRUE(manager->IsPieceHeld());
        EXPECT_FALSE(manager->ShowHint()) << "no hint while a piece is held";
        Keys({"h"});
        EXPECT_EQ(manager->hintsUsed, 0);
        EXPECT_FALSE(GameAdLink(app).mayInterrupt()) << "no ad in the middle of a move";

        if (hand == Hand::Finger)
            runner->TouchUp();
        else
            Keys({"escape"});
        Seconds(0.5);
        ASSERT_FALSE(manager->IsPieceHeld());
        EXPECT_TRUE(GameAdLink(app).mayInterrupt());
        EXPECT_TRUE(manager->ShowHint());
    }
}

TEST_F(KeyPlayTest, TheTutorialIsPlayedByKeysToTheEnd) {
    Build(8, 0);
    LoadGame();
    keys = manager->GetNode().GetComponent<KeyPlay>();
    ASSERT_TRUE(hand->activeSelf());
    // Each step's piece starts over the one spot the lesson takes; moved away and back it still goes.
    const CellPos lessons[] = {{5, 3}, {6, 5}, {5, 4}};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(app.countHelp, step);
        Keys({"tab"});
        ASSERT_NE(keys->Held(), nullptr);
        EXPECT_FALSE(hand->activeSelf()) << "the hand steps aside while the piece is held";
        if (step < 3) {
            EXPECT_EQ(Anchor(), lessons[step]);
            Keys({"left", "return"});
            EXPECT_NE(keys->Held(), nullptr) << "anywhere else is refused";
            if (step == 0) {
                Keys({"escape"});
                EXPECT_TRUE(hand->activeSelf()) << "put back, the hand shows the way again";
                Keys({"tab"});
            } else {
                Keys({"right"});
            }
            EXPECT_EQ(Anchor(), lessons[step]);
        }
        Keys({"return"});
        EXPECT_EQ(keys->Held(), nullptr);
        Seconds(1.2);
    }
    EXPECT_EQ(app.countHelp, 4);
    EXPECT_EQ(Prefs().GetInt(Data::KEY_HELP, 0), 4);
}

}  // namespace
