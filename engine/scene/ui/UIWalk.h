#pragma once
// Visits every UI node of a scene in draw order: root canvases (under the scene root and the persistent
// root) by sortingOrder, ties in creation order; inside a canvas, parents before children and siblings
// in order. Inactive subtrees are skipped. A canvas nested in another is laid out as a plain node and
// drawn in its parent's pass.
#include <functional>

#include "engine/scene/ui/UILayout.h"

namespace tess {

class Canvas;
class Scene;

struct UIVisit {
    Node* node = nullptr;
    const Canvas* canvas = nullptr;
    UIGeometry geometry;
    float alpha = 1;           // product of the groups above and on the node
    bool interactable = true;  // every group above and on the node is interactable
    bool blocksRaycasts = true;
};

void WalkUI(Scene& scene, const UIScreen& screen, const std::function<void(const UIVisit&)>& visit);

}  // namespace tess
