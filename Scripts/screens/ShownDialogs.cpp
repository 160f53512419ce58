/*
 * Reports which known dialogs are on screen by matching the scene's active nodes against the
 * frames its dialog components hold. DialogNodes maps each frame node to a name, FindCanvases
 * gathers the canvases, and Walk goes through each active canvas in sorted order, so names come
 * out back to front. The frame decides, not the backdrop or the component's state, so a dialog
 * still playing its closing pulse is listed.
 */
#include "Scripts/screens/ShownDialogs.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"
#include "Scripts/stats/StatsScreen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/InputField.h"

namespace {

using Named = std::map<const tess::Node*, std::string>;

void Add(Named& out, const tess::Node* n, const char* name) {
    // Frames that were never set are skipped, which keeps null out of the map.
    if (n) out[n] = name;
}

// Every dialog of the scene, whichever scene built it.
Named DialogNodes(tess::Scene& scene) {
    Named out;
    scene.ForEachComponent([&out](tess::Component& c) {
        if (auto* d = dynamic_cast<Setting*>(&c)) Add(out, d->frame.get(), "Setting");
        if (auto* d = dynamic_cast<GameOver*>(&c)) Add(out, d->frame.get(), "GameOver");
        if (auto* d = dynamic_cast<HighScore*>(&c)) Add(out, d->frame.get(), "HighScore");
        if (auto* d = dynamic_cast<SaveMe*>(&c)) Add(out, d->Frame.get(), "SaveMe");
        if (auto* d = dynamic_cast<TipController*>(&c)) Add(out, d->frame.get(), "TipController");
        // A leaderboard can add three nodes, since its notice and its rename field are reported as
        // dialogs of their own.
        if (auto* board = dynamic_cast<LeaderBoard*>(&c)) {
            Add(out, board->Frame.get(), "LeaderBoard");
            Add(out, board->noti.get(), "LeaderBoardNoti");
            if (tess::InputField* input = board->inputField.get()) Add(out, &input->GetNode(), "LeaderBoardRename");
        }
        if (auto* d = dynamic_cast<StatsScreen*>(&c)) Add(out, d->frame.get(), "Statistics");
        if (auto* d = dynamic_cast<ReplayViewer*>(&c)) Add(out, d->frame.get(), "Replay");
    });
    return out;
}

void Walk(const tess::Node& n, const Named& wanted, std::vector<std::string>& out) {
    // An inactive or dying node hides everything below it, so the whole subtree is dropped.
    if (!n.activeSelf() || n.IsDestroyPending()) return;
    auto it = wanted.find(&n);
    // The parent is added before its children and siblings follow in child order, so what is drawn
    // later is listed later.
    if (it != wanted.end()) out.push_back(it->second);
    for (const auto& child : n.Children()) Walk(*child, wanted, out);
}

void FindCanvases(tess::Node& n, std::vector<std::pair<int, tess::Node*>>& out) {
    if (auto* canvas = n.GetComponent<tess::Canvas>()) {
        out.emplace_back(canvas->sortingOrder, &n);
        // The search stops at the outermost canvas. Walk reaches a canvas nested inside it anyway,
        // and collecting both would list its dialogs twice.
        return;
    }
    for (const auto& child : n.Children()) FindCanvases(*child, out);
}

}  // namespace

std::vector<std::string> ShownDialogs(tess::Scene& scene) {
    const Named wanted = DialogNodes(scene);
    std::vector<std::pair<int, tess::Node*>> canvases;
    FindCanvases(scene.PersistentRoot(), canvases);
    FindCanvases(scene.Root(), canvases);
    // The sort must be stable: canvases of equal order keep the order they were found in,
    // persistent ones first. Persistent 0 with scene 10 and 0 gives persistent 0, scene 0, scene
    // 10.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (const auto& [order, node] : canvases) {
        // Walk checks nodes from the canvas downwards only, so an inactive ancestor of the canvas
        // has to be caught here.
        if (!node->ActiveInHierarchy()) continue;
        Walk(*node, wanted, out);
    }
    return out;
}
