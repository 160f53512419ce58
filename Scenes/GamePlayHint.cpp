#include "Scenes/GamePlayHint.h"

#include <string>

#include "Scripts/flow/GameParts.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/hint/HintButton.h"
#include "Scripts/hint/HintGhost.h"
#include "Scripts/screens/ScreenUI.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace {
constexpr float kButton = 74;          // as the settings button: 0.74 units at 100 pixels a unit
constexpr float kFromRight = 70 + 88;  // the settings button's centre is 70 from the right edge
constexpr float kBadge = 34;
}  // namespace

HintButton& AddHintButton(tess::Node& canvas, AppContext& app, float rowY) {
    auto& control = canvas.AddComponent<HintButton>(app);
    tess::Ref<HintButton> self(&control);
    tess::Button& button =
        screens::AddButton(app, canvas, "ButtonHint", {0, 0}, {kButton, kButton}, "btn_hint", "", [self] {
            if (self) self->Press();
        });
    tess::Node& node = button.GetNode();
    // In the score row beside the settings button, inside the game column whatever the window's shape.
    node.rect.anchorMin = node.rect.anchorMax = {1, 1};
    node.rect.anchoredPosition = {-kFromRight, -rowY};
    // H (and the controller's X) asks for a hint: the keyboard's focus walks the dialogs, not this.
    button.focusRole = tess::FocusRole::Skip;
    tess::Node& badge = screens::Place(node, "HintBadge", {kButton * 0.36f, -kButton * 0.34f}, {kBadge, kBadge});
    screens::AddImage(badge, "hint_badge").raycastTarget = false;
    tess::Text& count = screens::AddText(badge, "Count", {0, 1}, {kBadge, kBadge}, "3", 20, tess::TextFace::BodyBold);
    count.raycastTarget = false;
    control.button = &button;
    control.badge = &count;
    node.SetActive(false);  // until the game knows whether the tutorial runs
    return control;
}

void ConnectHint(HintButton& button, tess::Node& grid, tess::Node& tray, Manager& manager, GameParts& parts) {
    HintGhost& ghost = grid.GetScene().CreateNode("HintGhost").AddComponent<HintGhost>();
    ghost.grid = &grid;
    for (int k = 0; k < 3; ++k) ghost.slots.emplace_back(tray.Find("Slot" + std::to_string(k)));
    parts.hint = &ghost;
    button.manager = &manager;
}
