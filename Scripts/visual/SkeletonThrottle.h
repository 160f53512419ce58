#pragma once
// The time keeping both skeleton throttles share: frame time accumulates, and an update is due once
// a whole interval has gathered. The remainder stays and is counted again at the next update.
class SkeletonThrottle {
public:
    static constexpr float DEFAULT_INTERVAL = 1.0f / 24.0f;

    // Adds a frame; true when an update is due.
    static bool Accumulate(float& deltaTime, float frame, float timeInterval) {
        deltaTime += frame;
        return deltaTime >= timeInterval;
    }
    // The time the update advances by; leaves the remainder in deltaTime.
    static float Take(float& deltaTime, float timeInterval) {
        const float advance = deltaTime;
        deltaTime -= timeInterval;
        return advance;
    }
};
