// Touches on the UI: top-most hit first, canvas groups that block or let through, clicks that need a
// press and a release on the same button, and the input field's focus and typing.
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/InputField.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UIEvents.h"
#include "engine/scene/ui/UILayout.h"
#include "ui_test_engine.h"

namespace tess {
namespace {

// Two buttons: `back` (400 x 400, centred) and `front` (200 x 200, its centre 100 px right of back's),
// front created later so it is drawn, and hit, on top. `panel` holds front and carries a canvas group.
class UIEventsTest : public ::testing::Test {
protected:
    // On the 720 x 1280 screen back covers x 160 to 560 and y 440 to 840, front x 360 to 560 and y
    // 540 to 740. The test points below depend on these numbers, so changing a position or size
    // here means checking them again.
    UIEventsTest() {
        Node& c = engine.World().CreateNode("Canvas");
        c.isUI = true;
        canvas = &c.AddComponent<Canvas>();
        back = &MakeButton(c, "back", {0, 0}, {400, 400}, backClicks);
        // The panel is stretched over the canvas, so front's position counts from the same centre
        // as back's. It has no graphic of its own, which is why touches beside front pass through
        // it to back.
        Node& p = c.CreateChild("panel");
        p.rect.anchorMin = {0, 0};
        p.rect.anchorMax = {1, 1};
        p.rect.sizeDelta = {0, 0};
        panel = &p;
        group = &p.AddComponent<CanvasGroup>();
        front = &MakeButton(p, "front", {100, 0}, {200, 200}, frontClicks);
    }

