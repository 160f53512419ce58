/*
 * Sets up a scene with nothing but a background and the replay viewer, then opens the file. The
 * close callback and the key handler are attached before the file is opened, so both are in place
 * from the first moment.
 */
#include "Scenes/ReplayScene.h"

#include "Scenes/PersistentObjects.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/replay/ReplayViewerPanel.h"
#include "Scripts/screens/ScreenUI.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"

namespace {

constexpr int UI_ORDER = 10;

// Alone on its scene, the viewer takes the back key itself.
class ReplaySceneKeys : public tess::Component {
public:
    explicit ReplaySceneKeys(AppContext& app) : app_(app) {}
    // Assigned just after the component is added; until then Update ignores the back key.
    tess::Ref<ReplayViewer> viewer;
    void Update() override {
        if (viewer && GetEngine().input.BackKeyDown()) viewer->BackKey(app_.idPopup);
    }

private:
    AppContext& app_;
};

}  // namespace

void BuildReplayScene(tess::Scene& scene, AppContext& app, const std::string& file) {
    EnsurePersistentObjects(scene, app);
    AddSceneCommons(scene);
    // Only the UI: the background covers the window, so no world camera is needed.
    tess::Node& canvas = scene.CreateNode("ReplayCanvas");
    canvas.AddComponent<tess::Canvas>().sortingOrder = UI_ORDER;
    tess::Node& bg = canvas.CreateChild("Background");
    screens::CoverScreen(bg);
    tess::Image& bgImage = screens::AddImage(bg, "background");
    bgImage.raycastTarget = false;
    bgImage.cover = true;

    ReplayViewer& viewer = BuildReplayViewer(canvas, app);
    tess::Engine& engine = scene.GetEngine();
    // Captures the engine and not the scene, because loading another scene ends this one.
    viewer.onClosed = [&engine] { engine.LoadScene("Loading"); };
    canvas.AddComponent<ReplaySceneKeys>(app).viewer = &viewer;
    // Back presses hand this value to the viewer, so a popup left over from earlier must not
    // linger in it.
    app.idPopup = Popup::None;
    viewer.Open(file);
}
