#include "Scenes/ReplayScene.h"

#include "Scenes/PersistentObjects.h"
#include "Scripts/board/Data.h"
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
    tess::Ref<ReplayViewer> viewer;
    void Update() override {
        if (viewer && GetEngine().input.BackKeyDown()) viewer->BackKey(Data::idPopup);
    }
};

}  // namespace

void BuildReplayScene(tess::Scene& scene, const std::string& file) {
    EnsurePersistentObjects(scene);
    AddSceneCommons(scene);
    // Only the UI: the background covers the window, so no world camera is needed.
    tess::Node& canvas = scene.CreateNode("ReplayCanvas");
    canvas.AddComponent<tess::Canvas>().sortingOrder = UI_ORDER;
    tess::Node& bg = canvas.CreateChild("Background");
    screens::CoverScreen(bg);
    tess::Image& bgImage = screens::AddImage(bg, "background");
    bgImage.raycastTarget = false;
    bgImage.cover = true;

    ReplayViewer& viewer = BuildReplayViewer(canvas);
    tess::Engine& engine = scene.GetEngine();
    viewer.onClosed = [&engine] { engine.LoadScene("Loading"); };
    canvas.AddComponent<ReplaySceneKeys>().viewer = &viewer;
    Data::idPopup = 0;
    viewer.Open(file);
}
