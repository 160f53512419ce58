/*
 * Lets a script drive the replay viewer of the scene on screen and read back what it shows. The
 * steps and the dump look the viewer up in the engine's current world on each call and keep no
 * pointer to it, so they follow a change of scene. Opening a file comes first: the speed and pause
 * steps and the dump go through OpenViewer, which treats a closed viewer like a missing one.
 */
#include "app/runner/ReplayViewRunner.h"

#include <nlohmann/json.hpp>

#include "Scripts/replay/ReplayViewer.h"
#include "app/runner/ReplayRunner.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

// Null both for a scene without a viewer and for a closed one, so callers need one test. The
// opening step cannot use it, as its viewer may still be closed.
ReplayViewer* OpenViewer(tess::Engine& engine) {
    ReplayViewer* viewer = ReplayViewer::In(engine.World());
    return viewer && viewer->IsOpen() ? viewer : nullptr;
}

nlohmann::json DumpViewer(tess::Engine& engine) {
    const ReplayViewer* viewer = OpenViewer(engine);
    if (!viewer) return nullptr;
    nlohmann::json out = {{"file", viewer->File().string()},
                          {"speed", nullptr},
                          {"paused", nullptr},
                          {"move", nullptr},
                          {"moves", nullptr},
                          {"score", nullptr},
                          {"atEnd", nullptr},
                          {"message", nullptr},
                          {"board", nlohmann::json::array()},
                          {"idPopupPre", PopupId(viewer->IdPopupPre())}};
    // An open viewer without a playback is showing a refused file; the numbers then keep the nulls
    // set above.
    const replayview::Playback* p = viewer->GetPlayback();
    if (!p) {
        out["message"] = viewer->Message();
        return out;
    }
    out["speed"] = static_cast<int>(p->GetSpeed());
    out["paused"] = p->GetRun() == replayview::Run::Paused;
    out["move"] = p->Played();
    out["moves"] = p->MoveCount();
    out["score"] = p->GetGame().Score();
    out["atEnd"] = p->AtEnd();
    out["board"] = BoardCells(viewer->ShownBoard());
    return out;
}

}  // namespace

void RegisterReplayViewRunner(tess::ScenarioRunner& runner, tess::Engine& engine) {
    runner.RegisterStep("replay_view", [&engine](const nlohmann::json& value) -> std::optional<std::string> {
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            return "expected the path of a replay file";
        ReplayViewer* viewer = ReplayViewer::In(engine.World());
        if (!viewer) return "this scene has no replay viewer";
        // The step succeeds even if the file is refused; the dump's "message" tells that.
        viewer->Open(value.get<std::string>());
        return std::nullopt;
    });
    runner.RegisterStep("replay_speed", [&engine](const nlohmann::json& value) -> std::optional<std::string> {
        if (!value.is_number_integer()) return "expected 1, 2 or 4";
        const int speed = value.get<int>();
        if (speed != 1 && speed != 2 && speed != 4) return "expected 1, 2 or 4";
        ReplayViewer* viewer = OpenViewer(engine);
        if (!viewer) return "no replay viewer is open";
        // The number becomes the enum's value and the dump casts it back, so 4 reads as 4 only
        // while the values of Speed are the factors themselves.
        viewer->SetSpeed(static_cast<replayview::Speed>(speed));
        return std::nullopt;
    });
    runner.RegisterStep("replay_pause", [&engine](const nlohmann::json& value) -> std::optional<std::string> {
        if (!value.is_boolean()) return "expected true or false";
        ReplayViewer* viewer = OpenViewer(engine);
        if (!viewer) return "no replay viewer is open";
        viewer->SetRun(value.get<bool>() ? replayview::Run::Paused : replayview::Run::Playing);
        return std::nullopt;
    });
    runner.RegisterDumpSection("replayView", [&engine] { return DumpViewer(engine); });
}
