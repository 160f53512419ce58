/*
 * Builds the continuation dialog under a canvas and wires its two buttons to the SaveMe component
 * placed on the dialog's root. The component gets the backdrop and the frame, the two pieces it
 * needs for showing and hiding.
 */
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/ScreenUI.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

using screens::AddButton;
using screens::Place;

tess::Node& BuildSaveMePanel(tess::Node& canvas, AppContext& app) {
    tess::Node& root = canvas.CreateChild("SaveMePanel");
    screens::Stretch(root);
    SaveMe& offer = root.AddComponent<SaveMe>(app);
    // The click handlers keep this handle and test it on each click, so a click that finds the
    // component gone does nothing.
    tess::Ref<SaveMe> self(&offer);
    offer.imageShadow = &screens::AddBackdrop(root, "SaveMeShadow", 0.7f);

    tess::Node& frame = Place(root, "SaveMe", {0, 0}, {600, 640});
    screens::AddImage(frame, "panel", true);
    offer.Frame = &frame;

    // The frame's top edge is at 640 / 2 = 320, so a header 100 high centred at 310 stands 40
    // above it.
    tess::Node& header = Place(frame, "Header", {0, 310}, {500, 100});
    screens::AddImage(header, "panel_header", true).raycastTarget = false;
    screens::AddText(header, "Caption", {0, 4}, {420, 70}, "Continue?", 44);

    tess::Node& icon = Place(frame, "Icon", {0, 140}, {150, 150});
    screens::AddImage(icon, "btn_play").raycastTarget = false;
    screens::AddText(frame, "Line1", {0, 10}, {540, 50}, "Watch a video to clear", 32, tess::TextFace::Body);
    screens::AddText(frame, "Line2", {0, -35}, {540, 50}, "part of the board and play on", 32, tess::TextFace::Body);

    AddButton(app, frame, "SaveMeOK", {0, -150}, {400, 110}, "button_green", "Watch video", [self] {
        if (self) self->ButtonOK();
    }).focusRole = tess::FocusRole::First;
    AddButton(app, frame, "SaveMeNoThanks", {0, -260}, {300, 84}, "button_grey", "No, thanks", [self] {
        if (self) self->ButtonNoThanks();
    });
    // Only the frame starts inactive. The root stays active, since it carries the component that
    // later shows the frame.
    frame.SetActive(false);
    return root;
}
