#pragma once
// The UI graphics that catch touches, collected in draw order by one walk, so many points can be tested
// against one frame's layout (a touch, or every button the focus might reach).
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ui/UILayout.h"

namespace tess {

class Canvas;
class Node;
class Scene;
class Selectable;

struct UITarget {
    Node* node = nullptr;
    const Canvas* canvas = nullptr;
    UIGeometry geometry;
    float alpha = 1;            // of its canvas groups
    bool interactable = false;  // its canvas groups allow interaction
};

// An enabled button or input field met on the same walk, with the groups above it.
struct UISelectableVisit {
    Selectable* selectable = nullptr;
    UIGeometry geometry;
    bool interactable = false;    // its canvas groups allow interaction
    bool blocksRaycasts = false;  // and let touches reach it
};

class UITargets {
public:
    void Collect(Scene& scene, const UIScreen& screen);
    // The top-most target at a canvas point (origin bottom-left), or null.
    const UITarget* TopAt(Vec2 canvasPoint) const;
    const std::vector<UITarget>& All() const { return targets_; }
    // In draw order.
    const std::vector<UISelectableVisit>& Selectables() const { return selectables_; }

private:
    std::vector<UITarget> targets_;
    std::vector<UISelectableVisit> selectables_;
};

// The button or input field that handles touches on the node: the nearest enabled one on it or above it
// (up to its canvas); null when there is none.
Selectable* HandlerOf(Node* node);

}  // namespace tess
