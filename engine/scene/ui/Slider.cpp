/*
 * Keeps a value within its limits and shows it through the fill's anchors, reapplied on each
 * Update.
 */
#include "engine/scene/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace tess {

void Slider::SetValue(float v) {
    if (std::isnan(v)) v = minValue;
    // minValue may exceed maxValue, but std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value_ = std::clamp(v, lo, hi);
    Apply();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed limits work too: 4 between 10 and 0 gives -6 / -10 = 0.6.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Apply() {
    if (Node* fill = fillRect.get()) {
        fill->rect.anchorMin.x = 0;
        fill->rect.anchorMax.x = NormalizedValue();
    }
}

}  // namespace tess
