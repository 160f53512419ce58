#pragma once
// The names of the dialogs and panels on screen, in drawing order (the front one last).
#include <string>
#include <vector>

namespace tess {
class Scene;
}

std::vector<std::string> ShownDialogs(tess::Scene& scene);
