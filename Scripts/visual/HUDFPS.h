#pragma once
// A small frames-per-second window in the top-left corner, tinted by the measured rate; shown only
// when the setting "showFps" is on. It survives scene loads and can be dragged.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SpriteRenderer.h"

namespace tess {
class Image;
class Text;
}  // namespace tess

class HUDFPS : public tess::Component {
public:
    static constexpr tess::Color GREEN{0, 1, 0, 1};
    static constexpr tess::Color RED{1, 0, 0, 1};
    static constexpr tess::Color YELLOW{1, 0.92156863f, 0.015686275f, 1};

    tess::Rect startRect{10, 10, 75, 50};  // screen pixels, top-left origin
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f;
    int nbDecimal = 1;

    // The rate in fixed-point notation with nbDecimal (clamped to 0..10) decimals; "NaN" for no rate.
    static std::string FormatRate(float rate, int nbDecimal);
    // Green from 30, red above 10, yellow otherwise (and for no rate).
    static tess::Color TintFor(float rate);

    void Awake() override;
    void Start() override;
    void Update() override;
    // Lays out the window at startRect with the current tint (our small immediate-mode pass).
    void OnGUI();
    void DoMyWindow(int windowID);

    const std::string& FpsText() const { return sFPS; }
    tess::Color CurrentColor() const { return color; }
    bool IsShown() const { return window_ != nullptr; }
    std::string LabelText() const;

private:
    struct LabelStyle {
        tess::Color textColor = tess::Color::White();
        tess::TextAnchor alignment = tess::TextAnchor::MiddleCenter;
    };
    tess::Routine FPS();
    void Measure();
    void BuildWindow();
    void Drag();

    float accum = 0;
    int frames = 0;
    tess::Color color = tess::Color::White();
    std::string sFPS;
    std::optional<LabelStyle> style;

    tess::Image* window_ = nullptr;
    tess::Text* label_ = nullptr;
    bool dragging_ = false;
    tess::Vec2 dragFrom_{0, 0};
};
