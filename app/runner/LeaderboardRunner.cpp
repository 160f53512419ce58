/*
 * Reads the leaderboard screen into JSON and provides two waits for web transfers. DumpLeaderBoard
 * changes nothing and takes each widget as possibly missing. Both waits go through RunWhile, which
 * paces frames against the wall clock and differs between them only in the busy test it is given.
 */
#include "app/runner/LeaderboardRunner.h"

#include <chrono>
#include <functional>
#include <thread>

#include "Scripts/context/AppContext.h"
#include "Scripts/leaderboard/HiScore.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "engine/core/Log.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/InputField.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UILayout.h"

namespace {

constexpr double kMaxWallWait = 30;

// A null node, one inactive through a parent, and one about to be destroyed all count as not
// shown.
bool Shown(const tess::Node* n) { return n && n->ActiveInHierarchy() && !n->IsDestroyPending(); }

std::string TextOf(const tess::Ref<tess::Text>& t) { return t ? t->text : std::string(); }

// Screen pixels, top-left origin: [x, y, width, height].
nlohmann::json BoxOf(const tess::Node& n) {
    const tess::Rect r = tess::ScreenRectOf(n);
    return {r.x, r.y, r.width, r.height};
}

nlohmann::json Row(const HiScore& row) {
    nlohmann::json out = {{"name", TextOf(row.txtName)},
                          {"score", TextOf(row.txtScore)},
                          {"box", BoxOf(row.GetNode())}};
    // The key is left out, not set to null, for a row without this text.
    if (row.txtStt) out["position"] = row.txtStt->text;
    return out;
}

}  // namespace

nlohmann::json DumpLeaderBoard(const AppContext& app) {
    const LeaderBoard* board = app.leaderBoard.get();
    if (!board) return nullptr;
    nlohmann::json rows = nlohmann::json::array();
    nlohmann::json me = nullptr;
    const bool frameShown = Shown(board->Frame.get());
    for (size_t i = 0; i < board->hiScores.size(); ++i) {
        const HiScore* row = board->hiScores[i].get();
        // A hidden frame leaves rows empty and me null, whatever state the row nodes are in.
        if (!row || !frameShown || !Shown(&row->GetNode())) continue;
        // The last entry is the player's own row: of 11 entries, 0 to 9 go to rows and 10 to me.
        // If it is hidden, no other row takes its place.
        if (i + 1 == board->hiScores.size())
            me = Row(*row);
        else
            rows.push_back(Row(*row));
    }
    const tess::InputField* input = board->inputField.get();
    const tess::Button* ok = board->okRename.get();
    const tess::Node* renameButton = board->renameButton.get();
    return {
        {"open", board->IsOpen()},
        {"idPopupPre", PopupId(board->IdPopupPre())},
        {"shadow", board->imageShadow && board->imageShadow->enabled},
        {"frame", frameShown},
        {"frameBox", board->Frame ? BoxOf(*board->Frame) : nullptr},
        {"loading", Shown(board->loadingObject.get())},
        {"notice", Shown(board->noti.get())},
        {"rows", rows},
        {"me", me},
        {"renameButton", Shown(renameButton)},
        {"rename",
         {{"open", input && Shown(&input->GetNode())},
          {"text", input ? input->text() : std::string()},
          {"focused", input && input->IsFocused()},
          {"confirmable", ok && ok->interactable}}},
    };
}

namespace {

// Runs frames while `busy` holds, for at most `value` seconds of wall time, letting the transfers'
// thread run between frames; then one more frame.
std::optional<std::string> RunWhile(tess::ScenarioRunner& runner, const nlohmann::json& value,
                                    const std::function<bool()>& busy, const std::string& step) {
    // The negated comparison also refuses NaN, which a test for <= 0 would let through.
    if (!value.is_number() || !(value.get<double>() > 0) || value.get<double>() > kMaxWallWait)
        return "expected a number of seconds above 0 and at most 30";
    using Clock = std::chrono::steady_clock;
    // A steady clock, so a change of the system time cannot stretch or cut the wait.
    const auto deadline = Clock::now() + std::chrono::duration<double>(value.get<double>());
    while (busy()) {
        // Running out of time is logged and is not an error, so the step still succeeds. The test
        // falls between frames, so the wait can overrun by a frame and a sleep.
        if (Clock::now() >= deadline) {
            tess::Log::Info(step + ": still waiting when the wait ran out");
            break;
        }
        runner.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Runs even if nothing was busy, so an accepted step advances at least one frame.
    runner.RunFrames(1);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WaitForLeaderBoard(tess::ScenarioRunner& runner, const AppContext& app,
                                              const nlohmann::json& value) {
    return RunWhile(
        runner, value,
        [&app] {
            // Looked up on every test, so a board that goes away ends the wait.
            const LeaderBoard* board = app.leaderBoard.get();
            return board && Shown(board->loadingObject.get());
        },
        "leaderboard_wait");
}

std::optional<std::string> WaitForWeb(tess::ScenarioRunner& runner, const tess::HttpClient& http,
                                      const nlohmann::json& value) {
    return RunWhile(
        runner, value, [&http] { return http.InFlight() > 0; }, "web_wait");
}
