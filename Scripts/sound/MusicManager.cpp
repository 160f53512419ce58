/*
 * Creates the two looping music sources and wraps their controls in null checks. The music switch
 * is read in Play alone: Pause, UnPause and Stop act whatever its value, so turning the switch off
 * does not silence a source that is already playing.
 */
#include "Scripts/sound/MusicManager.h"

#include "Scripts/context/AppContext.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

MusicManager& MusicManager::Build(tess::Node& node, const AppContext& app) {
    tess::Engine& engine = node.GetScene().GetEngine();
    auto source = [&](const char* name, const char* clip) {
        tess::AudioSource& s = node.CreateChild(name).AddComponent<tess::AudioSource>();
        s.clip = engine.audio().LoadStream(clip);  // streamed: the two tracks are minutes of sound
        s.loop = true;
        return &s;
    };
    tess::AudioSource* bg = source("MusicBG", "Music/music_bg");
    tess::AudioSource* save = source("MusicSave", "Music/music_continue");
    // The manager keeps plain pointers to sources owned by child nodes, so those children must
    // live as long as it does; Awake makes their shared parent persistent.
    MusicManager& m = node.AddComponent<MusicManager>(app);
    m.audioSourceBG = bg;
    m.audioSourceSave = save;
    return m;
}

void MusicManager::Awake() { GetNode().GetScene().DontDestroyOnLoad(GetNode()); }

void MusicManager::Play(tess::AudioSource* source, float volume) {
    if (!source || app_.isMusic != 1) return;
    // Volume first, so the opening samples are not heard at the previous level.
    source->SetVolume(volume);
    source->Play();
}

void MusicManager::Pause(tess::AudioSource* source) {
    if (source) source->Pause();
}

void MusicManager::UnPause(tess::AudioSource* source) {
    if (source) source->UnPause();
}

void MusicManager::Stop(tess::AudioSource* source) {
    if (source) source->Stop();
}

bool MusicManager::IsPlaying(const tess::AudioSource* source) const { return source && source->IsPlaying(); }
