#pragma once
// Holds the two music sources (background and the continue offer); lives for the whole run, made once
// by the first scene. Music plays only while it is switched on. Both are streams, and one stream sounds
// at a time: the game never plays the two together (the offer pauses the background before its own
// starts, and the background starts again from its beginning after).
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class AppContext;

class MusicManager : public tess::Component {
public:
    explicit MusicManager(const AppContext& app) : app_(app) {}

    // Set by the scene builder (clips and looping too); sources on this node or its children.
    tess::AudioSource* audioSourceBG = nullptr;
    tess::AudioSource* audioSourceSave = nullptr;

    // Adds the two looping sources with the shipped music under `node` and returns the manager.
    static MusicManager& Build(tess::Node& node, const AppContext& app);

    void Awake() override;

    // Starts the source from its beginning at `volume`, only while music is on.
    void Play(tess::AudioSource* source, float volume);
    void Pause(tess::AudioSource* source);
    void UnPause(tess::AudioSource* source);
    void Stop(tess::AudioSource* source);
    bool IsPlaying(const tess::AudioSource* source) const;

private:
    const AppContext& app_;
};
