/*
 * Assembles the start-up scene: camera, background, title, caption and a LoadingManager that is
 * handed its target scene, policy address and consent form. The manager has to exist before the
 * form, because the form's builder writes the accept button and a notice line into it and its
 * policy button calls back into it. A camera callback refits the background when the screen size
 * changes.
 */
#include "Scenes/LoadingScene.h"

#include "AdController/Script/StartController.h"
#include "SDKScripts/LoadingManager.h"
#include "Scenes/PersistentObjects.h"
#include "Scenes/StartSceneLoader.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/visual/CCamera.h"
#include "Scripts/visual/CoverBackground.h"
#include "engine/io/Settings.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace {

constexpr int CONSENT_ORDER = 50;
// Text widgets hold one line each, so the notice comes in lines.
constexpr const char* PRIVACY_NOTICE[] = {
    "Tessaroo keeps your scores and settings",   "on this device. To show ads and count",
    "how they do, the game and its ad partners", "use a device identifier and usage data.",
    "Tap Accept to agree; the privacy policy",   "tells you more.",
};

// The consent panel: the notice, the accept button and the policy link; hidden until it is needed.
tess::Node& BuildConsentForm(tess::Scene& scene, AppContext& app, LoadingManager& manager) {
    tess::Node& canvas = scene.CreateNode("ConsentCanvas");
    canvas.AddComponent<tess::Canvas>().sortingOrder = CONSENT_ORDER;
    // Everything the player sees of the panel hangs under this one node, so switching it on or off
    // shows or hides the backdrop, notice and buttons together.
    tess::Node& form = canvas.CreateChild("ConsentForm");
    screens::Stretch(form);
    screens::AddBackdrop(form, "ConsentBackdrop", 0.7f).enabled = true;
    tess::Node& frame = screens::Place(form, "ConsentFrame", {0, 0}, {640, 760});
    screens::AddImage(frame, "panel", true);
    tess::Node& icon = screens::Place(frame, "ConsentIcon", {0, 270}, {120, 120});
    screens::AddImage(icon, "consent_icon").raycastTarget = false;
    screens::AddText(frame, "ConsentTitle", {0, 170}, {560, 60}, "Your privacy", 40, tess::TextFace::Display);
    // The lines step down by 40, so the six sit at 110, 70, 30, -10, -50 and -90. With positions
    // as centres, the last box ends at -110 and the accept button starts at -145; a seventh line
    // would reach -150 and overlap it.
    float y = 110;
    for (const char* line : PRIVACY_NOTICE) {
        tess::Text& t = screens::AddText(frame, "Policy", {0, y}, {560, 40}, line, 25, tess::TextFace::Body);
        // Only the first line's text is kept as the policy text; the null test passes over the
        // later ones.
        if (!manager.policy) manager.policy = &t;
        y -= 40;
    }

    // The policy button's handler keeps this reference and tests it, so a press after the manager
    // is gone does nothing.
    tess::Ref<LoadingManager> self(&manager);
    // The empty last argument gives the button no action here; the manager receives the button
    // itself through its accept field.
    tess::Button& accept =
        screens::AddButton(app, frame, "AcceptButton", {0, -200}, {360, 110}, "button_green", "Accept", {});
    accept.focusRole = tess::FocusRole::First;
    manager.accept = &accept;
    screens::AddButton(app, frame, "PolicyButton", {0, -310}, {360, 84}, "button_grey", "Privacy policy", [self] {
        if (self) self->openPolicy();
    });
    form.SetActive(false);
    return form;
}

}  // namespace

void BuildLoadingScene(tess::Scene& scene, AppContext& app, const std::string& nextScene) {
    tess::Engine& engine = scene.GetEngine();
    EnsurePersistentObjects(scene, app);
    AddSceneCommons(scene);
    scene.CreateNode("StartController").AddComponent<StartController>();

    tess::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = {0, 0, -10};
    auto& camera = cam.AddComponent<tess::Camera>();
    // Half the view's height in world units: 6.4 makes 12.8 units, the 1280 design pixels at 100
    // pixels a unit.
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = tess::Color::FromBytes(24, 14, 48);
    // The game scene's fit: the whole design width on every portrait shape, more height on taller ones.
    auto& fit = cam.AddComponent<CCamera>(ScreenOrientation::Portrait, 720.0f, 1280.0f, 720.0f, 1560.0f);

    tess::Node& bg = scene.CreateNode("Background");
    bg.localPosition = {0, 0, 10};
    auto& bgSprite = bg.AddComponent<tess::SpriteRenderer>();
    bgSprite.sprite = engine.sprites().Get("background");
    tess::Ref<tess::Node> bgRef(&bg);
    tess::Ref<tess::Camera> camRef(&camera);
    const tess::Vec2 artSize = bgSprite.sprite.WorldSize();
    // The references and the art size are captured by value because the locals end with this
    // function, while the callback stays with the camera's fit. Both references are tested since
    // either object may be gone by then.
    fit.onScreenSizeChanged = [bgRef, camRef, artSize] {
        if (bgRef && camRef) CoverView(*bgRef.get(), *camRef.get(), artSize);
    };

    tess::Node& title = scene.CreateNode("Title");
    title.localPosition = {0, 1.5f, 0};
    auto& titleSprite = title.AddComponent<tess::SpriteRenderer>();
    titleSprite.sprite = engine.sprites().Get("title");

    tess::Node& caption = scene.CreateNode("Caption");
    caption.localPosition = {0, -1.2f, 0};
    auto& text = caption.AddComponent<tess::TextMesh>();
    text.text = "Loading...";
    text.fontSize = 20;
    text.characterSize = 0.8f;

    tess::Node& loader = scene.CreateNode("LoadingManager");
    LoadingManager& manager = loader.AddComponent<LoadingManager>(app.ads);
    manager.sceneName = nextScene.empty() ? StartSceneLoader::TargetScene(engine) : nextScene;
    manager.policyURL = engine.settings().GetString("policyUrl", "");
    manager.consentForm = &BuildConsentForm(scene, app, manager);
}
