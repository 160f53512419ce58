/*
 * Supplies what the scene builders share. The first function creates objects that outlive a scene
 * and is written to be called on every load, adding the sound pool, music and overlay only when
 * they are absent; the second makes helpers that belong to one scene and are built anew each time.
 */
#include "Scenes/PersistentObjects.h"

#include "SDKScripts/AdLayer.h"
#include "Scenes/GameAdLink.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/GameParts.h"
#include "Scripts/share/ShareAndLeaderboardServices.h"
#include "Scripts/sound/MusicManager.h"
#include "Scripts/sound/PoolsSound.h"
#include "Scripts/visual/EffectPrefabs.h"
#include "Scripts/visual/EffectSpawner.h"
#include "Scripts/visual/HUDFPS.h"
#include "Scripts/visual/MyResources.h"
#include "Scripts/visual/ViewSettings.h"
#include "engine/scene/Engine.h"

void EnsurePersistentObjects(tess::Scene& scene, AppContext& app) {
    if (!app.sound.pool) {
        tess::Node& n = scene.CreateNode("PoolsSound");
        // The context keeps a pointer to the pool across scene loads, so the node has to be moved
        // out of the scene's lifetime.
        scene.DontDestroyOnLoad(n);
        app.sound.pool = &n.AddComponent<PoolsSound>();
    }
    if (!app.music) {
        tess::Node& n = scene.CreateNode("MusicManager");
        scene.DontDestroyOnLoad(n);
        app.music = &MusicManager::Build(n, app);
    }
    CreateAdLayer(scene, app.ads, GameAdLink(app));
    CreateShareAndLeaderboardServices(scene, app);
    // No context field records the overlay, so it is looked up by node name; the name here and the
    // one created below must stay the same.
    if (!scene.PersistentRoot().Find("HUDFPS")) {
        tess::Node& n = scene.CreateNode("HUDFPS");
        scene.DontDestroyOnLoad(n);
        n.AddComponent<HUDFPS>();
    }
}

void AddSceneCommons(tess::Scene& scene, GameParts* parts) {
    view::ApplyFocusRing(scene.GetEngine());
    tess::Node& resources = scene.CreateNode("MyResources");
    MyResources& sprites = resources.AddComponent<MyResources>();
    sprites.LoadDefaults(scene.GetEngine().sprites());
    tess::Node& effectsNode = scene.CreateNode("EffectSpawner");
    EffectSpawner& effects = effectsNode.AddComponent<EffectSpawner>();
    effects.objectPrefabs = EffectPrefabs::All();
    if (!parts) return;
    parts->resources = &sprites;
    parts->effects = &effects;
}