    Button& MakeButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size, int& clicks) {
        Node& n = parent.CreateChild(name);
        n.rect.anchoredPosition = pos;
        n.rect.sizeDelta = size;
        // The image is the graphic that touches hit; the button on the same node reacts to them.
        n.AddComponent<Image>();
        Button& b = n.AddComponent<Button>();
        // The counter is captured by reference, so it must still exist whenever a click is sent.
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    // x 410 lies in both buttons' ranges, while 200 is left of front's edge at 360.
    Vec2 Overlap() const { return {410, 640}; }   // inside both
    Vec2 BackOnly() const { return {200, 640}; }  // left part of back
    Vec2 Outside() const { return {20, 20}; }

    testing::TestEngine engine;
    Canvas* canvas = nullptr;
    Node* panel = nullptr;
    CanvasGroup* group = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    int backClicks = 0, frontClicks = 0;
};

TEST_F(UIEventsTest, TopMostButtonTakesTheTouch) {
    engine.Tap(Overlap());
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    engine.Tap(BackOnly());
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
    engine.Tap(Outside());
    EXPECT_EQ(frontClicks + backClicks, 2);
}

TEST_F(UIEventsTest, CanvasGroupsBlockOrLetTouchesThrough) {
    struct Case {
        const char* name;
        float alpha;
        bool interactable, blocks;
        int wantFront, wantBack;
    };
    // The last three rows belong together: being inert alone still blocks, being invisible alone
    // still clicks, and just the two combined let the touch through to back.
    const Case cases[] = {
        {"visible, interactive", 1, true, true, 1, 0},
        {"not blocking: touches reach the button below", 1, true, false, 0, 1},
        {"visible but inert: blocks without clicking", 1, false, true, 0, 0},
        {"invisible and inert: gone for touches", 0, false, true, 0, 1},
        {"invisible but interactive: still clickable", 0, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->alpha = c.alpha;
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocks;
        // All cases share one engine and its buttons, so the counts start again from zero.
        frontClicks = backClicks = 0;
        engine.Tap(Overlap());
        EXPECT_EQ(frontClicks, c.wantFront);
        EXPECT_EQ(backClicks, c.wantBack);
    }
}

TEST_F(UIEventsTest, InactiveOrDisabledButtonsDoNotClick) {
    panel->SetActive(false);  // front is hidden: the touch falls to back
    engine.Tap(Overlap());
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 1);

    panel->SetActive(true);
    front->interactable = false;  // still on top, so it swallows the touch
    engine.Tap(Overlap());
    EXPECT_EQ(frontClicks, 0);
    // Still the one click from the first half: the inert button took this touch without passing it
    // down.
    EXPECT_EQ(backClicks, 1);
}

TEST_F(UIEventsTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    engine.Down(BackOnly());  // press back, slide onto front, release there
    // Running a frame after each step lets the UI act on that input before the state is checked or
    // the finger moves on.
    engine.Frame();
    EXPECT_TRUE(back->IsPressed());
    engine.Move(Overlap());
    engine.Frame();
    EXPECT_FALSE(back->IsPressed());  // the pressed tint follows the finger
    engine.Up(Overlap());
    engine.Frame();
    // Neither button clicks: back was pressed but not released on, front was released on but never
    // pressed.
    EXPECT_EQ(backClicks + frontClicks, 0);

    engine.Down(Outside());  // press outside, release on back
    engine.Frame();
    engine.Up(BackOnly());
    engine.Frame();
    EXPECT_EQ(backClicks, 0);

    engine.Down(BackOnly());  // slide off and back again: still a click
    engine.Frame();
    engine.Move(Outside());
    engine.Frame();
    // The press still belongs to back while the finger is away, so coming back before the release
    // restores the click.
    engine.Move(BackOnly());
    engine.Frame();
    engine.Up(BackOnly());
    engine.Frame();
    EXPECT_EQ(backClicks, 1);
    EXPECT_FALSE(back->IsPressed());
}

TEST_F(UIEventsTest, ButtonMadeInteractableFalseWhilePressedDoesNotClick) {
    engine.Down(BackOnly());
    engine.Frame();
    // Changed between press and release, so the state at release must count; a check made only at
    // the press would let the click through.
    back->interactable = false;
    engine.Up(BackOnly());
    engine.Frame();
    EXPECT_EQ(backClicks, 0);
}

TEST_F(UIEventsTest, FailingListenerIsLoggedAndTheOthersStillRun) {
    // Drops the fixture's own counting listener. The single click expected below can then come
    // just from the listener that follows the throwing one.
    back->onClick.RemoveAllListeners();
    back->onClick.AddListener([] { throw std::runtime_error("boom"); });
    back->onClick.AddListener([this] { ++backClicks; });
    engine.Tap(BackOnly());
    EXPECT_EQ(backClicks, 1);
    bool logged = false;
    // Searches for the exception's message alone, so the wording around it in the log line may
    // change freely.
    for (const std::string& line : Log::TakeCaptured()) logged = logged || line.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(UIEventsTest, HigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
    canvas->sortingOrder = 5;
    Node& low = engine.World().CreateNode("LowCanvas");  // created later, sorted below
    low.isUI = true;
    low.AddComponent<Canvas>().sortingOrder = 1;
    int lowClicks = 0;
    // Large enough to cover the whole screen, so it would take every tap here if its canvas were
    // on top.
    MakeButton(low, "cover", {0, 0}, {720, 1280}, lowClicks);
    engine.Tap(BackOnly());
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    // Now below the other canvas's 1. The new order has to apply to the very next tap, which goes
    // to the cover.
    canvas->sortingOrder = 0;
    engine.Tap(BackOnly());
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(UIEventsTest, PointerOverUIOnlyWhileTouchingAGraphic) {
    engine.Down(BackOnly());
    engine.Frame();
    EXPECT_TRUE(engine->uiEvents().PointerOverUI());
    engine.Up(BackOnly());
    engine.Frame();
    // The state is checked one frame after the one that handles the release, so the test leaves
    // open what it reads in the release frame itself.
    engine.Frame();
    EXPECT_FALSE(engine->uiEvents().PointerOverUI());
    // This point is inside the canvas and the stretched panel, but neither has a graphic, so it
    // does not count as being over the UI.
    engine.Down(Outside());
    engine.Frame();
    EXPECT_FALSE(engine->uiEvents().PointerOverUI());
}

TEST_F(UIEventsTest, InvisibleGraphicsLetTouchesThroughOnlyWhenTheCanvasSaysSo) {
    // This is the image's own alpha; the canvas group stays visible and interactive, so its rules
    // are not what is tested.
    front->GetNode().GetComponent<Image>()->color.a = 0;
    engine.Tap(Overlap());
    EXPECT_EQ(frontClicks, 1);  // a transparent image still catches touches by default
    canvas->blocksWhenInvisible = false;
    engine.Tap(Overlap());
    EXPECT_EQ(frontClicks, 1);
    // With the flag off the transparent front is passed over and the same tap lands on back.
    EXPECT_EQ(backClicks, 1);
}

class InputFieldTest : public ::testing::Test {
protected:
    // Builds a 400 x 80 field in the middle of the screen with separate text and placeholder
    // children. Each reported change is appended to `changes`, so tests can check how often the
    // field reports as well as what.
    InputFieldTest() {
        Node& c = engine.World().CreateNode("Canvas");
        c.isUI = true;
        c.AddComponent<Canvas>();
        Node& n = c.CreateChild("inputField");
        n.rect.sizeDelta = {400, 80};
        n.AddComponent<Image>();
        field = &n.AddComponent<InputField>();
        Node& t = n.CreateChild("Text");
        t.rect.anchorMin = {0, 0};
        t.rect.anchorMax = {1, 1};
        t.rect.sizeDelta = {0, 0};
        field->textComponent = &t.AddComponent<Text>();
        field->placeholder = &n.CreateChild("Placeholder").AddComponent<Text>();
        field->characterLimit = 5;
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        // Worked out after the field's size is set, so taps at this point land on it.
        fieldPoint = ScreenPointOf(n);
    }
    // Puts the whole string into the input queue as a single event and runs a frame, so one call
    // can cause at most one step of typing to check.
    void Type(const std::string& s) {
        InputEvent e;
        e.type = InputEventType::Text;
        e.text = s;
        engine->input.Push(e);
        engine.Frame();
    }
    void Key(const std::string& k) {
        InputEvent e;
        // Key events carry the key's name in the same text member; the type is what keeps "return"
        // from being typed as letters.
        e.type = InputEventType::Key;
        e.text = k;
        engine->input.Push(e);
        engine.Frame();
    }

    testing::TestEngine engine;
    InputField* field = nullptr;
    Vec2 fieldPoint;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndRespectsTheLimit) {
    Type("abc");
    EXPECT_EQ(field->text(), "");  // not focused yet
    engine.Tap(fieldPoint);
    EXPECT_TRUE(field->IsFocused());
    Type("ab\ncé");  // the newline is dropped; é is one character of two bytes
    EXPECT_EQ(field->text(), "abcé");
    // Four characters are present and the limit is five, so x fits and y and z are dropped.
    Type("xyz");
    EXPECT_EQ(field->text(), "abcéx");
    Key("backspace");
    // The second backspace removes é as a whole, both of its bytes, leaving valid text.
    Key("backspace");
    EXPECT_EQ(field->text(), "abc");
    // One entry for each step that altered the text. The typing before the field had focus left
    // none.
    EXPECT_EQ(changes, (std::vector<std::string>{"abcé", "abcéx", "abcé", "abc"}));
}

TEST_F(InputFieldTest, PressElsewhereOrReturnEndsEditing) {
    engine.Tap(fieldPoint);
    Type("hi");
    // Well outside the field, which covers x 160 to 560 and y 600 to 680.
    engine.Tap({10, 10});
    EXPECT_FALSE(field->IsFocused());
    Type("x");
    EXPECT_EQ(field->text(), "hi");

    engine.Tap(fieldPoint);
    std::string ended;
    // Added after the first edit has ended, so the value below can come only from the return key.
    // Focusing the field again kept "hi".
    field->onEndEdit.AddListener([&](const std::string& v) { ended = v; });
    Key("return");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "hi");
}

TEST_F(InputFieldTest, DisplayShowsTextCaretAndPlaceholder) {
    engine.Frame();
    EXPECT_TRUE(field->placeholder->GetNode().activeSelf());
    engine.Tap(fieldPoint);
    Type("ab");
    EXPECT_FALSE(field->placeholder->GetNode().activeSelf());
    const std::string shown = field->textComponent->text;
    // The caret may be in either phase of its blink at this moment, so both forms are accepted.
    EXPECT_TRUE(shown == "ab" || shown == "ab|") << shown;
    bool sawCaret = false, sawNone = false;
    for (int i = 0; i < 60; ++i) {  // one second: the caret blinks
        engine.Frame();
        sawCaret = sawCaret || field->textComponent->text == "ab|";
        sawNone = sawNone || field->textComponent->text == "ab";
    }
    EXPECT_TRUE(sawCaret);
    EXPECT_TRUE(sawNone);

    field->SetText("toolongname");  // set by code: cut to the limit, reported once
    EXPECT_EQ(field->text(), "toolo");
    // The text is already "toolo", so this call must report nothing; the count of one below proves
    // it.
    field->SetText("toolo");
    EXPECT_EQ(changes.back(), "toolo");
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "toolo"), 1);
}

TEST(Utf8, LengthPrefixAndDropLast) {
    // The four characters take 1, 2, 3 and 4 bytes, so each UTF-8 length is covered and a byte
    // count would give 10.
    EXPECT_EQ(Utf8Length("aé€😀"), 4u);
    EXPECT_EQ(Utf8Prefix("aé€😀", 2), "aé");
    // Asking for more characters than there are returns the whole string.
    EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
    // All four bytes of the last character go, not just the final one; the empty string below
    // stays empty.
    EXPECT_EQ(Utf8DropLast("a😀"), "a");
    EXPECT_EQ(Utf8DropLast(""), "");
}

}  // namespace
}  // namespace tess
