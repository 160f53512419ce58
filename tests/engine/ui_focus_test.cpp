// The keyboard and controller focus: reading order and moves from boxes alone, then on a real UI: which
// buttons it may reach, where it goes when a dialog opens and closes, confirm as a click, typing in a
// field, and the ring it draws.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/FrameRenderer.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/FocusNavigation.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/InputField.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UIEvents.h"
#include "engine/scene/ui/UILayout.h"
#include "ui_test_engine.h"

namespace tess {
namespace {

// Boxes by centre and size, screen pixels with y down.
Rect Box(float cx, float cy, float w, float h) { return {cx - w / 2, cy - h / 2, w, h}; }

TEST(FocusNavigation, ReadingOrderIsRowsFromTheTopThenLeftToRight) {
    struct Case {
        const char* name;
        std::vector<Rect> boxes;
        // Holds indices into boxes, in the order the focus should visit them, not a rank for each
        // box.
        std::vector<size_t> order;
    };
    // Two rows, traced: the row at y 100 has index 1 at x 100 and index 3 at x 300, then the row
    // at y 400 has index 2 and index 0, so the order is 1, 3, 2, 0. In the ragged row the second
    // box has the higher centre, 90 against 110, so a plain sort by y would put it first; sharing
    // a row makes x decide instead.
    const Case cases[] = {
        {"one column, listed bottom up",
         {Box(100, 300, 200, 80), Box(100, 200, 200, 80), Box(100, 100, 200, 80)},
         {2, 1, 0}},
        {"a row listed right to left",
         {Box(300, 100, 80, 80), Box(200, 100, 80, 80), Box(100, 100, 80, 80)},
         {2, 1, 0}},
        // A close button a little above a title row's other button is still in its row.
        {"ragged row", {Box(100, 110, 200, 100), Box(300, 90, 80, 80), Box(200, 300, 300, 100)}, {0, 1, 2}},
        {"two rows",
         {Box(300, 400, 80, 80), Box(100, 100, 80, 80), Box(100, 400, 80, 80), Box(300, 100, 80, 80)},
         {1, 3, 2, 0}},
        {"same place keeps list order", {Box(100, 100, 80, 80), Box(100, 100, 80, 80)}, {0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadingOrder(c.boxes), c.order) << c.name;
}

TEST(FocusNavigation, MovesGoToTheNearestBoxThatWay) {
    // The end dialog's layout: three icons over a wide Replay and a narrower Home.
    const std::vector<Rect> boxes = {
        Box(210, 740, 110, 110),  // 0 rank
        Box(360, 740, 110, 110),  // 1 share
        Box(510, 740, 110, 110),  // 2 rate
        Box(255, 900, 300, 110),  // 3 replay
        Box(525, 900, 180, 110),  // 4 home
    };
    struct Case {
        size_t from;
        FocusDirection d;
        // Empty when no box lies that way, in which case the focus has nowhere to go.
        std::optional<size_t> to;
    };
    using enum FocusDirection;
    // Down from share (x 360) picks Replay, whose centre is 105 px to the side, over Home at 165
    // px. Right from rate finds nothing although Home's centre is 15 px further right: Home is 160
    // px below, so it counts as down and not as right.
    const Case cases[] = {
        {3, Up, 0},   {4, Up, 2},    {3, Right, 4},  {4, Left, 3},  {0, Down, 3},  {2, Down, 4},
        {1, Down, 3}, {0, Right, 1}, {2, Right, {}}, {3, Down, {}}, {0, Left, {}}, {1, Up, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestInDirection(boxes, c.from, c.d), c.to)
            << "from " << c.from << " direction " << static_cast<int>(c.d);
    }
    // The point lies inside Home, which spans x 435 to 615 and y 845 to 955.
    EXPECT_EQ(NearestTo(boxes, {500, 880}), 4u);
}

// A screen of four buttons in a 2 x 2 grid (a, b over c, d) and a dialog with a backdrop and two
// buttons (ok, cancel), hidden until opened.
class UIFocusTest : public ::testing::Test {
protected:
    // Positions here have y up, unlike the boxes above, so a and b at y 200 form the upper row.
    // The dialog is created after the screen and so is the later sibling, which puts its backdrop
    // over the four buttons once it is active.
    UIFocusTest() {
        Node& c = engine.World().CreateNode("Canvas");
        c.isUI = true;
        canvas = &c.AddComponent<Canvas>();
        Node& screen = c.CreateChild("screen");
        Stretch(screen);
        screenGroup = &screen.AddComponent<CanvasGroup>();
        // The first entry spells out the tuple type and the others are converted to it, so that
        // one has to keep its explicit type.
        for (auto [name, x, y] :
             {std::tuple{"a", -150.0f, 200.0f}, {"b", 150.0f, 200.0f}, {"c", -150.0f, 0.0f}, {"d", 150.0f, 0.0f}})
            MakeButton(screen, name, {x, y}, {200, 120});
        Node& d = c.CreateChild("dialog");
        Stretch(d);
        d.AddComponent<Image>().color = {0, 0, 0, 0.5f};  // the backdrop catches every touch
        MakeButton(d, "ok", {0, 60}, {300, 100});
        MakeButton(d, "cancel", {0, -60}, {300, 100});
        // Hidden last, once its children exist, so a test starts with just a to d in reach and
        // opens the whole dialog with one SetActive(true).
        d.SetActive(false);
        dialog = &d;
    }

    // Anchors on the parent's opposite corners with no size added make the rect exactly as large
    // as the parent.
    static void Stretch(Node& n) {
        n.rect.anchorMin = {0, 0};
        n.rect.anchorMax = {1, 1};
        n.rect.sizeDelta = {0, 0};
    }
    // The name is the node's name and the key in both maps, so it must be unique within a test.
    // The listener captures its own copy of the name, because the argument may be a temporary that
    // is gone by the time of the click.
    Button& MakeButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
        Node& n = parent.CreateChild(name);
        n.rect.anchoredPosition = pos;
        n.rect.sizeDelta = size;
        n.AddComponent<Image>();
        Button& b = n.AddComponent<Button>();
        b.onClick.AddListener([this, name] { clicks[name]++; });
        buttons[name] = &b;
        return b;
    }
    void Key(const std::string& k) { Send(InputEventType::Key, InputEventType::KeyUp, k); }
    void Pad(const std::string& b) { Send(InputEventType::PadDown, InputEventType::PadUp, b); }
    // The press gets a frame of its own, so the caller can check its effect straight after. The
    // release is pushed after that frame and is not handled until the next one runs.
    void Send(InputEventType down, InputEventType up, const std::string& name) {
        engine->input.Push({down, {}, name});
        engine.Frame();
        engine->input.Push({up, {}, name});
    }
    // Gives the word "none" when nothing is focused, so no test button may have that name.
    std::string FocusName() {
        const Selectable* s = engine->uiEvents().focus().Focused();
        return s ? s->GetNode().name : "none";
    }
    bool RingShown() { return engine->uiEvents().focus().RingShown(); }

    // Declared first, so it exists before the constructor body builds the nodes and is destroyed
    // after the other members. The pointers below refer to things in its world.
    testing::TestEngine engine;
    Canvas* canvas = nullptr;
    CanvasGroup* screenGroup = nullptr;
    Node* dialog = nullptr;
    std::map<std::string, Button*> buttons;
    // Counts by button name. Looking up a button that was not clicked gives 0, so tests can
    // compare without checking for the key.
    std::map<std::string, int> clicks;
};

TEST_F(UIFocusTest, SleepsUntilAKeyThenTheFirstKeyOnlyShowsTheRing) {
    // Picks c because it is not first in reading order: starting there proves that the role
    // decided it and not the position.
    buttons["c"]->focusRole = FocusRole::First;
    // A frame without input, to show that a First button alone does not wake the focus.
    engine.Frame();
    EXPECT_EQ(FocusName(), "none");
    EXPECT_FALSE(RingShown());
    Key("right");
    EXPECT_EQ(FocusName(), "c");  // shown where it starts, not moved
    EXPECT_TRUE(RingShown());
    Key("right");
    EXPECT_EQ(FocusName(), "d");
    Key("return");
    EXPECT_EQ(clicks["d"], 1);
}

TEST_F(UIFocusTest, WithoutADefaultTheFocusStartsAtTheTopLeft) {
    Key("tab");
    EXPECT_EQ(FocusName(), "a");
}

TEST_F(UIFocusTest, NextAndPreviousFollowReadingOrderRoundTheEnds) {
    Key("tab");  // shows the ring on a
    std::vector<std::string> seen;
    // Five steps over four buttons, so the walk passes the end and wraps from d to a.
    for (int i = 0; i < 5; ++i) {
        Key("tab");
        seen.push_back(FocusName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "d", "a", "b"}));
    seen.clear();
    // Backwards from b, where the loop above ended: a, then round the start to d, then c.
    for (int i = 0; i < 3; ++i) {
        Key("shift+tab");
        seen.push_back(FocusName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "d", "c"}));
    // The shoulders do the same on a controller.
    Pad("rightshoulder");
    EXPECT_EQ(FocusName(), "d");
    Pad("leftshoulder");
    EXPECT_EQ(FocusName(), "c");
}

TEST_F(UIFocusTest, ArrowsStickAndPadMoveAndStopAtTheEdges) {
    Key("tab");
    struct Step {
        std::string input;
        // Chooses the device, since the same name can mean different things: "a" moves left on the
        // keyboard but is confirm on the controller.
        bool pad;
        std::string focus;
    };
    // Each step starts where the one before it ended. The second "right" stays on b and "s" stays
    // on d: directional moves stop at the edge, where tab would wrap round.
    const Step steps[] = {{"right", false, "b"},    {"right", false, "b"},
                          {"down", false, "d"},     {"s", false, "d"},
                          {"a", false, "c"},        {"w", false, "a"},
                          {"dpad_down", true, "c"}, {"leftstick_right", true, "d"},
                          {"dpad_up", true, "b"}};
    for (const Step& s : steps) {
        if (s.pad)
            Pad(s.input);
        else
            Key(s.input);
        EXPECT_EQ(FocusName(), s.focus) << s.input;
    }
}

TEST_F(UIFocusTest, ConfirmPressesTheFocusedButtonAsAClickDoes) {
    Key("tab");
    Key("return");
    EXPECT_EQ(clicks["a"], 1);
    Key("space");
    Pad("a");
    EXPECT_EQ(clicks["a"], 3);
    // A button that stops being interactable is neither clicked nor kept.
    buttons["a"]->interactable = false;
    Key("return");
    EXPECT_EQ(clicks["a"], 3);
    EXPECT_NE(FocusName(), "a");
    // The same button by a tap: one click each way.
    const int before = clicks[FocusName()];
    // Kept in a variable because the tap goes through the pointer and may change the focus. It has
    // to be one of the keys in buttons for the lookup below.
    const std::string name = FocusName();
    engine.Tap(ScreenPointOf(buttons[name]->GetNode()));
    EXPECT_EQ(clicks[name], before + 1);
}

TEST_F(UIFocusTest, HiddenDisabledAndCoveredButtonsAreNeverFocused) {
    struct Case {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;
    };
    // The cases share one fixture, so each show must bring b back into reach before the next case
    // hides it in another way.
    const Case cases[] = {
        {"inactive", [this] { buttons["b"]->GetNode().SetActive(false); },
         [this] { buttons["b"]->GetNode().SetActive(true); }},
        {"not interactable", [this] { buttons["b"]->interactable = false; },
         [this] { buttons["b"]->interactable = true; }},
        {"disabled", [this] { buttons["b"]->enabled = false; }, [this] { buttons["b"]->enabled = true; }},
        {"skipped", [this] { buttons["b"]->focusRole = FocusRole::Skip; },
         [this] { buttons["b"]->focusRole = FocusRole::Normal; }},
        {"scaled to nothing", [this] { buttons["b"]->GetNode().SetLocalScale(0); },
         [this] { buttons["b"]->GetNode().SetLocalScale(1); }},
        {"faded out where that lets touches through",
         [this] {
             // An invisible graphic can still take touches, and what takes touches can be focused,
             // so the canvas is told to let them through before b fades out.
             canvas->blocksWhenInvisible = false;
             buttons["b"]->GetNode().GetComponent<Image>()->color.a = 0;
         },
         [this] { buttons["b"]->GetNode().GetComponent<Image>()->color.a = 1; }},
        {"covered by a sibling",
         [this] {
             // Centred on b and larger than it, 260 x 160 over 200 x 120, so it hides b
             // completely. Its left edge at x 20 and lower edge at y 120 keep it off a, c and d.
             Node& cover = canvas->GetNode().CreateChild("cover");
             cover.rect.anchoredPosition = {150, 200};
             cover.rect.sizeDelta = {260, 160};
             cover.AddComponent<Image>();
         },
         [this] { engine.World().Destroy(engine.World().Find("cover")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        engine.Frame();
        engine.Frame();
        Key("tab");
        // Three buttons are left, so five steps make more than a full round and would meet b if it
        // were still in the order.
        for (int i = 0; i < 5; ++i) {
            Key("tab");
            EXPECT_NE(FocusName(), "b");
        }
        // Tries the directional moves as well as the tab order: from a, right would lead to b.
        Key("up");
        Key("right");
        EXPECT_NE(FocusName(), "b");
        c.show();
        engine.Frame();
        engine.Frame();
        bool reached = false;
        // With b back there are four buttons and tab wraps, so four steps visit them all from any
        // starting point.
        for (int i = 0; i < 4; ++i) {
            Key("tab");
            reached = reached || FocusName() == "b";
        }
        EXPECT_TRUE(reached) << "b is back";
    }
}

TEST_F(UIFocusTest, GroupsThatStopTouchesStopTheFocus) {
    struct Case {
        const char* name;
        bool interactable, blocks;
        float alpha;
        bool reachable;
    };
    const Case cases[] = {{"normal", true, true, 1, true},
                          {"not interactable", false, true, 1, false},
                          {"lets touches through", true, false, 1, false},
                          {"invisible", true, true, 0, true}};  // an invisible group still takes clicks
    // Each pass sets all three group fields, so nothing carries over from the case before. The
    // last one also shows the focus returning after two cases that left it nowhere.
    for (const Case& c : cases) {
        screenGroup->interactable = c.interactable;
        screenGroup->blocksRaycasts = c.blocks;
        screenGroup->alpha = c.alpha;
        // One key is enough: it either shows the ring somewhere or finds nothing to focus.
        Key("tab");
        EXPECT_EQ(FocusName() != "none", c.reachable) << c.name;
    }
}

TEST_F(UIFocusTest, ADialogTakesTheFocusAndGivesItBackWhenItCloses) {
    // Without this role the dialog would open on ok, which comes first in reading order.
    buttons["cancel"]->focusRole = FocusRole::First;
    Key("tab");
    Key("right");
    Key("down");
    // The focus is deliberately away from a, so that getting d back later cannot be confused with
    // a fresh start at the top left.
    ASSERT_EQ(FocusName(), "d");
    dialog->SetActive(true);
    engine.Frame();
    EXPECT_EQ(FocusName(), "cancel");
    // Only the dialog's buttons, whatever the keys say.
    for (const char* k : {"up", "up", "left", "tab", "tab", "tab", "down", "right"}) {
        Key(k);
        EXPECT_TRUE(FocusName() == "ok" || FocusName() == "cancel") << k << " went to " << FocusName();
    }
    // The focus returns to the button it left, not to the one nearest the dialog's.
    dialog->SetActive(false);
    engine.Frame();
    EXPECT_EQ(FocusName(), "d");
    EXPECT_TRUE(RingShown());
}

TEST_F(UIFocusTest, DialogsOverDialogsUnwindInOrder) {
    // A second dialog, drawn over the first.
    Node& second = canvas->GetNode().CreateChild("second");
    UIFocusTest::Stretch(second);
    second.AddComponent<Image>().color = {0, 0, 0, 0.5f};
    MakeButton(second, "yes", {0, 0}, {200, 100});
    second.SetActive(false);
    // The default here is ok, and the test then moves to cancel. Finding cancel again after the
    // second dialog closes shows that the place was remembered, not chosen afresh.
    buttons["ok"]->focusRole = FocusRole::First;

    Key("tab");
    Key("down");  // c
    dialog->SetActive(true);
    engine.Frame();
    Key("down");
    EXPECT_EQ(FocusName(), "cancel");
    second.SetActive(true);
    engine.Frame();
    EXPECT_EQ(FocusName(), "yes");
    second.SetActive(false);
    engine.Frame();
    EXPECT_EQ(FocusName(), "cancel");
    dialog->SetActive(false);
    engine.Frame();
    EXPECT_EQ(FocusName(), "c");
}

TEST_F(UIFocusTest, ADefaultThatAppearsTakesTheFocusFromAButtonStillInView) {
    Key("tab");  // a
    Node& toast = canvas->GetNode().CreateChild("toast");
    // Well below the grid, whose lowest edge is at y -60, so the toast covers nothing and a stays
    // reachable. The focus moves purely because of the First role.
    toast.rect.anchoredPosition = {0, -300};
    toast.rect.sizeDelta = {300, 100};
    toast.AddComponent<Image>();
    toast.AddComponent<Button>().focusRole = FocusRole::First;
    engine.Frame();
    EXPECT_EQ(FocusName(), "toast");
    toast.SetActive(false);
    engine.Frame();
    // From the toast at (0, -300), c and d are equally far, about 335 px, and c comes first in
    // reading order. The focus does not go back to a, as it would have after a dialog.
    EXPECT_EQ(FocusName(), "c") << "the nearest to where the focus was";
}

TEST_F(UIFocusTest, ThePointerHidesTheRingAndTheNextKeyShowsItWhereThePointerLeftIt) {
    Key("tab");
    EXPECT_TRUE(RingShown());
    engine.Tap(ScreenPointOf(buttons["d"]->GetNode()));
    EXPECT_EQ(clicks["d"], 1);
    EXPECT_FALSE(RingShown());
    // The tap moves the focus along with the click, though the ring is hidden.
    EXPECT_EQ(FocusName(), "d");
    Key("return");  // only shows the ring
    EXPECT_EQ(clicks["d"], 1);
    EXPECT_TRUE(RingShown());
    // A press on nothing leaves the focus nowhere until a key brings it back.
    engine.Tap({5, 5});
    EXPECT_EQ(FocusName(), "none");
    // As the first key after the pointer, "left" brings the ring back on d and does not move on to
    // c.
    Key("left");
    EXPECT_EQ(FocusName(), "d") << "nearest to where it was";
}

TEST_F(UIFocusTest, WhatTheFocusUsedTheGameDoesNotSee) {
    // Stands in for game code: it records the actions that still read as pressed during its own
    // Update.
    struct Seen : Component {
        std::vector<std::string> actions;
        void Update() override {
            Input& in = GetEngine().input;
            for (Action a : {Action::MoveRight, Action::Confirm, Action::TrayRight, Action::Back, Action::PickSlot1})
                if (in.ActionPressed(a)) actions.emplace_back(ActionName(a));
        }
    };
    Seen& seen = engine.World().CreateNode("game").AddComponent<Seen>();
    for (const char* k : {"right", "tab", "return", "escape", "1"}) Key(k);
    // Even the first "right", which merely shows the ring, is kept from the game. Escape and 1
    // mean nothing to the focus and pass through.
    EXPECT_EQ(seen.actions, (std::vector<std::string>{"back", "pick_slot_1"}));
    // With nothing to focus, the game has the keys.
    for (Button* b : {buttons["a"], buttons["b"], buttons["c"], buttons["d"]}) b->GetNode().SetActive(false);
    seen.actions.clear();
    for (const char* k : {"right", "tab", "return"}) Key(k);
    // In the order of the keys, not of the list in Update, because each key has a frame to itself.
    EXPECT_EQ(seen.actions, (std::vector<std::string>{"move_right", "tray_right", "confirm"}));
}

TEST_F(UIFocusTest, TheRingIsDrawnOutsideTheFocusedButtonOverItsCanvasOnly) {
    Key("tab");
    Key("down");  // c
    std::vector<DrawQuad> quads;
    engine->renderer().Collect(engine.World(), quads);
    const Rect c = ScreenRectOf(buttons["c"]->GetNode());
    const DrawQuad* ring = nullptr;
    size_t ringAt = 0;
    // Finds the ring by its shape: a quad that reaches past c on all four sides but is less than
    // 40 px wider. The width limit rules out anything as large as the screen.
    for (size_t i = 0; i < quads.size(); ++i) {
        const Rect& r = quads[i].dst;
        if (r.x < c.x && r.y < c.y && r.x + r.width > c.x + c.width && r.y + r.height > c.y + c.height &&
            r.width < c.width + 40) {
            ring = &quads[i];
            ringAt = i;
        }
    }
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ringAt, quads.size() - 1) << "over the rest of its canvas";
    // A plain Image draws with texture 0, as the curtain below does, so a texture tells the ring
    // apart from a flat quad.
    EXPECT_NE(ring->texture, 0u);
    // Gap, two edges and the band: 5 + 2 + 5 + 2 canvas pixels each side.
    EXPECT_NEAR(ring->dst.width, c.width + 28, 1);
    EXPECT_NEAR(ring->dst.height, c.height + 28, 1);

    // A curtain on a later canvas still covers it.
    Node& later = engine.World().CreateNode("Curtain");
    later.isUI = true;
    later.AddComponent<Canvas>().sortingOrder = 5;
    Node& black = later.CreateChild("black");
    UIFocusTest::Stretch(black);
    // It must not take touches, or it would cover the buttons for the focus as well and the ring
    // would go away.
    black.AddComponent<Image>().raycastTarget = false;
    engine.Frame();
    // Refills the same vector, so ring, which points into it, must not be used from here on.
    engine->renderer().Collect(engine.World(), quads);
    EXPECT_EQ(quads.back().texture, 0u) << "the curtain is the last thing drawn";

    // Hidden ring, no quad.
    const size_t withRing = quads.size();
    engine.Tap({5, 5});
    engine->renderer().Collect(engine.World(), quads);
    // The ring is a single quad, so hiding it removes exactly one and leaves the curtain and the
    // buttons.
    EXPECT_EQ(quads.size(), withRing - 1);
}

// A name field between two buttons.
class FocusFieldTest : public UIFocusTest {
protected:
    // The field lies below c and d, so Down from the lower row reaches it.
    FocusFieldTest() {
        Node& n = canvas->GetNode().CreateChild("field");
        n.rect.anchoredPosition = {0, -250};
        n.rect.sizeDelta = {400, 80};
        n.AddComponent<Image>();
        field = &n.AddComponent<InputField>();
        field->textComponent = &n.CreateChild("Text").AddComponent<Text>();
        // Keeps each submitted value in order, so tests can check both the text and how often it
        // was sent.
        field->onEndEdit.AddListener([this](const std::string& v) { submitted.push_back(v); });
    }
    // Characters arrive as Text events, apart from key presses. A test that imitates real typing
    // sends both: Key for the press, then Type for the character.
    void Type(const std::string& s) {
        engine->input.Push({InputEventType::Text, {}, s});
        engine.Frame();
    }
    InputField* field = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(FocusFieldTest, TheFocusedFieldTakesTypingAndReturnSubmits) {
    Key("tab");
    Key("down");
    Key("down");
    ASSERT_EQ(FocusName(), "field");
    // Moving the focus onto the field starts the editing at once, without a confirm.
    EXPECT_TRUE(field->IsFocused());
    // Letters that would move the focus are typed instead; an arrow still leaves.
    Key("w");
    Type("w");
    Key("space");
    Type(" ");
    Key("1");
    Type("1");
    // Each character appears once: the presses of w, space and 1 neither add text themselves nor
    // act as up, confirm or a slot pick.
    EXPECT_EQ(field->text(), "w 1");
    EXPECT_EQ(FocusName(), "field");
    Key("return");
    EXPECT_EQ(submitted, std::vector<std::string>{"w 1"});
    EXPECT_EQ(clicks["c"] + clicks["d"], 0) << "the return was the field's";
    // Two states that can differ: the field has stopped editing, yet the navigation focus is still
    // on it.
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(FocusName(), "field");
    // Return again (the name was refused, say) types on; an arrow leaves.
    Key("return");
    EXPECT_TRUE(field->IsFocused());
    // This return restarted the editing and did not submit the text a second time.
    EXPECT_EQ(submitted.size(), 1u);
    Key("up");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_NE(FocusName(), "field");
}

TEST_F(FocusFieldTest, AButtonThatGivesWayToTheFieldGetsTheFocusBackAfterIt) {
    // c opens the field in its own place and hides itself; the field closes to bring c back.
    Node& fieldNode = field->GetNode();
    fieldNode.SetActive(false);
    // Makes the field take the focus as soon as it appears in place of c.
    field->focusRole = FocusRole::First;
    buttons["c"]->onClick.AddListener([this, &fieldNode] {
        buttons["c"]->GetNode().SetActive(false);
        fieldNode.SetActive(true);
    });
    field->onEndEdit.AddListener([this, &fieldNode](const std::string&) {
        fieldNode.SetActive(false);
        buttons["c"]->GetNode().SetActive(true);
    });
    Key("tab");
    Key("down");
    Key("return");
    // The swap happened inside the frame that handled the return, so one more frame lets the focus
    // settle on what is now in view.
    engine.Frame();
    ASSERT_EQ(FocusName(), "field");
    Key("return");
    engine.Frame();
    EXPECT_EQ(FocusName(), "c");
    // Its whole screen closing is another matter: nothing to come back to.
    Key("tab");  // d
    Node& screen = *engine.World().Find("screen");
    // The dialog and the field are inactive as well, so there is no button left for the focus.
    screen.SetActive(false);
    engine.Frame();
    EXPECT_EQ(FocusName(), "none");
    dialog->SetActive(true);
    engine.Frame();
    EXPECT_EQ(FocusName(), "ok") << "the dialog's first in reading order";
    // Both changes land before the same frame, so the focus sees the dialog go and the screen
    // return together.
    dialog->SetActive(false);
    screen.SetActive(true);
    engine.Frame();
    EXPECT_NE(FocusName(), "d") << "not brought back: it went with its screen";
}

TEST_F(FocusFieldTest, TheControllersConfirmSubmitsTheField) {
    field->focusRole = FocusRole::First;
    Pad("a");  // shows the ring on the field
    ASSERT_EQ(FocusName(), "field");
    Type("pad");
    // The same button that woke the focus now ends the edit, because the ring is already showing.
    Pad("a");
    EXPECT_EQ(submitted, std::vector<std::string>{"pad"});
}

}  // namespace
}  // namespace tess
