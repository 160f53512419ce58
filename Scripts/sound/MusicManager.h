#pragma once
// Holds the two music sources (background and the continue offer); lives for the whole run.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class MusicManager : public tess::Component {
public:
    static inline MusicManager* instance = nullptr;

    // Set by the scene builder (clips and looping too); sources on this node or its children.
    tess::AudioSource* audioSourceBG = nullptr;
    tess::AudioSource* audioSourceSave = nullptr;

    // Adds the two looping sources with the shipped music under `node` and returns the manager.
    static MusicManager& Build(tess::Node& node);

    void Awake() override;
    void OnDestroy() override;

    // Starts the source from its beginning at `volume`, only while music is on.
    void Play(tess::AudioSource* source, float volume);
    void Pause(tess::AudioSource* source);
    void UnPause(tess::AudioSource* source);
    void Stop(tess::AudioSource* source);
    bool IsPlaying(const tess::AudioSource* source) const;
};
