/*
 * Hands the context pointers to its leaderboard client and its share manager, both components of a
 * single node that outlives scene changes.
 */
#include "Scripts/share/ShareAndLeaderboardServices.h"

#include "Scripts/context/AppContext.h"
#include "Scripts/leaderboard/DataServer.h"
#include "Scripts/share/ShareNativeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void CreateShareAndLeaderboardServices(tess::Scene& scene, AppContext& app) {
    // Without this early return, a call with both pointers already set would still leave an empty
    // persistent node behind.
    if (app.dataServer && app.share) return;
    tess::Node& node = scene.CreateNode("ShareAndLeaderboard");
    scene.DontDestroyOnLoad(node);
    if (!app.dataServer) app.dataServer = &node.AddComponent<DataServer>(app);
    if (!app.share) app.share = &node.AddComponent<ShareNativeManager>();
}
