#pragma once
// The scene `tessaroo --replay FILE` opens: the background and the replay viewer on that file; closing
// the viewer goes on to the start-up scene and the menu.
#include <string>

class AppContext;

namespace tess {
class Scene;
}

void BuildReplayScene(tess::Scene& scene, AppContext& app, const std::string& file);
