/*
 * Averages the frame rate and shows it in a small UI window. Update adds each frame's rate to
 * accum, and the FPS routine turns the sum into text and tint at each interval, then clears it.
 * Measuring runs whether or not Start built the window; without one, OnGUI returns early.
 */
#include "Scripts/visual/HUDFPS.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UILayout.h"

namespace {
constexpr tess::Color kWindowBackground{0.15f, 0.15f, 0.15f, 0.8f};
constexpr int kCanvasOrder = 10000;  // above every screen
}  // namespace

std::string HUDFPS::FormatRate(float rate, int decimals) {
    // Infinity is reported as "NaN" too.
    if (!std::isfinite(rate)) return "NaN";
    decimals = std::clamp(decimals, 0, 10);
    char buf[64];
    // The largest float has 39 digits, so with sign, point and 10 decimals the text is 51
    // characters and fits the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(rate));
    return buf;
}

tess::Color HUDFPS::TintFor(float rate) {
    if (rate >= 30) return GREEN;
    if (rate > 10) return RED;
    return YELLOW;  // also for a rate that is not a number
}

void HUDFPS::Awake() { GetNode().GetScene().DontDestroyOnLoad(GetNode()); }

void HUDFPS::Start() {
    if (GetEngine().settings().GetBool("showFps", false)) BuildWindow();
    StartRoutine(FPS());
}

void HUDFPS::Update() {
    // At time scale 1 a frame of 0.02 s adds 50; at scale 0.5 it adds 25.
    const tess::Time& t = GetEngine().time;
    // A zero-length frame has no rate; skipping it keeps the sum finite.
    if (t.unscaledDeltaTime() > 0) accum += t.timeScale / t.unscaledDeltaTime();
    ++frames;
    OnGUI();
}

tess::Routine HUDFPS::FPS() {
    for (;;) {
        Measure();
        co_await tess::WaitForSeconds(frequency);
    }
}

void HUDFPS::Measure() {
    // With no frames counted yet there is no average; the NaN becomes the text "NaN" and the
    // yellow tint.
    const float rate = frames > 0 ? accum / static_cast<float>(frames) : std::nanf("");
    sFPS = FormatRate(rate, nbDecimal);
    color = TintFor(rate);
    accum = 0;
    frames = 0;
}

std::string HUDFPS::LabelText() const { return sFPS + " FPS"; }

void HUDFPS::BuildWindow() {
    tess::Node& canvas = GetNode().CreateChild("FpsCanvas");
    canvas.AddComponent<tess::Canvas>().sortingOrder = kCanvasOrder;
    tess::Node& win = canvas.CreateChild("FpsWindow");
    // Anchor and pivot are both the top-left corner, so OnGUI can place the window by its distance
    // from there.
    win.rect.anchorMin = win.rect.anchorMax = {0, 1};
    win.rect.pivot = {0, 1};
    window_ = &win.AddComponent<tess::Image>();
    // The window takes no clicks from the screens below it; Drag reads the touches from the input
    // directly.
    window_->raycastTarget = false;
    tess::Node& text = win.CreateChild("FpsLabel");
    text.rect.anchorMin = {0, 0};
    text.rect.anchorMax = {1, 1};
    text.rect.sizeDelta = {0, 0};
    label_ = &text.AddComponent<tess::Text>();
    label_->raycastTarget = false;
    label_->fontSize = 22;
}

void HUDFPS::OnGUI() {
    if (!window_) return;
    if (!style) style = LabelStyle{};
    const tess::Color tint = updateColor ? color : tess::Color::White();
    window_->color = {kWindowBackground.r * tint.r, kWindowBackground.g * tint.g, kWindowBackground.b * tint.b,
                      kWindowBackground.a * tint.a};
    label_->color = {style->textColor.r * tint.r, style->textColor.g * tint.g, style->textColor.b * tint.b,
                     style->textColor.a * tint.a};
    label_->alignment = style->alignment;
    // Runs before the placing below, so a drag moves the window in the same frame.
    DoMyWindow(0);
    // The window rect is in screen pixels; the canvas lays out in canvas pixels.
    const tess::RenderBackend& screen = GetEngine().render();
    const float scale = tess::UIScreen::For(screen.ScreenWidth(), screen.ScreenHeight()).scale;
    tess::Node& win = window_->GetNode();
    // startRect counts y downwards and the canvas upwards, hence the minus: y 10 at scale 2 gives
    // -5.
    win.rect.anchoredPosition = {startRect.x / scale, -startRect.y / scale};
    win.rect.sizeDelta = {startRect.width / scale, startRect.height / scale};
}

void HUDFPS::DoMyWindow(int /*windowID*/) {
    if (label_) label_->text = LabelText();
    if (allowDrag) Drag();
}

void HUDFPS::Drag() {
    const tess::Input& input = GetEngine().input;
    if (input.touchCount() == 0) {
        dragging_ = false;
        return;
    }
    const tess::Touch touch = input.GetTouch(0);
    const float screenH = static_cast<float>(GetEngine().render().ScreenHeight());
    const tess::Vec2 gui{touch.position.x, screenH - touch.position.y};  // top-left origin, like startRect
    if (touch.phase == tess::TouchPhase::Began) {
        // Only a touch that begins inside the window can drag it; one that slides in later does
        // not.
        dragging_ = startRect.Contains(gui);
    } else if (dragging_ && touch.phase == tess::TouchPhase::Moved) {
        startRect.x += gui.x - dragFrom_.x;
        startRect.y += gui.y - dragFrom_.y;
    } else if (touch.phase == tess::TouchPhase::Ended || touch.phase == tess::TouchPhase::Canceled) {
        dragging_ = false;
    }
    // Kept on every frame with a touch, so each move adds only its own step: x going 100, 108, 115
    // shifts the window by 8, then 7.
    dragFrom_ = gui;
}
