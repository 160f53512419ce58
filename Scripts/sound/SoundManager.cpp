#include "Scripts/sound/SoundManager.h"

#include "Scripts/board/Data.h"
#include "Scripts/sound/PoolsSound.h"
#include "Scripts/sound/Sound.h"
#include "engine/core/Log.h"

void SoundManager::PlaySound(const std::string& name, float volume) {
    if (Data::isSound != 1) return;
    PoolsSound* pool = PoolsSound::instance;
    if (!pool) {
        tess::Log::Warning("sound '" + name + "': no sound pool in the scene");
        return;
    }
    // The clip is looked up before a player is taken, so an unknown name cannot strand a player.
    auto it = pool->audioClips.find(name);
    if (it == pool->audioClips.end() || !it->second) {
        tess::Log::Warning("sound '" + name + "': no such clip in Sounds");
        return;
    }
    if (Sound* player = pool->GetObjectForType("", PoolSource::FreeOrNew, PoolPlace::UnderPool))
        player->PlaySound(it->second, volume, Playback::Once);
}
