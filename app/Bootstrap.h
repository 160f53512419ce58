#pragma once
// Builds the engine's services from the options: data and cache folders, resource roots, the two
// preference stores and the layered settings.
#include <memory>

#include "app/Options.h"
#include "engine/scene/Engine.h"

// Fills the file-side services of `s` (paths, resources, stores, settings); the caller supplies the
// drawing, sound, web and platform backends.
void AddStandardServices(tess::EngineServices& s, const Options& options);
