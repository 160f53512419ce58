#pragma once
// Builds the engine's services from the options: data and cache folders, resource roots, the two
// preference stores and the layered settings.
#include <string>

#include "app/Options.h"
#include "engine/io/ResourceRoots.h"
#include "engine/scene/Engine.h"

// The resource folders for these options: --resources DIR or the folder beside the program, with
// $TESSAROO_RESOURCES laid over it. Overlay warnings are logged here.
tess::ResourceLocation LocateGameResources(const Options& options, const std::string& argv0);

// Fills the file-side services of `s` (paths, resources, stores, settings); the caller supplies the
// drawing, sound, web and platform backends.
void AddStandardServices(tess::EngineServices& s, const Options& options, const tess::ResourceLocation& resources);
