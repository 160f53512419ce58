#pragma once
// The hint button of the game screen: hidden in the tutorial, its badge shows the hints left in this
// game ("∞" without a limit), and it cannot be pressed when none are left or no game is under way.
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class AppContext;
class Manager;

namespace tess {
class Button;
class Node;
class Text;
}  // namespace tess

class HintButton : public tess::Component {
public:
    explicit HintButton(const AppContext& app) : app_(app) {}

    // Set by the scene builder.
    tess::Ref<Manager> manager;
    tess::Ref<tess::Button> button;
    tess::Ref<tess::Text> badge;

    void Update() override;
    // The button's press.
    void Press();

    // What the badge reads for the hints left (nothing: no limit).
    static std::string BadgeText(const std::optional<int>& left);

private:
    const AppContext& app_;
};
