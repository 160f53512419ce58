#pragma once
// The game's sound backend on the desktop.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace tess {

// The SDL_mixer backend, or (one log line) the silent backend when there is no audio device: a machine
// without sound still runs the game.
std::unique_ptr<AudioBackend> OpenSdlAudioOrNull();

}  // namespace tess
