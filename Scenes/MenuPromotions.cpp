/*
 * Adds two promotion panels to the menu canvas, a cross-promotion on the right of the mascot and a
 * native ad on the left. Each is built from plain widgets first, then gets a script component that
 * is given pointers to the widgets it works with.
 */
#include "Scenes/MenuPromotions.h"

#include "AdController/CrossProm/Scripts/CrossPromotionScript.h"
#include "SDKScripts/native/NativeAdScript.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/ScreenUI.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RawImage.h"
#include "engine/scene/ui/Slider.h"
#include "engine/scene/ui/Text.h"

namespace {

// Beside the mascot, in canvas pixels from the canvas centre.
constexpr tess::Vec2 CROSS_POS{255, 70};
// Mirrors the cross panel: at 200 wide, the two span 155 to 355 on either side of the centre,
// leaving the middle 310 pixels free.
constexpr tess::Vec2 NATIVE_POS{-255, 70};
constexpr tess::Vec2 PANEL_SIZE{200, 270};
// At 180 wide it leaves 10 pixels on each side of the panel. Centred at y 62 it spans 8 to 116,
// just above the progress bar, which spans -4 to 4.
constexpr tess::Vec2 VIDEO_SIZE{180, 108};

void BuildCrossPanel(tess::Node& canvas, AppContext& app) {
    tess::Node& panel = screens::Place(canvas, "CrossPanel", CROSS_POS, PANEL_SIZE);
    screens::AddImage(panel, "panel", true);
    auto& group = panel.AddComponent<tess::CanvasGroup>();
    auto& whole = panel.AddComponent<tess::Button>();
    // The panel's Play button is the keyboard's stop; the whole panel is for the pointer.
    whole.focusRole = tess::FocusRole::Skip;

    tess::Node& video = screens::Place(panel, "CrossVideo", {0, 62}, VIDEO_SIZE);
    auto& image = video.AddComponent<tess::RawImage>();
    // The picture takes no pointer hits, so a click on it goes to the panel's own button behind
    // it.
    image.raycastTarget = false;

    tess::Node& bar = screens::Place(panel, "CrossProgress", {0, 0}, {VIDEO_SIZE.x, 8});
    tess::Image& track = bar.AddComponent<tess::Image>();
    track.color = tess::Color::FromBytes(60, 50, 90);
    track.raycastTarget = false;
    tess::Node& fill = bar.CreateChild("Fill");
    screens::Stretch(fill);
    tess::Image& fillImage = fill.AddComponent<tess::Image>();
    fillImage.color = tess::Color::FromBytes(110, 220, 120);
    fillImage.raycastTarget = false;
    auto& slider = bar.AddComponent<tess::Slider>();
    // The slider works on the fill node, so the track behind it keeps its full width.
    slider.fillRect = &fill;

    tess::Text& name = screens::AddText(panel, "CrossName", {0, -36}, {180, 40}, "", 24, tess::TextFace::Display);
    name.color = tess::Color::FromBytes(255, 236, 180);  // light on the panel's purple
    tess::Button& play = screens::AddButton(app, panel, "CrossPlay", {0, -96}, {160, 64}, "button_green", "Play", {});

    auto& cross = panel.AddComponent<CrossPromotionScript>();
    cross.parentGroup = &group;
    cross.productName = &name;
    cross.play = &play;
    cross.parentButton = &whole;
    cross.img = &image;
    cross.progress = &slider;
}

void BuildNativeAd(tess::Node& canvas, AppContext& app) {
    tess::Node& panel = screens::Place(canvas, "NativeAdPanel", NATIVE_POS, PANEL_SIZE);
    tess::Image& plate = screens::AddImage(panel, "panel", true);
    plate.raycastTarget = false;
    plate.enabled = false;  // shown with the ad
    tess::Node& holder = panel.CreateChild("NativeAd");
    // The script sits on a child node, so it needs uiParent to reach the panel that holds the
    // plate.
    auto& native = holder.AddComponent<NativeAdScript>(app.ads);
    native.uiParent = &panel;
}

}  // namespace

void AddMenuPromotions(tess::Node& menuCanvas, AppContext& app) {
    BuildCrossPanel(menuCanvas, app);
    BuildNativeAd(menuCanvas, app);
}
