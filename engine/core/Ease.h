#pragma once

namespace tess {

// Default is the tweening utility's curve where no ease is named: a gentle out-quad.
enum class Ease { Default, Linear, OutQuad, InQuad, InOutQuad, OutBack, InBack, OutBounce, OutCubic, InOutSine };

// Maps linear progress t in [0, 1] to eased progress (may overshoot for the back eases).
float Evaluate(Ease ease, float t);

}  // namespace tess
