#pragma once
// The hint on the board: ghost tiles of the suggested piece on the cells it would take and a glow on
// its tray slot, both pulsing, for two seconds.
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class HintGhost : public tess::Component {
public:
    static constexpr double SHOWN_FOR = 2.0;  // seconds on the animation clock
    static constexpr double PULSE_HALF = 0.25;

    // Set by the scene builder: the ghost tiles go under the board's grid (they move with it), the
    // glow under the tray slot's backdrop.
    tess::Ref<tess::Node> grid;
    std::vector<tess::Ref<tess::Node>> slots;

    struct Shown {
        int slot = 0;
        int row = 0;
        int col = 0;
        bool operator==(const Shown&) const = default;
    };

    // Ghost tiles of jewel `idSprite` at `cells` (world positions of the cells), each `tileScale` across
    // as a placed tile is; the slot of `what` glows. A hint still shown is replaced.
    void Show(const Shown& what, const std::vector<tess::Vec3>& cells, int idSprite, float tileScale);
    void Hide();
    // The hint on the board now, if any.
    std::optional<Shown> Current() const { return shown_; }

    void OnDestroy() override;

private:
    void Pulse(tess::Node& n, float from, float to);
    std::vector<tess::Ref<tess::Node>> nodes_;
    std::optional<Shown> shown_;
    tess::TweenRef timer_;
};
