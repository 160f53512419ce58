#pragma once
// Every scene the game has, registered with the engine by name.
#include <optional>
#include <string>

#include "Scripts/model/Daily.h"
#include "Scripts/model/Mode.h"

class AppContext;

namespace tess {
class Engine;
}

struct LaunchOptions {
    std::optional<model::Mode> mode;        // open this mode's game scene directly
    std::optional<model::DailyDate> daily;  // open the daily challenge of that day directly
    std::optional<std::string> replay;      // open the replay viewer on this file
};

// The builders are handed `app`, which must outlive the engine's scenes.
void RegisterGameScenes(tess::Engine& engine, const LaunchOptions& launch, AppContext& app);
std::string StartSceneName(tess::Engine& engine, const LaunchOptions& launch, AppContext& app);
