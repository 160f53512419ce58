#pragma once
// A whole engine for game tests: null drawing (720 x 1280) and sound backends, a scripted web client,
// a recording platform, the shipped and generated resources, stores in a fresh temp folder, the
// shipped settings, the manual clock and a fixed seed. Each test has its own app context.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "Scripts/context/AppContext.h"
#include "common/TempDir.h"
#include "common/find_component.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"

class GameTestFixture : public ::testing::Test {
protected:
    static constexpr uint64_t kSeed = 20240611;
    static constexpr double kFrame = 1.0 / 60;

    GameTestFixture();
    ~GameTestFixture() override;

    tess::Engine& E() { return *engine_; }
    tess::Scene& World() { return engine_->World(); }
    // Runs `frames` frames of 1/60 s.
    void Step(int frames);
    // Runs whole 1/60 s frames until at least `seconds` have passed.
    void Seconds(double seconds);

    const std::filesystem::path& TempDir() const { return dir_.Path(); }
    // The first component of type T in the scene, or null.
    template <class T>
    T* Find() const {
        return FindComponent<T>(engine_->World());
    }

    tess::testing::TempDir dir_{"tess-game"};
    AppContext app;  // outlives the engine, whose components hold it
    tess::NullRenderBackend* screen = nullptr;
    tess::FakeHttpClient* http = nullptr;
    tess::RecordingPlatform* platform = nullptr;
    std::unique_ptr<tess::Engine> engine_;
};
