#pragma once
// Fits the orthographic camera on the same node to the screen so the design area stays visible on
// every screen shape; refits whenever the screen's pixel size changes.
#include <functional>

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"

enum class ScreenOrientation { Portrait, Landscape };

class CCamera : public tess::Component {
public:
    CCamera() = default;
    // The design range as the layout gives it (pixels, 100 per world unit).
    CCamera(ScreenOrientation orientation, float minWidth_, float minHeight_, float maxWidth_, float maxHeight_)
        : landscape(orientation == ScreenOrientation::Landscape),
          minWidth(minWidth_),
          minHeight(minHeight_),
          maxWidth(maxWidth_),
          maxHeight(maxHeight_) {}

    bool landscape = false;
    float minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    float virtualWidth = 0, virtualHeight = 0;
    int screenWidth = 0, screenHeight = 0;
    float aspect = 0;
    tess::Camera* cam = nullptr;
    bool matchWidth = false;
    float width = 0, height = 0;
    float minAspect = 0, maxAspect = 0;
    std::function<void()> onScreenSizeChanged;

    // Set-up and the first fitting. Start repeats them so design sizes set after AddComponent count.
    void Awake() override;
    void Start() override;
    void Update() override;

    void UpdateCamera();
    void SetUpForPortrait();
    void SetUpForLandscape();
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

private:
    void SetUp();
    bool HasDesignRange() const;
    bool warned_ = false;
};
