/*
 * Picks the sound backend at run time: a failed Open returns null and its reason goes into the log
 * line, then the silent backend takes its place.
 */
#include "engine/sdl/SdlAudio.h"

#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlAudioBackend.h"

namespace tess {

std::unique_ptr<AudioBackend> OpenSdlAudioOrNull() {
    std::string error;
    if (auto sdl = SdlAudioBackend::Open(&error)) return sdl;
    Log::Warning("audio: no sound device (" + error + "); the game plays silently");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace tess
