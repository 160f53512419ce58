#include "Scripts/share/ShareAndLeaderboardServices.h"

#include "Scripts/leaderboard/DataServer.h"
#include "Scripts/share/ShareNativeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

tess::Node& CreateShareAndLeaderboardServices(tess::Scene& scene) {
    if (DataServer::instance && ShareNativeManager::Instance) return DataServer::instance->GetNode();
    tess::Node& node = scene.CreateNode("ShareAndLeaderboard");
    scene.DontDestroyOnLoad(node);
    if (!DataServer::instance) node.AddComponent<DataServer>();
    if (!ShareNativeManager::Instance) node.AddComponent<ShareNativeManager>();
    return node;
}
