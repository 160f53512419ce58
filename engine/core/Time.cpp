/*
 * Advances an unscaled and a scaled clock by one frame's delta, and can measure such a delta from
 * the steady clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace tess {

void Time::Advance(double dt) {
    if (dt < 0) dt = 0;
    delta_ = dt;
    realTime_ += dt;
    gameTime_ += dt * timeScale;
    ++frame_;
}

double Time::MeasureRealDelta() {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        // No earlier reading exists, so the first delta is 0.
        return 0;
    }
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::min(dt, 0.25);
}

}  // namespace tess
