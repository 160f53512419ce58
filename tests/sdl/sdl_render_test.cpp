// Draws a known frame in a real window (the test runs under a private X server) and reads it back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/TempDir.h"
#include "engine/core/Log.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, a});
    return px;
}

class SdlRenderTest : public ::testing::Test {
protected:
    static constexpr Color kBackground{20 / 255.0f, 30 / 255.0f, 60 / 255.0f, 1};

    void SetUp() override {
        // Pixel checks use the software renderer: reading back the accelerated (llvmpipe) renderer
        // under Xvfb now and then returns stale pixels.
        SdlWindowOptions options;
        options.software = true;
        std::string error;
        window = SdlWindow::Open(options, &error);
        ASSERT_TRUE(window) << error;
        render = std::make_unique<SdlRenderBackend>(*window);
        white = render->CreateTexture(8, 8, Solid(8, 8, 255, 255, 255));
        ASSERT_NE(white, 0u);
    }

    bool Capture() { return render->CaptureRGB(rgb, width, height); }
    // The pixel at (x, y) of the last capture; outside it (or with no capture) the test fails and the
    // colour is one no pixel has.
    Rgb At(int x, int y) const {
        const bool inside = x >= 0 && y >= 0 && x < width && y < height;
        const size_t i =
            inside ? (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3 : 0;
        if (!inside || i + 2 >= rgb.size()) {
            ADD_FAILURE() << "pixel " << x << "," << y << " is outside the capture of " << width << "x" << height;
            return {-1, -1, -1};
        }
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    void ExpectNear(int x, int y, Rgb want, int tolerance = 3) const {
        const Rgb got = At(x, y);
        EXPECT_LE(std::abs(got.r - want.r), tolerance)
            << "at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b;
        EXPECT_LE(std::abs(got.g - want.g), tolerance)
            << "at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b;
        EXPECT_LE(std::abs(got.b - want.b), tolerance)
            << "at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b;
    }
    void ExpectBackground(int x, int y) const { ExpectNear(x, y, {20, 30, 60}); }

    DrawQuad Quad(TextureId tex, Rect dst, Color color = Color::White()) const {
        DrawQuad q;
        q.texture = tex;
        q.dst = dst;
        q.color = color;
        return q;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderBackend> render;
    TextureId white = 0;
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
};

TEST_F(SdlRenderTest, PortraitWindowAndCaptureOfTheDrawableSize) {
    const WindowSize points = window->PointSize();
    EXPECT_EQ(points.width * 16, points.height * 9);
    EXPECT_GT(render->ScreenWidth(), 0);
    render->BeginFrame(kBackground);
    render->EndFrame();
    ASSERT_TRUE(Capture());
    EXPECT_EQ(width, render->ScreenWidth());
    EXPECT_EQ(height, render->ScreenHeight());
    EXPECT_EQ(rgb.size(), static_cast<size_t>(width) * height * 3);
    ExpectBackground(0, 0);
    ExpectBackground(width - 1, height - 1);
    // A pixel outside the capture is a failure of the test, not a read past the buffer.
    for (const auto& [x, y] : {std::pair{width, 0}, {0, height}, {-1, 0}, {0, -1}})
        EXPECT_NONFATAL_FAILURE(At(x, y), "outside the capture");
}

TEST_F(SdlRenderTest, TintAlphaAdditiveRotationClipFlipAndNineSlice) {
    // A texture with a 10-pixel red border around a green middle, for 9-slicing.
    std::vector<uint8_t> framed;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            framed.insert(framed.end(), {uint8_t(border ? 255 : 0), uint8_t(border ? 0 : 255), 0, 255});
        }
    const TextureId frame = render->CreateTexture(30, 30, framed);
    // Left half red, right half blue, for mirroring.
    const TextureId halves = render->CreateTexture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    ASSERT_NE(frame, 0u);
    ASSERT_NE(halves, 0u);

    render->BeginFrame(kBackground);
    render->Draw(Quad(white, {50, 50, 100, 100}, {1, 0.5f, 0, 1}));            // tint
    render->Draw(Quad(white, {200, 50, 100, 100}, {1, 1, 1, 0.5f}));           // half transparent
    render->Draw(Quad(white, {350, 50, 100, 100}, {0, 100 / 255.0f, 0, 1}));   // green base ...
    DrawQuad add = Quad(white, {350, 50, 100, 100}, {100 / 255.0f, 0, 0, 1});  // ... plus red light
    add.blend = BlendMode::Additive;
    render->Draw(add);
    DrawQuad bar = Quad(white, {300, 290, 200, 20}, {1, 1, 0, 1});  // horizontal bar ...
    bar.rotation = 90;                                              // ... stood upright
    render->Draw(bar);
    DrawQuad clipped = Quad(white, {50, 450, 200, 100}, {0, 0, 1, 1});
    clipped.clip = true;
    clipped.clipRect = {50, 450, 100, 100};
    render->Draw(clipped);
    DrawQuad mirrored = Quad(halves, {550, 50, 100, 50});
    mirrored.flipX = true;
    render->Draw(mirrored);
    DrawQuad sliced = Quad(frame, {300, 600, 200, 100});
    sliced.slice[0] = sliced.slice[1] = sliced.slice[2] = sliced.slice[3] = 10;
    sliced.sliceScale = 2;  // borders 20 pixels on screen
    render->Draw(sliced);
    render->Draw(Quad(12345, {0, 0, 50, 50}));  // unknown texture: nothing
    render->EndFrame();
    EXPECT_EQ(render->DrawCallsLastFrame(), 8);
    ASSERT_TRUE(Capture());

    ExpectNear(100, 100, {255, 128, 0});
    ExpectNear(250, 100, {138, 143, 158});  // halfway between white and the background
    ExpectNear(400, 100, {100, 100, 0});
    // The bar turned about its centre (400, 300): it now runs from y 200 to 400 at x 390..410.
    ExpectNear(400, 220, {255, 255, 0});
    ExpectNear(400, 380, {255, 255, 0});
    ExpectBackground(320, 300);
    ExpectBackground(480, 300);
    ExpectNear(100, 500, {0, 0, 255});
    ExpectBackground(200, 500);        // cut off by the clip
    ExpectNear(570, 75, {0, 0, 255});  // mirrored: blue on the left
    ExpectNear(630, 75, {255, 0, 0});
    // Borders keep their 20 pixels; stretched whole, the left border would be 66 pixels wide.
    ExpectNear(310, 650, {255, 0, 0});
    ExpectNear(330, 650, {0, 255, 0});
    ExpectNear(400, 610, {255, 0, 0});
    ExpectNear(400, 650, {0, 255, 0});
    ExpectNear(490, 690, {255, 0, 0});
    ExpectBackground(25, 25);
}

TEST_F(SdlRenderTest, NineSliceRotatesAsOnePiece) {
    const TextureId frame = render->CreateTexture(30, 30, Solid(30, 30, 0, 255, 0));
    render->BeginFrame(kBackground);
    DrawQuad q = Quad(frame, {300, 400, 200, 40});
    q.slice[0] = q.slice[1] = q.slice[2] = q.slice[3] = 10;
    q.rotation = 90;  // now 40 wide and 200 tall about (400, 420)
    render->Draw(q);
    render->EndFrame();
    ASSERT_TRUE(Capture());
    ExpectNear(400, 330, {0, 255, 0});
    ExpectNear(400, 510, {0, 255, 0});
    ExpectBackground(310, 420);
    ExpectBackground(490, 420);
}

TEST_F(SdlRenderTest, TextIsDrawnAndCachedPerStringSizeAndFace) {
    const TextureId text = render->RenderText("Tessaroo", 48, TextFace::BodyBold);
    ASSERT_NE(text, 0u);
    EXPECT_EQ(render->RenderText("Tessaroo", 48, TextFace::BodyBold), text);
    EXPECT_NE(render->RenderText("Tessaroo", 24, TextFace::BodyBold), text);
    EXPECT_EQ(render->RenderText("", 48, TextFace::BodyBold), 0u);
    for (TextFace other : {TextFace::Body, TextFace::Display}) {
        const TextureId id = render->RenderText("Tessaroo", 48, other);
        EXPECT_NE(id, 0u);
        EXPECT_NE(id, text);
    }
    const TextureInfo info = render->Info(text);
    EXPECT_GT(info.width, 150);  // eight bold letters at 48 pixels
    EXPECT_GT(info.height, 40);
    // The display face is a font of its own, not the body face under another name.
    EXPECT_NE(render->Info(render->RenderText("0123456789", 48, TextFace::Display)).width,
              render->Info(render->RenderText("0123456789", 48, TextFace::BodyBold)).width);

    render->BeginFrame(kBackground);
    render->Draw(Quad(text, {100, 800, static_cast<float>(info.width), static_cast<float>(info.height)}));
    render->EndFrame();
    ASSERT_TRUE(Capture());
    int inked = 0, white = 0;
    for (int y = 800; y < 800 + info.height; ++y)
        for (int x = 100; x < 100 + info.width; ++x) {
            const Rgb p = At(x, y);
            if (p.r != 20 || p.g != 30 || p.b != 60) ++inked;
            if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
        }
    const int box = info.width * info.height;
    EXPECT_GT(inked, box / 10);
    EXPECT_LT(inked, box * 9 / 10);
    EXPECT_GT(white, 100);
    ExpectBackground(95, 790);
}

TEST_F(SdlRenderTest, TheHeadlessTextEstimateFollowsEachFace) {
    // The runner lays text out by an estimate; it stays near what the window measures, face by face.
    NullRenderBackend estimate;
    const char* strings[] = {
        "0",        "1234",  "98760",     "Score",     "Best",           "How to play",           "Continue?",
        "Settings", "Sound", "Your name", "Player 42", "Privacy policy", "Watch a video to clear"};
    for (TextFace face : {TextFace::Body, TextFace::BodyBold, TextFace::Display}) {
        SCOPED_TRACE(static_cast<int>(face));
        double widthShare = 0;
        int count = 0;
        for (int px : {24, 56}) {
            for (const char* text : strings) {
                const TextureInfo real = render->Info(render->RenderText(text, px, face));
                const TextureInfo guess = estimate.Info(estimate.RenderText(text, px, face));
                ASSERT_GT(real.width, 0) << text;
                const double share = static_cast<double>(guess.width) / real.width;
                EXPECT_GT(share, 0.7) << text << " at " << px;
                EXPECT_LT(share, 1.35) << text << " at " << px;
                EXPECT_NEAR(guess.height, real.height, real.height * 0.1) << text << " at " << px;
                widthShare += share;
                ++count;
            }
        }
        EXPECT_NEAR(widthShare / count, 1.0, 0.08);
    }
}

TEST_F(SdlRenderTest, GeneratedJewelKeepsItsColours) {
    const std::filesystem::path jewel = std::filesystem::path(TESS_GENERATED_RESOURCES) / "Sprites/jewel_3.png";
    if (!std::filesystem::exists(jewel)) GTEST_SKIP() << "no generated art at " << jewel;
    const TextureId tex = render->LoadTexture(jewel);
    ASSERT_NE(tex, 0u);
    const TextureInfo info = render->Info(tex);
    ASSERT_GT(info.width, 0);

    SDL_Surface* loaded = IMG_Load(jewel.string().c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(surface);
    const int cx = info.width / 2, cy = info.height / 2;
    const auto* px = static_cast<const uint8_t*>(surface->pixels) + cy * surface->pitch + cx * 4;
    const Rgb want{px[0], px[1], px[2]};
    const int alpha = px[3];
    SDL_FreeSurface(surface);
    ASSERT_EQ(alpha, 255) << "the jewel's middle should be opaque";

    render->BeginFrame(kBackground);
    render->Draw(Quad(tex, {200, 200, static_cast<float>(info.width), static_cast<float>(info.height)}));
    render->EndFrame();
    ASSERT_TRUE(Capture());
    ExpectNear(200 + cx, 200 + cy, want, 6);
}

TEST_F(SdlRenderTest, CaptureMidFrameSeesTheFrameSoFar) {
    render->BeginFrame(kBackground);
    render->Draw(Quad(white, {0, 0, 40, 40}, {1, 0, 0, 1}));
    ASSERT_TRUE(Capture());
    ExpectNear(20, 20, {255, 0, 0});
    render->Draw(Quad(white, {0, 0, 40, 40}, {0, 0, 1, 1}));
    render->EndFrame();
    ASSERT_TRUE(Capture());
    ExpectNear(20, 20, {0, 0, 255});
    ASSERT_TRUE(Capture());  // twice after the present: the same picture
    ExpectNear(20, 20, {0, 0, 255});
}

TEST_F(SdlRenderTest, BadInputsGiveNoTextureNotACrash) {
    Log::SetQuiet(true);
    EXPECT_EQ(render->LoadTexture("/nonexistent/nothing.png"), 0u);
    {
        // A header declaring 30000 x 30000 pixels is refused before anything is decoded.
        const testing::TempDir dir("tess-huge");
        const auto huge = dir / "huge.png";
        std::string png("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x75\x30\x00\x00\x75\x30", 24);
        std::ofstream(huge, std::ios::binary) << png << std::string(20, '\0');
        EXPECT_EQ(render->LoadTexture(huge), 0u);
    }
    EXPECT_EQ(render->CreateTexture(4, 4, std::vector<uint8_t>(10)), 0u);
    EXPECT_EQ(render->CreateTexture(0, 4, {}), 0u);
    EXPECT_EQ(render->Info(999).width, 0);
    render->UpdateTexture(white, std::vector<uint8_t>(3));  // wrong size: ignored
    render->UpdateTexture(999, Solid(8, 8, 0, 0, 0));
    Log::SetQuiet(false);

    render->UpdateTexture(white, Solid(8, 8, 0, 255, 0));
    render->BeginFrame(kBackground);
    render->Draw(Quad(white, {0, 0, 40, 40}));
    render->EndFrame();
    ASSERT_TRUE(Capture());
    ExpectNear(20, 20, {0, 255, 0});
}

TEST_F(SdlRenderTest, ManyDistinctStringsKeepABoundedSetOfTextures) {
    SdlRenderBackend small(*window, SdlRenderLimits{8, 1u << 20});
    const TextureId first = small.RenderText("0", 20, TextFace::Body);
    ASSERT_NE(first, 0u);
    for (int i = 1; i < 200; ++i) ASSERT_NE(small.RenderText(std::to_string(i), 20, TextFace::Body), 0u);
    EXPECT_EQ(small.TextureCount(), 8u);
    EXPECT_EQ(small.Info(first).width, 0);  // pushed out, and its id is not handed to another string
    const TextureId again = small.RenderText("0", 20, TextFace::Body);
    EXPECT_NE(again, first);
    EXPECT_GT(small.Info(again).width, 0);
}

// Each window test opens the display and closes it again when its window goes. An X server that
// resets once its last client has left refuses the next test's connection for a moment, and SDL
// then quietly takes its offscreen driver: a 1024 x 768 "display" whose pixels are not the window's.
TEST(SdlWindowOpen, EveryWindowInARowIsOnTheXServer) {
    SdlWindowOptions options;
    options.software = true;  // the GL driver, loaded and unloaded each round, keeps what it allocates
    for (int round = 0; round < 20; ++round) {
        std::string error;
        auto window = SdlWindow::Open(options, &error);
        ASSERT_TRUE(window) << "round " << round << ": " << error;
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11") << "round " << round;
        SDL_Rect bounds{0, 0, 0, 0};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &bounds), 0) << SDL_GetError();
        const WindowSize want = SdlWindow::FitPortrait(bounds.w, bounds.h);
        const WindowSize got = window->PointSize();
        EXPECT_EQ(got.width, want.width) << "round " << round;
        EXPECT_EQ(got.height, want.height) << "round " << round;
    }
}

TEST(SdlWindowOpen, NoDisplayIsAClearErrorNotACrash) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    std::string error;
    auto window = SdlWindow::Open(&error);
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace tess
