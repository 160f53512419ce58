/*
 * Works out how much of a frame's time budget is left to sleep, with zero meaning no wait.
 */
#include "engine/sdl/FramePacer.h"

#include <cmath>

namespace tess {

double FramePacer::SleepSeconds(double busySeconds, int targetFrameRate, bool vsync, int refreshRate) {
    if (targetFrameRate <= 0) return 0;
    if (vsync && refreshRate > 0 && targetFrameRate >= refreshRate) return 0;
    // At a target of 60 with 0.010 s busy, about 0.0067 s is left, which SleepMilliseconds turns
    // into 6.
    const double left = 1.0 / targetFrameRate - busySeconds;
    return left > 0 ? left : 0;
}

int FramePacer::SleepMilliseconds(double busySeconds, int targetFrameRate, bool vsync, int refreshRate) {
    return static_cast<int>(std::floor(SleepSeconds(busySeconds, targetFrameRate, vsync, refreshRate) * 1000.0));
}

}  // namespace tess
