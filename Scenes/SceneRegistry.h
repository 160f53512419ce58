#pragma once
// Every scene the game has, registered with the engine by name.
#include <optional>
#include <string>

#include "Scripts/model/Daily.h"

namespace tess {
class Engine;
}

struct LaunchOptions {
    std::optional<int> mode;  // open this mode's game scene directly
    std::optional<model::DailyDate> daily;  // open the daily challenge of that day directly
};

void RegisterGameScenes(tess::Engine& engine, const LaunchOptions& launch);
std::string StartSceneName(tess::Engine& engine, const LaunchOptions& launch);
