/*
 * Reports a player's best to the score server and takes in the reply. Request and Submit build a
 * URL and start SendGETRequest, a routine that waits for the transfer and ends in RequestSuccess
 * or RequestFailed. The board asked about travels with the request as Asked, so a reply is matched
 * to that board even if the mode has changed meanwhile. The action id decides whether the
 * leaderboard panel is touched.
 */
#include "Scripts/leaderboard/DataServer.h"

#include <cctype>
#include <memory>
#include <random>

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/leaderboard/LeaderBoardData.h"
#include "Scripts/model/Scoring.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Engine.h"

namespace {

bool IsInstallationId(const std::string& id) {
    if (id.size() != DataServer::INSTALLATION_ID_LENGTH) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewInstallationId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id;
    // Each character carries four random bits; a draw of 10, for example, adds 'a'.
    for (size_t i = 0; i < DataServer::INSTALLATION_ID_LENGTH; ++i) id += kHex[nibble(device)];
    return id;
}

}  // namespace

void DataServer::Awake() { GetNode().GetScene().DontDestroyOnLoad(GetNode()); }

std::string DataServer::InstallationId(tess::Engine& engine) {
    tess::PrefStore& system = engine.systemPrefs();
    std::string id = system.GetString(KEY_INSTALLATION_ID, "");
    // A stored id is kept only if it has the right length and form; a missing or damaged one is
    // replaced below.
    if (IsInstallationId(id)) return id;
    id = NewInstallationId();
    system.SetString(KEY_INSTALLATION_ID, id);
    // Written out at once, so that the next start finds the same id.
    system.Flush();
    return id;
}

// With no mode chosen yet, the Classic board is meant.
model::Mode DataServer::ReportedMode(const AppContext& app) { return app.idTypeGame.value_or(model::Mode::Classic); }

DataServer::Asked DataServer::AskedBoard(const AppContext& app) {
    return {ReportedMode(app), DailyGame::SetUpDay(app)};
}

std::string DataServer::BuildRequestUrl(tess::Engine& engine, const AppContext& app) {
    // A daily challenge goes to a board named after its day, with that day's own best instead of
    // the mode's.
    if (const std::optional<model::DailyDate> day = DailyGame::SetUpDay(app))
        return BuildRequestUrl(engine, app, model::DailyModeName(*day), DailyGame::BestOf(engine.prefs(), *day));
    const std::string bestKey(model::InfoOf(ReportedMode(app)).bestKey);
    return BuildRequestUrl(engine, app, Data::GAME_MODE, engine.prefs().GetInt(bestKey, 0));
}

std::string DataServer::BuildRequestUrl(tess::Engine& engine, const AppContext& app, const std::string& modeName,
                                        int best) {
    // The game name comes from the current mode even for a daily challenge; only mode_game and the
    // score follow the arguments.
    return app.LINK_SERVER_SCORE + Data::CHILD_ROOT + "?" +
           tess::BuildQuery({{"ime", InstallationId(engine)},
                             {"name_game", std::string(model::InfoOf(ReportedMode(app)).serverName)},
                             {"mode_game", modeName},
                             {"score", std::to_string(best)},
                             {"player_name", app.namePlayer},
                             {"avt", "0"},
                             {"around", "4"}});
}

void DataServer::Request(int idAction) {
    if (LeaderBoard* board = app_.leaderBoard.get(); board && idAction == ACTION_SHOW) board->Show();
    // URL and board are both fixed here, before the wait, so they describe the same moment.
    StartRoutine(SendGETRequest(idAction, BuildRequestUrl(GetEngine(), app_), AskedBoard(app_)));
}

void DataServer::Submit(const std::string& modeName, int score) {
    tess::Log::Info("leaderboard: submitting " + std::to_string(score) + " to " + modeName);
    // The submit action leaves the stored bests and the panel alone when the reply comes.
    StartRoutine(SendGETRequest(ACTION_SUBMIT, BuildRequestUrl(GetEngine(), app_, modeName, score), AskedBoard(app_)));
}

tess::Routine DataServer::SendGETRequest(int idAction, std::string url, Asked asked) {
    struct Transfer {
        bool done = false;
        tess::HttpResponse response;
    };
    // The transfer outlives this routine if the component dies first; it then only fills this record.
    auto transfer = std::make_shared<Transfer>();
    tess::Engine& engine = GetEngine();
    engine.http().Get(url, [transfer](const tess::HttpResponse& r) {
        // The response is stored before done is set, because the waiting routine reads it as soon
        // as done is true.
        transfer->response = r;
        transfer->done = true;
    });
    // A named awaiter: GCC 12 mishandles a temporary one that owns captures across the suspension.
    Transfer* pending = transfer.get();
    auto answered = tess::WaitUntil([pending] { return pending->done; });
    co_await answered;
    if (!transfer->response.ok()) {
        RequestFailed(idAction, transfer->response.error);
        co_return;
    }
    RequestSuccess(transfer->response.body, idAction, asked);
}

void DataServer::RequestSuccess(const std::string& body, int idAction, Asked asked) {
    std::string why;
    // A reply that arrived but cannot be parsed is handled like a failed transfer, so the panel
    // shows its notice in both cases.
    std::optional<LeaderBoardData> data = LeaderBoardData::Parse(body, &why);
    if (!data) {
        RequestFailed(idAction, "unusable reply: " + why);
        return;
    }
    // Keeps the last reply that could be parsed, whatever action asked for it.
    text = body;
    tess::PrefStore& prefs = GetEngine().prefs();
    const std::string bestKey(model::InfoOf(asked.mode).bestKey);
    if (idAction == ACTION_SUBMIT || asked.day) {
        // Another board's reply: the four modes' bests are not its business.
    } else if (data->score > model::kMaxScore) {
        // Our server takes no score above the cap, so this best is not one it kept.
        tess::Log::Warning("leaderboard reply: a best of " + std::to_string(data->score) + " is above " +
                           std::to_string(model::kMaxScore) + "; not adopted");
    } else if (prefs.GetInt(bestKey, 0) < data->score) {
        // Only a game of the same mode takes the server's best as its own; a daily challenge plays the
        // classic rules under a best of its own.
        if (Manager* game = app_.game.get(); game && app_.idTypeGame == asked.mode && !app_.IsDaily())
            game->SynchronizedBestScore(data->score);
        // The stored best only rises: with 500 kept here, a reply of 800 replaces it and one of
        // 300 changes nothing.
        prefs.SetInt(bestKey, data->score);
        prefs.Flush();
    }
    // The panel is looked up again now, since it may have gone while the request was running.
    if (LeaderBoard* board = app_.leaderBoard.get(); board && idAction == ACTION_SHOW) {
        board->ShowTitle(asked.mode, asked.day);
        board->SetData(data->pre_player, data->score, data->current_position, data->avt);
    }
}

void DataServer::RequestFailed(int idAction, const std::string& why) {
    tess::Log::Warning("leaderboard request failed: " + why);
    LeaderBoard* board = app_.leaderBoard.get();
    // Failed submissions end with the log line; only a request made for the panel stops its
    // loading sign and shows the notice.
    if (idAction != ACTION_SHOW || !board) return;
    board->SetActiveLoading(false);
    board->SetActiveNoti(true);
}
