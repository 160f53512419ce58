/*
 * Lends out effect players and takes them back, so that sounds reuse nodes. GetObjectForType takes
 * the player that has been idle longest or copies the prefab; after a single play the Sound hands
 * itself to PoolObject, which leads to Release at once or after a delay. The list holds idle
 * players, so one that is lent out is not tracked here.
 */
#include "Scripts/sound/PoolsSound.h"

#include <algorithm>

#include "Scripts/sound/Sound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"

tess::Prefab PoolsSound::DefaultPlayerPrefab() {
    return {"Sound", [](tess::Node& n) {
                auto& source = n.AddComponent<tess::AudioSource>();
                n.AddComponent<Sound>().audioSource = &source;
            }};
}

void PoolsSound::Awake() {
    GetNode().GetScene().DontDestroyOnLoad(GetNode());
    audioClips.clear();
    // Keyed by clip name: of two clips with the same name, the later one stays.
    for (const auto& clip : GetEngine().audio().LoadFolder("Sounds")) audioClips[clip->name] = clip;
    if (audioClips.empty()) tess::Log::Warning("sound pool: no clips found in Sounds");
}

// This merely forgets the handles; PoolObject() without arguments also destroys the nodes.
void PoolsSound::Start() { pooledObjects.clear(); }

Sound* PoolsSound::GetObjectForType(const std::string& /*objectType*/, PoolSource source, PoolPlace place) {
    const bool underPool = place == PoolPlace::UnderPool;
    Sound* player = nullptr;
    // Players destroyed from outside (a full teardown) are skipped rather than handed out.
    while (!player && !pooledObjects.empty()) {
        player = pooledObjects.front().get();
        pooledObjects.erase(pooledObjects.begin());
    }
    if (player) {
        player->GetNode().SetActive(true);
    } else {
        // The one case that returns null: nothing idle is left and the caller does not accept a
        // new copy.
        if (source == PoolSource::FreeOnly) return nullptr;
        tess::Node& made = GetNode().GetScene().Instantiate(objectPrefab, underPool ? &GetNode() : nullptr);
        made.name = objectPrefab.name;
        player = made.GetComponent<Sound>();
        // A template without a Sound still works; Sound finds or adds its own audio source when it
        // first plays.
        if (!player) player = &made.AddComponent<Sound>();
        // Sound::PlaySound returns the player through this handle; without it a new copy would
        // never come back after a single play.
        player->pool = this;
    }
    if (underPool && player->GetNode().Parent() != &GetNode()) player->GetNode().SetParent(&GetNode());
    return player;
}

void PoolsSound::PoolObject(Sound* obj, float time) {
    if (!obj) return;
    // Zero releases synchronously, so the player can be handed out again as soon as this returns.
    // Sound passes 0 when its clip is null.
    if (time == 0) {
        Release(*obj);
        return;
    }
    tess::Ref<PoolsSound> pool(this);
    tess::Ref<Sound> player(obj);
    // Bound to the player: if it is gone by then, there is nothing to return.
    tess::tw::DelayedCall(
        time,
        [pool, player] {
            if (pool && player) pool->Release(*player.get());
        },
        *obj);
}

void PoolsSound::PoolObject() {
    // Players still lent out are not in the list, so they survive this and can be returned later.
    for (auto& ref : pooledObjects)
        if (Sound* s = ref.get()) GetNode().GetScene().Destroy(&s->GetNode());
    pooledObjects.clear();
}

bool PoolsSound::IsPooled(const Sound* obj) const {
    return std::any_of(pooledObjects.begin(), pooledObjects.end(),
                       [obj](const tess::Ref<Sound>& r) { return r.get() == obj; });
}

void PoolsSound::Release(Sound& obj) {
    obj.GetNode().SetActive(false);
    if (obj.GetNode().Parent() != &GetNode()) obj.GetNode().SetParent(&GetNode());
    // A player is listed once even if it was handed back twice.
    if (!IsPooled(&obj)) pooledObjects.emplace_back(&obj);
}
