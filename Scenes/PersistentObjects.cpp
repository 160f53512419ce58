#include "Scenes/PersistentObjects.h"

#include "SDKScripts/AdLayer.h"
#include "Scenes/GameAdLink.h"
#include "Scripts/share/ShareAndLeaderboardServices.h"
#include "Scripts/sound/MusicManager.h"
#include "Scripts/sound/PoolsSound.h"
#include "Scripts/visual/EffectPrefabs.h"
#include "Scripts/visual/EffectSpawner.h"
#include "Scripts/visual/HUDFPS.h"
#include "Scripts/visual/MyResources.h"
#include "engine/scene/Engine.h"

void EnsurePersistentObjects(tess::Scene& scene) {
    if (!PoolsSound::instance) {
        tess::Node& n = scene.CreateNode("PoolsSound");
        scene.DontDestroyOnLoad(n);
        n.AddComponent<PoolsSound>();
    }
    if (!MusicManager::instance) {
        tess::Node& n = scene.CreateNode("MusicManager");
        scene.DontDestroyOnLoad(n);
        MusicManager::Build(n);
    }
    CreateAdLayer(scene, GameAdLink());
    CreateShareAndLeaderboardServices(scene);
    if (!scene.PersistentRoot().Find("HUDFPS")) {
        tess::Node& n = scene.CreateNode("HUDFPS");
        scene.DontDestroyOnLoad(n);
        n.AddComponent<HUDFPS>();
    }
}

void AddSceneCommons(tess::Scene& scene) {
    tess::Node& resources = scene.CreateNode("MyResources");
    resources.AddComponent<MyResources>().LoadDefaults(scene.GetEngine().sprites());
    tess::Node& effects = scene.CreateNode("EffectSpawner");
    effects.AddComponent<EffectSpawner>().objectPrefabs = EffectPrefabs::All();
}
