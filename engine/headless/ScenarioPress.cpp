/*
 * Decides whether a node could be pressed and, if so, where. The checks run from the node's own
 * state to the groups above it, and the first that fails sets the reason. Only a node that passes
 * them all has its rect computed.
 */
#include "engine/headless/ScenarioPress.h"

#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/UILayout.h"

namespace tess::scenario {

std::optional<Vec2> PressPoint(const Node& node, int screenWidth, int screenHeight, std::string& why) {
    if (!node.ActiveInHierarchy()) {
        why = "it is hidden";
        return std::nullopt;
    }
    if (!RootCanvasOf(node)) {
        why = "it is not on a UI canvas";
        return std::nullopt;
    }
    if (const Button* b = node.GetComponent<Button>(); b && (!b->interactable || !b->enabled)) {
        why = "its button is not interactable";
        return std::nullopt;
    }
    float alpha = 1;
    // Starts at the node itself, so its own group counts too. Alphas multiply: 0.5 here under a
    // parent at 0 gives 0, which is hidden. Disabled groups neither block nor fade.
    for (const Node* n = &node; n; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled) continue;
            if (!g->interactable) {
                why = "a canvas group on " + n->name + " is not interactable";
                return std::nullopt;
            }
            alpha *= g->alpha;
        }
    }
    if (alpha <= 0) {
        why = "it is hidden (fully transparent)";
        return std::nullopt;
    }
    const UIScreen screen = UIScreen::For(screenWidth, screenHeight);
    // On a screen 1280 high, a rect with y 100 and height 80 has its centre at 140 from the top,
    // so the result's y is 1140.
    const Rect r = ScreenRectOf(node, screen);
    // Screen rects are top-left based; the input layer counts from the bottom.
    return Vec2{r.x + r.width / 2, static_cast<float>(screenHeight) - (r.y + r.height / 2)};
}

}  // namespace tess::scenario
