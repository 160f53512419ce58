/*
 * Gives the version text set at build time, or "unknown".
 */
#include "Scripts/progress/Replay.h"

#ifndef TESS_GAME_VERSION
#define TESS_GAME_VERSION "unknown"
#endif

namespace progress {

std::string_view GameVersion() { return TESS_GAME_VERSION; }

}  // namespace progress
