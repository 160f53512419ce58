/*
 * Shapes linear progress with the curve an Ease names. Evaluate pins both ends before choosing a
 * formula, so progress at or below 0 gives exactly 0 and at or above 1 exactly 1.
 */
#include "engine/core/Ease.h"

#include <cmath>

namespace tess {
namespace {
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness: each shift of t centres the next one, and the added constant
// is its lowest point. Neighbours meet at 1; at t = 2/2.75 the third gives 0.0625 + 0.9375.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Default:
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InQuad: return t * t;
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBack: {
            const float u = t - 1;
            // Passes the target and comes back: t = 0.5 already gives about 1.088. InBack mirrors
            // this, with about -0.088 there.
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutSine: return -0.5f * (std::cos(3.14159265f * t) - 1);
    }
    return t;
}

}  // namespace tess
