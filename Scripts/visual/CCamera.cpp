/*
 * Fits an orthographic camera to the screen from a range of design sizes. SetUp turns the range
 * into aspect limits, and UpdateCamera measures the screen, picks the size for the orientation and
 * then reports the change. Update compares the screen size with the last one measured and refits
 * only when it differs.
 */
#include "Scripts/visual/CCamera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

void CCamera::Awake() {
    SetUp();
    UpdateCamera();
}

void CCamera::Start() {
    // Repeats the work of Awake, so design fields set in between still take effect.
    SetUp();
    UpdateCamera();
}

void CCamera::Update() {
    const tess::RenderBackend& screen = GetEngine().render();
    if (screen.ScreenWidth() != screenWidth || screen.ScreenHeight() != screenHeight) UpdateCamera();
}

void CCamera::SetUp() {
    cam = GetNode().GetComponent<tess::Camera>();
    matchWidth = minWidth == maxWidth;
    if (!HasDesignRange()) {
        minAspect = maxAspect = 0;
        return;
    }
    if (landscape) {
        minAspect = minWidth / std::min(minHeight, maxHeight);
        maxAspect = maxWidth / std::max(minHeight, maxHeight);
    } else {
        minAspect = minHeight / std::max(minWidth, maxWidth);
        maxAspect = maxHeight / std::min(minWidth, maxWidth);
    }
}

bool CCamera::HasDesignRange() const { return minWidth > 0 && minHeight > 0 && maxWidth > 0 && maxHeight > 0; }

void CCamera::UpdateCamera() {
    const tess::RenderBackend& screen = GetEngine().render();
    screenWidth = screen.ScreenWidth();
    screenHeight = screen.ScreenHeight();
    // A minimised window or an unset design range would give a zero or infinite camera: keep the last fit.
    if (screenWidth <= 0 || screenHeight <= 0 || !HasDesignRange() || !cam) {
        if (!warned_)
            tess::Log::Warning("CCamera: no camera, design range or screen size; the camera is left as it is");
        // Never cleared, so an unusable state that lasts or returns is logged once.
        warned_ = true;
        return;
    }
    if (landscape) {
        aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
        SetUpForLandscape();
    } else {
        aspect = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
        SetUpForPortrait();
    }
    virtualHeight = cam->orthographicSize * 200;
    virtualWidth = landscape ? virtualHeight * aspect : virtualHeight / aspect;
    if (onScreenSizeChanged) onScreenSizeChanged();
}

void CCamera::SetUpForPortrait() {
    if (!cam) return;
    // Only this copy is clamped; aspect keeps the real value for the comparison at the end.
    float c = aspect;
    if (c > maxAspect) c = maxAspect;
    if (c < minAspect) c = minAspect;
    if (matchWidth) {
        // A design 1080 wide at aspect 2 gives width 5.4 and height 10.8, so the virtual size
        // becomes 1080 by 2160.
        width = minWidth / 200;
        height = c * width;
    } else {
        height = minHeight / 200;
        width = height / c;
    }
    // A screen taller than the design range shows the whole design width and more height.
    cam->orthographicSize = aspect < maxAspect ? height : aspect * width;
}

void CCamera::SetUpForLandscape() {
    if (!cam) return;
    float c = aspect;
    if (c > maxAspect) c = maxAspect;
    if (c < minAspect) c = minAspect;
    // A design 1920 wide with a minimum aspect of 1.6 gets 9.6 / 1.333 = 7.2 on a 4:3 screen, a
    // virtual size of 1920 by 1440.
    if (matchWidth) {
        width = minWidth / 200;
        height = width / c;
    } else {
        height = minHeight / 200;
        width = c * height;
    }
    // A screen narrower than the design range keeps the whole design width.
    cam->orthographicSize = aspect < minAspect ? width / aspect : height;
}
