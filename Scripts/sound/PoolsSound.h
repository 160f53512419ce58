#pragma once
// The pool of effect players and the table of every clip in "Sounds". Lives for the whole run; made
// once, by the first scene.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/visual/PoolOptions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Sound;

class PoolsSound : public tess::Component {
public:
    // Copied when no idle player is available (a node with an AudioSource and a Sound).
    tess::Prefab objectPrefab = DefaultPlayerPrefab();
    std::map<std::string, std::shared_ptr<const tess::AudioClip>> audioClips;

    static tess::Prefab DefaultPlayerPrefab();

    void Awake() override;
    void Start() override;

    // An idle player, or a new copy of the template unless only a free one will do; objectType is not used.
    Sound* GetObjectForType(const std::string& objectType, PoolSource source, PoolPlace place);
    // Returns a player to the idle list after `time` real seconds (at once for 0).
    void PoolObject(Sound* obj, float time);
    // Destroys every idle player.
    void PoolObject();

    size_t PooledCount() const { return pooledObjects.size(); }
    bool IsPooled(const Sound* obj) const;

private:
    void Release(Sound& obj);
    std::vector<tess::Ref<Sound>> pooledObjects;
};
