#include "Scripts/sound/SoundManager.h"

#include "Scripts/sound/PoolsSound.h"
#include "Scripts/sound/Sound.h"
#include "engine/core/Log.h"

void SoundManager::PlaySound(const std::string& name, float volume) const {
    if (isSound_ != 1) return;
    PoolsSound* players = pool.get();
    if (!players) {
        tess::Log::Warning("sound '" + name + "': no sound pool in the scene");
        return;
    }
    // The clip is looked up before a player is taken, so an unknown name cannot strand a player.
    auto it = players->audioClips.find(name);
    if (it == players->audioClips.end() || !it->second) {
        tess::Log::Warning("sound '" + name + "': no such clip in Sounds");
        return;
    }
    if (Sound* player = players->GetObjectForType("", PoolSource::FreeOrNew, PoolPlace::UnderPool))
        player->PlaySound(it->second, volume, Playback::Once);
}
