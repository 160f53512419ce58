#pragma once
// The fixture the screen tests build on: the game's engine in a window of the parameter's shape, the
// game's app context, the frame read back as RGB, and captures kept when TESS_SCREENS_DIR is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "common/find_component.h"
#include "engine/platform/PngWriter.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "window_engine.h"

struct WindowShape {
    const char* name;
    int width, height;
};

// The shape's part of a test's name: "540x960" gives "W540_960".
inline std::string WindowShapeName(const WindowShape& s) {
    std::string n = s.name;
    std::replace(n.begin(), n.end(), 'x', '_');
    return "W" + n;
}

class WindowTest : public ::testing::TestWithParam<WindowShape> {
protected:
    // Each suite keeps the engine seed its expectations were written against.
    explicit WindowTest(uint64_t seed) : seed_(seed) {}

    void SetUp() final {
        if (!WindowEngine::HaveArt()) GTEST_SKIP() << "no generated art";
        const std::string error = win_.Open(GetParam().width, GetParam().height, seed_);
        ASSERT_TRUE(error.empty()) << error;
        engine_ = &win_.engine();
        render_ = &win_.render();
        SetUpWindow();
    }
    // What a suite sets up once its window is open (not run when the test is skipped).
    virtual void SetUpWindow() {}

    // A returning player: consent given, the tutorial and the tips seen.
    void SeenEverything() {
        engine_->systemPrefs().SetInt("show_consent_form", 1);
        engine_->prefs().SetInt(Data::KEY_HELP, 4);
        engine_->prefs().SetInt(Data::KEY_TIP_BOMB, 1);
        engine_->prefs().SetInt(Data::KEY_TIP_TIME, 1);
    }

    // The frame drawn last, into rgb_ (its size into w_ and h_).
    void Read() { ASSERT_TRUE(render_->CaptureRGB(rgb_, w_, h_)); }
    // Keeps rgb_ as WHAT_SHAPE.png in the folder TESS_SCREENS_DIR names, when it is set.
    void Keep(const std::string& what) const {
        if (const char* keep = std::getenv("TESS_SCREENS_DIR"))
            tess::WritePngRGB(std::filesystem::path(keep) / (what + "_" + GetParam().name + ".png"), rgb_, w_, h_);
    }

    // The first component of type T in the window's scene, or null.
    template <class T>
    T* Find() {
        return FindComponent<T>(win_.engine().World());
    }

    AppContext app;  // outlives the window's engine
    WindowEngine win_;
    tess::Engine* engine_ = nullptr;
    tess::SdlRenderBackend* render_ = nullptr;
    std::vector<uint8_t> rgb_;
    int w_ = 0, h_ = 0;

private:
    uint64_t seed_;
};
