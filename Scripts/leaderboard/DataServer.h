#pragma once
// The leaderboard exchange: one GET that reports this device's best for the current mode and its name,
// and brings back the board. idAction 2 opens the leaderboard screen with the reply; any other value
// only raises the local best score when the server holds a higher one, and its failures are silent.
#include <string>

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

    // The request for the mode set up last, with the best stored for it.
    static std::string BuildRequestUrl(tess::Engine& engine, const AppContext& app);
    // The installation's id: made once from the system's random source and kept in the system store.
    static std::string InstallationId(tess::Engine& engine);

private:
    tess::Routine SendGETRequest(int idAction);
    void RequestSuccess(const std::string& body, int idAction);
    void RequestFailed(int idAction, const std::string& why);

    AppContext& app_;
};
