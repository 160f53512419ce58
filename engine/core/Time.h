#pragma once
// Frame time. The SDL backend feeds the wall clock; tests and the runner feed exact manual steps.
#include <chrono>
#include <cstdint>

namespace tess {

class Time {
public:
    enum class Mode { Real, Manual };

    explicit Time(Mode mode = Mode::Manual) : mode_(mode) {}
    Mode ClockMode() const { return mode_; }

    // Advances one frame by dt real seconds (the game clock by dt * timeScale).
    void Advance(double dt);
    // Real mode: the wall-clock seconds since the previous call (capped so a stall does not jump the game).
    double MeasureRealDelta();

    double realtimeSinceStartup() const { return realTime_; }  // unscaled clock, drives tweens
    double time() const { return gameTime_; }                  // scaled game clock, drives Invoke
    float deltaTime() const { return static_cast<float>(delta_ * timeScale); }
    float unscaledDeltaTime() const { return static_cast<float>(delta_); }
    uint64_t frameCount() const { return frame_; }

    float timeScale = 1.0f;
    int targetFrameRate = 60;
    double fixedStep = 1.0 / 60.0;  // manual clock's default frame

private:
    Mode mode_;
    double realTime_ = 0, gameTime_ = 0, delta_ = 0;
    uint64_t frame_ = 0;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace tess
