#pragma once
// Alpha, interactivity and hit blocking for a whole UI subtree; nested groups multiply.
#include "engine/scene/Component.h"

namespace tess {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace tess
