#pragma once
// The leaderboard exchange: one GET that reports this device's best for the mode the leaderboard shows
// and its name, and brings back that mode's board. idAction 2 opens the leaderboard screen with the
// reply; any other value only raises the local best score when the server holds a higher one, and its
// failures are silent.
#include <string>

#include "Scripts/model/Daily.h"
#include "Scripts/model/Mode.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

class AppContext;

namespace tess {
class Engine;
}

class DataServer : public tess::Component {
public:
    static constexpr int ACTION_SHOW = 2;
    // The system-store key of this installation's random id (the request's `ime`).
    static constexpr const char* KEY_INSTALLATION_ID = "installation_id";
    static constexpr size_t INSTALLATION_ID_LENGTH = 32;

    std::string text;  // body of the last reply that parsed

    explicit DataServer(AppContext& app) : app_(app) {}
    void Awake() override;

    void Request(int idAction);
    // Reports a best under another board's mode name (the daily challenge's), silently; the reply
    // raises no best of the four modes.
    void Submit(const std::string& modeName, int score);

    // The mode the leaderboard shows and reports: the one set up last, classic before any.
    static model::Mode ReportedMode(const AppContext& app);
    // The request for that mode, with the best stored for it.
    // The daily challenge reports its day's best under the day's name.
    static std::string BuildRequestUrl(tess::Engine& engine, const AppContext& app);
    static std::string BuildRequestUrl(tess::Engine& engine, const AppContext& app, const std::string& modeName,
                                       int best);
    // The installation's id: made once from the system's random source and kept in the system store.
    static std::string InstallationId(tess::Engine& engine);

private:
    static constexpr int ACTION_SUBMIT = 3;
    // The board a request is about, as it was set up when the request went out: its reply belongs to
    // that board whatever is set up by the time it comes.
    struct Asked {
        model::Mode mode = model::Mode::Classic;
        std::optional<model::DailyDate> day;  // the daily challenge's board
    };
    static Asked AskedBoard(const AppContext& app);
    tess::Routine SendGETRequest(int idAction, std::string url, Asked asked);
    void RequestSuccess(const std::string& body, int idAction, Asked asked);
    void RequestFailed(int idAction, const std::string& why);

    AppContext& app_;
};
