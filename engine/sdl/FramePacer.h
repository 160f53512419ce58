#pragma once
// How long to sleep after a frame so the game runs at its target rate. A vsynced present already waits
// for the display, so when the display is no faster than the target there is nothing left to wait.
namespace tess {

struct FramePacer {
    // busySeconds: the frame's time so far, including any wait inside the present.
    static double SleepSeconds(double busySeconds, int targetFrameRate, bool vsync, int refreshRate);
    // Whole milliseconds to sleep, rounded down so the frame is never late because of the sleep.
    static int SleepMilliseconds(double busySeconds, int targetFrameRate, bool vsync, int refreshRate);
};

}  // namespace tess
