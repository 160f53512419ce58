#pragma once
// Where the runner's "press" step touches a UI node, or why a player could not press it.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace tess {

class Node;

namespace scenario {

// The centre of the node's screen rect in input pixels (origin bottom-left) on a screen of that size;
// nullopt with `why` set when the node is hidden (inactive, or its groups fade it out completely), not
// interactable (its button, or a canvas group on it or above it) or not under a canvas.
std::optional<Vec2> PressPoint(const Node& node, int screenWidth, int screenHeight, std::string& why);

}  // namespace scenario
}  // namespace tess
