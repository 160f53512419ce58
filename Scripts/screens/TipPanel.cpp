/*
 * Builds the tip window under the canvas and wires it to its controller. The TipController sits on
 * the stretched root; it is given both modes' sprites and handles to the frame, the two pictures
 * and the backdrop, so it can later swap the pictures without searching the tree. The root is
 * returned to the caller, still without the controller's parts, which have to be filled in
 * separately.
 */
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/screens/TipController.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"

using screens::Place;

tess::Node& BuildTipPanel(tess::Node& canvas, AppContext& app) {
    tess::SpriteLibrary& sprites = canvas.GetScene().GetEngine().sprites();
    tess::Node& root = canvas.CreateChild("TipPanel");
    screens::Stretch(root);
    TipController& tip = root.AddComponent<TipController>(app);
    // The button's callback outlives this function, so it captures this handle instead of the
    // reference; a click after the controller is gone then does nothing.
    tess::Ref<TipController> self(&tip);
    tip.blackImage = &screens::AddBackdrop(root, "TipShadow", 0.7f);
    tip.bombIcon = sprites.Get("bomb");
    tip.timeIcon = sprites.Get("time_bonus");
    tip.bombTxt = sprites.Get("tip_bomb_text");
    tip.timeTxt = sprites.Get("tip_time_text");

    tess::Node& frame = Place(root, "Tip", {0, 0}, {600, 620});
    screens::AddImage(frame, "panel", true);
    tip.frame = &frame;
    tess::Node& header = Place(frame, "Header", {0, 300}, {500, 100});
    screens::AddImage(header, "panel_header", true).raycastTarget = false;
    screens::AddText(header, "Caption", {0, 4}, {420, 70}, "How to play", 44);

    // Both pictures are laid out for the bomb mode and switched by the mode when the scene starts.
    tess::Node& icon = Place(frame, "Icon", {0, 150}, {72, 72});
    tess::Image& iconImage = screens::AddImage(icon, "");
    iconImage.sprite = tip.bombIcon;
    iconImage.raycastTarget = false;
    icon.SetLocalScale(1.6f);
    tip.icon = &iconImage;
    tess::Node& text = Place(frame, "Text", {0, -40}, {500, 200});
    tess::Image& textImage = screens::AddImage(text, "");
    textImage.sprite = tip.bombTxt;
    textImage.raycastTarget = false;
    tip.txt = &textImage;

    // Closing goes through the controller's SetActive rather than hiding the frame directly, so
    // opening and closing share one path.
    screens::AddButton(app, frame, "TipClose", {0, -230}, {300, 100}, "button_green", "Got it", [self] {
        if (self) self->SetActive(false);
    }).focusRole = tess::FocusRole::First;
    // Just the frame is switched off here; the root and the controller on it are left active.
    frame.SetActive(false);
    return root;
}
