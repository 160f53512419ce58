/*
 * Fits the hint button to the game at each update: whether it shows, whether it can be pressed and
 * what its badge reads, all taken from the manager. A press goes on to Manager::ShowHint.
 */
#include "Scripts/hint/HintButton.h"

#include <optional>

#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Text.h"

std::string HintButton::BadgeText(const std::optional<int>& left) { return left ? std::to_string(*left) : "\u221e"; }

void HintButton::Update() {
    tess::Button* b = button.get();
    if (!b) return;
    const Manager* m = manager.get();
    // The tutorial teaches with its own hand; a game whose opening leads into it shows no button either.
    const bool tutorial = !m || m->phase == Manager::GamePhase::Tutorial ||
                          (m->phase == Manager::GamePhase::Opening && app_.countHelp < 4);
    tess::Node& node = b->GetNode();
    // Equal values mean the node is in the wrong state, for example active during the tutorial, so
    // SetActive runs only on a change.
    if (node.activeSelf() == tutorial) node.SetActive(!tutorial);
    if (tutorial) return;
    const std::optional<int> left = m->HintsLeft();
    // An empty left means no limit and keeps the button pressable; 0 disables it.
    b->interactable = m->phase == Manager::GamePhase::Playing && (!left || *left > 0);
    if (tess::Text* t = badge.get()) {
        const std::string text = BadgeText(left);
        if (t->text != text) t->text = text;
    }
}

void HintButton::Press() {
    if (Manager* m = manager.get()) m->ShowHint();
}
