// Camera fitting for phone, tablet and desktop screen shapes, and refitting on a resize.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "Scripts/visual/CCamera.h"
#include "engine/scene/Camera.h"

namespace {

// Checks how CCamera turns a design range in pixels and a screen size into the orthographic size
// of the tess::Camera on the same node. The parameterized suite sets the screen, builds the camera
// through MakeCamera and compares the fit before and after one frame. The resize tests keep one
// camera alive, change the screen under it and step frames, because a change is picked up only
// while frames run.
struct FitCase {
    const char* label;
    ScreenOrientation orientation;
    float minW, minH, maxW, maxH;
    int screenW, screenH;
    // Expected results in world units, 200 design pixels to one: 720 wide gives 3.6. halfHeight
    // exceeds height when the screen is narrower than the range allows: 1080 x 2400 has ratio
    // 2.222, so 3.6 * 2.222 = 8.0 while height stays at 7.8.
    float width, height, halfHeight;
};

class CameraFitTest : public GameTestFixture, public ::testing::WithParamInterface<FitCase> {
protected:
    CCamera& MakeCamera(const FitCase& c) {
        // The size must be set before CCamera is added, since the test reads the fit before it
        // steps a frame.
        screen->SetScreenSize(c.screenW, c.screenH);
        tess::Node& n = World().CreateNode("Main Camera");
        cam = &n.AddComponent<tess::Camera>();
        return n.AddComponent<CCamera>(c.orientation, c.minW, c.minH, c.maxW, c.maxH);
    }
    tess::Camera* cam = nullptr;
};

TEST_P(CameraFitTest, FitsTheDesignArea) {
    const FitCase& c = GetParam();
    CCamera& fit = MakeCamera(c);
    EXPECT_NEAR(fit.GetWidth(), c.width, 1e-5);
    EXPECT_NEAR(fit.GetHeight(), c.height, 1e-5);
    EXPECT_NEAR(cam->orthographicSize, c.halfHeight, 1e-5);
    EXPECT_NEAR(fit.virtualHeight, c.halfHeight * 200, 1e-3);
    const bool landscape = c.orientation == ScreenOrientation::Landscape;
    // Height over width in portrait, width over height in landscape. For 1024 x 768 in landscape
    // it is 1.333, so a virtual height of 960 gives a virtual width of 1280.
    const float aspect = landscape ? float(c.screenW) / float(c.screenH) : float(c.screenH) / float(c.screenW);
    EXPECT_NEAR(fit.virtualWidth, landscape ? fit.virtualHeight * aspect : fit.virtualHeight / aspect, 1e-3);
    // Fitting again at the start changes nothing.
    Step(1);
    EXPECT_NEAR(cam->orthographicSize, c.halfHeight, 1e-5);
}

// Portrait design 720 wide, 1280..1560 high: aspect range 16:9 .. 19.5:9.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFitTest,
    ::testing::Values(
        FitCase{"p9x16", ScreenOrientation::Portrait, 720, 1280, 720, 1560, 1080, 1920, 3.6f, 6.4f, 6.4f},
        FitCase{"p9x19_5", ScreenOrientation::Portrait, 720, 1280, 720, 1560, 1080, 2340, 3.6f, 7.8f, 7.8f},
        FitCase{"p9x20", ScreenOrientation::Portrait, 720, 1280, 720, 1560, 1080, 2400, 3.6f, 7.8f, 8.0f},
        FitCase{"p9x21", ScreenOrientation::Portrait, 720, 1280, 720, 1560, 1080, 2520, 3.6f, 7.8f, 8.4f},
        FitCase{"p3x4", ScreenOrientation::Portrait, 720, 1280, 720, 1560, 1536, 2048, 3.6f, 6.4f, 6.4f},
        FitCase{"pLandscapeWindow", ScreenOrientation::Portrait, 720, 1280, 720, 1560, 1280, 720, 3.6f, 6.4f, 6.4f},
        // A landscape camera whose design keeps the height (1280..1560 x 720).
        FitCase{"l16x9", ScreenOrientation::Landscape, 1280, 720, 1560, 720, 1920, 1080, 6.4f, 3.6f, 3.6f},
        FitCase{"l4x3", ScreenOrientation::Landscape, 1280, 720, 1560, 720, 1024, 768, 6.4f, 3.6f, 4.8f},
        FitCase{"l21x9", ScreenOrientation::Landscape, 1280, 720, 1560, 720, 2520, 1080, 7.8f, 3.6f, 3.6f}),
    [](const auto& info) { return std::string(info.param.label); });

class CameraResizeTest : public GameTestFixture {};

TEST_F(CameraResizeTest, AOnePixelChangeRefitsAndCallsBack) {
    tess::Node& n = World().CreateNode("Main Camera");
    auto& cam = n.AddComponent<tess::Camera>();
    auto& fit = n.AddComponent<CCamera>(ScreenOrientation::Portrait, 720, 1280, 720, 1560);
    int calls = 0;
    fit.onScreenSizeChanged = [&calls] { ++calls; };
    // Lets the callbacks of the first frames pass, so that the later counts are measured from a
    // settled number.
    Step(3);
    const int settled = calls;
    Step(3);
    EXPECT_EQ(calls, settled) << "no refit while the size stays";

    screen->SetScreenSize(1080, 2400);
    Step(1);
    EXPECT_EQ(calls, settled + 1);
    EXPECT_NEAR(cam.orthographicSize, 8.0f, 1e-5);
    EXPECT_EQ(fit.screenWidth, 1080);
    EXPECT_EQ(fit.screenHeight, 2400);

    screen->SetScreenSize(1080, 2401);
    Step(1);
    EXPECT_EQ(calls, settled + 2);
    EXPECT_EQ(fit.screenHeight, 2401);
}

TEST_F(CameraResizeTest, AnEmptyScreenOrNoDesignRangeKeepsTheLastFit) {
    tess::Node& n = World().CreateNode("Main Camera");
    auto& cam = n.AddComponent<tess::Camera>();
    n.AddComponent<CCamera>(ScreenOrientation::Portrait, 720, 1280, 720, 1560);
    Step(1);
    screen->SetScreenSize(0, 0);  // a minimised window
    Step(2);
    EXPECT_NEAR(cam.orthographicSize, 6.4f, 1e-5);

    tess::Node& other = World().CreateNode("Unset");
    auto& cam2 = other.AddComponent<tess::Camera>();
    // A value no fit here would produce, so an unwanted refit shows.
    cam2.orthographicSize = 5;
    other.AddComponent<CCamera>();  // the component's own zero defaults
    // The screen is valid again, which leaves the zero design range as the only reason to keep the
    // size.
    screen->SetScreenSize(720, 1280);
    Step(2);
    EXPECT_EQ(cam2.orthographicSize, 5.0f);
}

}  // namespace
