/*
 * Combines the widget's two flags with its node's active state.
 */
#include "engine/scene/ui/Selectable.h"

#include "engine/scene/Node.h"

namespace tess {

bool Selectable::Usable() const { return enabled && interactable && GetNode().ActiveInHierarchy(); }

}  // namespace tess
