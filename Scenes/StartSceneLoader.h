#pragma once
// Opens the scene after start-up (the setting "startScene", "Menu" by default) a moment after the
// start-up scene has started.
#include <string>

#include "engine/scene/Component.h"

class StartSceneLoader : public tess::Component {
public:
    static constexpr double DELAY = 1.5;
    static constexpr const char* DEFAULT_SCENE = "Menu";

    void Start() override;
    // Whether a scene can open straight after start-up (only the menu can).
    static bool CanStart(const std::string& scene);
    // The scene to open: the setting when it names a scene that can start, else the menu.
    static std::string TargetScene(tess::Engine& engine);
};
