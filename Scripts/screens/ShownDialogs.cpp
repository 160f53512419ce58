#include "Scripts/screens/ShownDialogs.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"
#include "Scripts/stats/StatsScreen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/InputField.h"

namespace {

using Named = std::map<const tess::Node*, std::string>;

void Add(Named& out, const tess::Node* n, const char* name) {
    if (n) out[n] = name;
}

Named DialogNodes(tess::Scene& scene) {
    Named out;
    if (Setting::instance) Add(out, Setting::instance->frame.get(), "Setting");
    if (GameOver::instance) Add(out, GameOver::instance->frame.get(), "GameOver");
    if (HighScore::instance) Add(out, HighScore::instance->frame.get(), "HighScore");
    if (SaveMe::instance) Add(out, SaveMe::instance->Frame.get(), "SaveMe");
    if (TipController::instance) Add(out, TipController::instance->frame.get(), "TipController");
    if (LeaderBoard* board = LeaderBoard::instance) {
        Add(out, board->Frame.get(), "LeaderBoard");
        Add(out, board->noti.get(), "LeaderBoardNoti");
        if (tess::InputField* input = board->inputField.get()) Add(out, &input->GetNode(), "LeaderBoardRename");
    }
    if (StatsScreen* stats = StatsScreen::In(scene)) Add(out, stats->frame.get(), "Statistics");
    if (ReplayViewer* viewer = ReplayViewer::In(scene)) Add(out, viewer->frame.get(), "Replay");
    return out;
}

void Walk(const tess::Node& n, const Named& wanted, std::vector<std::string>& out) {
    if (!n.activeSelf() || n.IsDestroyPending()) return;
    auto it = wanted.find(&n);
    if (it != wanted.end()) out.push_back(it->second);
    for (const auto& child : n.Children()) Walk(*child, wanted, out);
}

void FindCanvases(tess::Node& n, std::vector<std::pair<int, tess::Node*>>& out) {
    if (auto* canvas = n.GetComponent<tess::Canvas>()) {
        out.emplace_back(canvas->sortingOrder, &n);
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
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (const auto& [order, node] : canvases) {
        if (!node->ActiveInHierarchy()) continue;
        Walk(*node, wanted, out);
    }
    return out;
}
