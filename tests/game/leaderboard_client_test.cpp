// The leaderboard client against the real score server on 127.0.0.1 (fresh database per test), and
// against a tiny server that answers badly.
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "GameTestFixture.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/leaderboard/DataServer.h"
#include "Scripts/leaderboard/HiScore.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/leaderboard/LeaderBoardPanel.h"
#include "Scripts/share/ShareAndLeaderboardServices.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "src/ScoreServer.h"
#include "src/SqliteScoreStore.h"

namespace {

// Ends in a slash because the method name and its query follow directly, as in
// ".../public/get_send_score?ime=...".
const char* const kPath = "/qv3/qv3inapp/public/";

// Query keys in the order they appear.
std::vector<std::string> QueryKeys(const std::string& url) {
    std::vector<std::string> keys;
    const size_t q = url.find('?');
    if (q == std::string::npos) return keys;
    size_t at = q + 1;
    // Running up to and including size() lets a trailing '&' count as one empty key. For "u?a=1&b"
    // at goes 2, 6, 8: the pairs "a=1" and "b" are read, then 8 is past the size of 7 and the loop
    // ends.
    while (at <= url.size()) {
        size_t end = url.find('&', at);
        if (end == std::string::npos) end = url.size();
        const std::string pair = url.substr(at, end - at);
        // A pair without '=' gives npos here, so the whole pair becomes the key.
        keys.push_back(pair.substr(0, pair.find('=')));
        at = end + 1;
    }
    return keys;
}

// The game fixture with a real web client in place of the scripted one.
class LeaderboardClientTest : public GameTestFixture {
protected:
    LeaderboardClientTest() {
        // Kept so the destructor can put the address back once the test has pointed it at its own
        // port.
        savedLink_ = app.LINK_SERVER_SCORE;
        // The base fixture's engine goes before its replacement is built, and http is cleared with
        // it because the scripted client is not used by these tests.
        engine_.reset();
        http = nullptr;
        tess::EngineServices s;
        auto render = std::make_unique<tess::NullRenderBackend>(720, 1280);
        // The plain pointers are taken before the moves further down, which leave the unique_ptrs
        // empty. The engine owns the objects from then on, so screen and platform are good for as
        // long as engine_ lives.
        screen = render.get();
        auto plat = std::make_unique<tess::RecordingPlatform>();
        platform = plat.get();
        s.render = std::move(render);
        s.audio = std::make_unique<tess::NullAudioBackend>();
        // Both limits lie below the five seconds that AwaitAnswer waits, so a stalled transfer
        // ends as a failed request inside the wait instead of running it out.
        tess::HttpLimits limits;
        limits.connectTimeoutMs = 2000;
        limits.totalTimeoutMs = 3000;
        s.http = std::make_unique<tess::CurlHttpClient>(limits);
        s.platform = std::move(plat);
        s.resources = std::make_unique<tess::Resources>(
            std::vector<std::filesystem::path>{TESS_SOURCE_RESOURCES, TESS_GENERATED_RESOURCES});
        // All files go below the test's own directory, with the bests in prefs.json and the
        // player's name and installation id in system-prefs.json.
        s.paths = std::make_unique<tess::Paths>(tess::Paths::FromValues({}, dir_ / "data"));
        s.prefs = std::make_unique<tess::PrefStore>(dir_ / "data" / "prefs.json");
        s.systemPrefs = std::make_unique<tess::PrefStore>(dir_ / "data" / "system-prefs.json");
        s.settings = std::make_unique<tess::Settings>();
        s.settings->LoadLayers({std::filesystem::path(TESS_SOURCE_RESOURCES) / "settings.json"});
        // In manual mode game time moves by the frames a test steps through, not by the wall
        // clock.
        engine_ = std::make_unique<tess::Engine>(std::move(s), tess::Time::Mode::Manual, kSeed);
        engine_->drawFrames = false;

        std::string error;
        store_ = tess::scores::SqliteScoreStore::Open((dir_ / "scores.db").string(),
                                                      tess::scores::SqliteScoreStore::kDefaultConnections, error);
        // A constructor cannot use the ASSERT macros, because they return a value expression. The
        // failure is therefore recorded here and the if below keeps the null store from being
        // dereferenced.
        EXPECT_TRUE(store_) << error;
        if (store_) {
            server_ = std::make_unique<tess::scores::ScoreServer>(*store_, [](const std::string&) {});
            // Port 0 lets the system pick a free port, so runs side by side do not collide. The
            // number is known only after Start, hence Port() on the next line.
            EXPECT_TRUE(server_->Start("127.0.0.1", 0));
            serverBase_ = "http://127.0.0.1:" + std::to_string(server_->Port());
        }
        app.LINK_SERVER_SCORE = serverBase_ + kPath;
        app.namePlayer = "Player";

        tess::Node& canvas = World().CreateNode("Canvas");
        canvas.AddComponent<tess::Canvas>();
        BuildLeaderBoardPanel(canvas, app);
        CreateShareAndLeaderboardServices(World(), app);
        board = app.leaderBoard.get();
        client = app.dataServer.get();
        Step(1);
    }

    // The order is spelled out because members are destroyed before the base class, which would
    // leave the engine running after both servers were gone. The server works on *store_, so it
    // has to go before the store.
    ~LeaderboardClientTest() override {
        engine_.reset();  // abandons transfers before the servers go
        server_.reset();
        store_.reset();
        app.LINK_SERVER_SCORE = savedLink_;
    }

    // Sends one request and runs frames until its answer has been handled: bounded in frames and by a
    // few seconds of wall clock (the only real wait is the loopback transfer).
    bool Exchange(int idAction) {
        client->Request(idAction);
        return AwaitAnswer();
    }
    // Separate from Exchange so that a test can send a request, change the game's state and then
    // let the reply land.
    bool AwaitAnswer() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // With at least a millisecond of sleep per frame, 5000 frames take five seconds or more,
        // so the two bounds end the wait at about the same point.
        for (int frame = 0; frame < 5000 && std::chrono::steady_clock::now() < deadline; ++frame) {
            Step(1);
            // Each entry pairs a URL with its status. A refused connection is logged too, with
            // status 0, so failures end the wait just as replies do.
            auto delivered = E().http().TakeRequestLog();
            if (!delivered.empty()) {
                lastUrl = delivered.back().first;
                lastStatus = delivered.back().second;
                Step(1);  // the request routine resumes in the frame after delivery
                return true;
            }
            // The transfer needs real time while frames cost almost none. Without the sleep the
            // loop could use up its frames before the loopback answer arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "no answer in time";
        return false;
    }

    // Looks at the node's own flag, not at its parents, and counts a null reference as not shown.
    bool Shown(const tess::Ref<tess::Node>& n) { return n && n->activeSelf(); }
    std::string RowName(size_t i) { return board->hiScores.at(i)->txtName->text; }

    LeaderBoard* board = nullptr;
    DataServer* client = nullptr;
    std::string lastUrl;
    int lastStatus = 0;
    std::unique_ptr<tess::scores::SqliteScoreStore> store_;
    std::unique_ptr<tess::scores::ScoreServer> server_;
    std::string serverBase_;

private:
    std::string savedLink_;
};

TEST_F(LeaderboardClientTest, OddNamesArriveUnchangedAndAddNoQueryKey) {
    // Each name holds characters that mean something in a URL or lie outside ASCII. The last one,
    // sent unescaped, would add a second "around" key and fail the exact key list below. This
    // device is the only player in the fresh database, so its name must come back in row 0.
    const std::vector<std::string> names = {"A&B=C",       "#tag+plus",
                                            "two  spaces", "caf\xC3\xA9 \xE5\x90\x8D\xE5\x89\x8D",
                                            "100% sure?",  "a=b&around=20"};
    for (const std::string& name : names) {
        app.namePlayer = name;
        ASSERT_TRUE(Exchange(DataServer::ACTION_SHOW)) << name;
        EXPECT_EQ(lastStatus, 200) << name;
        EXPECT_EQ(QueryKeys(lastUrl),
                  (std::vector<std::string>{"ime", "name_game", "mode_game", "score", "player_name", "avt", "around"}))
            << lastUrl;
        EXPECT_EQ(lastUrl.rfind(serverBase_ + kPath + "get_send_score?", 0), 0u) << lastUrl;
        EXPECT_EQ(RowName(0), name) << "the server's own row for this device";
        EXPECT_TRUE(Shown(board->Frame));
    }
}

TEST_F(LeaderboardClientTest, TheInstallationIdIsMadeOnceAndKept) {
    // Action 0 talks to the server without asking for the screen, which suits tests that care
    // about the exchange alone.
    ASSERT_TRUE(Exchange(0));
    const std::string id = E().systemPrefs().GetString(DataServer::KEY_INSTALLATION_ID);
    // 32 lowercase hex digits, that is 128 bits.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The closing '&' in the search rules out a longer value that merely begins with the id.
    EXPECT_NE(lastUrl.find("?ime=" + id + "&"), std::string::npos);
    ASSERT_TRUE(Exchange(0));
    EXPECT_EQ(E().systemPrefs().GetString(DataServer::KEY_INSTALLATION_ID), id);
    EXPECT_NE(lastUrl.find("?ime=" + id + "&"), std::string::npos);
}

TEST_F(LeaderboardClientTest, AHigherServerBestIsStoredAndFlushed) {
    app.Init(model::Mode::Classic);
    E().prefs().SetInt(app.KEY_BEST_SCORE, 5000);
    ASSERT_TRUE(Exchange(0));  // the server now holds 5000 for this device and mode
    // Lowering the local best makes the server's 5000 the higher one. The request still carries
    // 4200, so a 5000 found afterwards can only have come from the reply.
    E().prefs().SetInt(app.KEY_BEST_SCORE, 4200);
    ASSERT_TRUE(Exchange(DataServer::ACTION_SHOW));
    EXPECT_NE(lastUrl.find("&score=4200&"), std::string::npos);
    EXPECT_EQ(E().prefs().GetInt(app.KEY_BEST_SCORE), 5000);
    // A second store reads the file from disk, so it sees the new best only if it was written out
    // and not just held in memory.
    tess::PrefStore reread(E().prefs().File());
    reread.Load();
    EXPECT_EQ(reread.GetInt("BEST0808"), 5000) << "flushed to the file";
    // The last row is the player's own. It is ranked #1 because no other device has reported a
    // score.
    EXPECT_EQ(board->hiScores.back()->txtScore->text, "5000");
    EXPECT_EQ(board->hiScores.back()->txtStt->text, "#1");

    // The other direction: 6100 is above the server's 5000, so it is sent and the reply must not
    // pull it down.
    E().prefs().SetInt(app.KEY_BEST_SCORE, 6100);
    ASSERT_TRUE(Exchange(0));
    EXPECT_NE(lastUrl.find("&score=6100&"), std::string::npos);
    EXPECT_EQ(E().prefs().GetInt(app.KEY_BEST_SCORE), 6100);
}

TEST_F(LeaderboardClientTest, AHigherServerBestReachesTheRunningGame) {
    app.Init(model::Mode::Big);
    E().prefs().SetInt(app.KEY_BEST_SCORE, 5000);
    ASSERT_TRUE(Exchange(0));
    E().prefs().SetInt(app.KEY_BEST_SCORE, 4200);

    // A game scene's controller and score display, held before their own start so only the reply moves them.
    tess::Node& game = World().CreateNode("Game");
    game.SetActive(false);
    Manager& manager = game.AddComponent<Manager>(app);
    // The reply finds the running game through app.game, so it must point at this manager before
    // the request is sent.
    app.game = &manager;
    GamePlayUI& ui = game.AddComponent<GamePlayUI>(app);
    tess::Node& label = World().CreateNode("Best");
    ui.txtBest = &label.AddComponent<tess::Text>();
    manager.bestScore = 4200;
    manager.parts.ui = &ui;
    ui.SetBestValue(4200);

    ASSERT_TRUE(Exchange(0));
    // The controller takes the new best at once, while the label counts up to it. That is why the
    // text is checked only after COUNT_TIME and a small margin.
    EXPECT_EQ(manager.bestScore, 5000);
    EXPECT_EQ(E().prefs().GetInt(app.KEY_BEST_SCORE), 5000);
    Seconds(GamePlayUI::COUNT_TIME + 0.1);
    EXPECT_EQ(ui.txtBest->text, "5000");
}

// A classic board's reply that lands while a daily challenge is being played raises the classic best it
// belongs to, but not the best shown in the daily game, which plays the classic rules under its own best.
TEST_F(LeaderboardClientTest, AClassicReplyDuringADailyGameLeavesTheDailysBest) {
    app.Init(model::Mode::Classic);
    E().prefs().SetInt("BEST0808", 5000);
    ASSERT_TRUE(Exchange(0));
    E().prefs().SetInt("BEST0808", 1785);

    tess::Node& game = World().CreateNode("Game");
    game.SetActive(false);
    Manager& manager = game.AddComponent<Manager>(app);
    app.game = &manager;
    manager.bestScore = 300;

    // The request leaves while the classic mode is set up and is answered after the daily game has
    // replaced it. The reply has to be matched with the mode at sending, not the one at arrival.
    client->Request(0);
    DailyGame::SetUp(app, DailyGame::Today());
    ASSERT_TRUE(AwaitAnswer());
    EXPECT_EQ(E().prefs().GetInt("BEST0808"), 5000);
    // 5000 is well above 300, so a reply applied to whatever game is running would show here.
    EXPECT_EQ(manager.bestScore, 300) << "the day's best is not the classic mode's";
}

TEST_F(LeaderboardClientTest, ALocalBestAboveTheServersIsSentAndKept) {
    // No mode is set up in this test, and the score sent must then come from the classic key.
    E().prefs().SetInt("BEST0808", 6100);
    ASSERT_TRUE(Exchange(0));
    EXPECT_NE(lastUrl.find("&score=6100&"), std::string::npos);
    EXPECT_EQ(E().prefs().GetInt("BEST0808"), 6100);
}

// The board reports, shows and raises the best of the mode its title names, from the menu before any
// game (classic) as well as after each mode was set up.
TEST_F(LeaderboardClientTest, TheBoardReportsTheBestOfTheModeItShows) {
    struct Case {
        int mode;  // 0: no mode set up yet in this run
        const char* nameGame;
        const char* bestKey;
        const char* title;
    };
    // The entry with mode 0 must stay first, since it needs a run in which Init has not been
    // called yet. It expects the same board as mode 8, the classic one.
    const Case cases[] = {{0, "GemTiles2DTarsel", "BEST0808", "mode_title_8"},
                          {8, "GemTiles2DTarsel", "BEST0808", "mode_title_8"},
                          {9, "GemTiles2DRTarsel", "BEST0808R", "mode_title_time"},
                          {10, "Block_mirkan_gemold", "BEST", "mode_title_10"},
                          {11, "GemTiles2DBTarsel", "BEST0808B", "mode_title_bomb"}};
    // The four values differ, so the score in the URL tells which key it was read from.
    const std::pair<const char*, int> bests[] = {{"BEST0808", 1785},
                                                 {"BEST0808R", 920},
                                                 {"BEST", 77},
                                                 {"BEST0808B", 431}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.mode != 0) app.Init(*model::ModeFromId(c.mode));
        // All four are written again in every round, so no case depends on what the one before it
        // left behind.
        for (const auto& [key, best] : bests) E().prefs().SetInt(key, best);
        int best = 0;
        for (const auto& [key, value] : bests)
            if (std::string(key) == c.bestKey) best = value;
        ASSERT_TRUE(Exchange(DataServer::ACTION_SHOW));
        EXPECT_NE(lastUrl.find(std::string("&name_game=") + c.nameGame +
                               "&mode_game=Normal&score=" + std::to_string(best) + "&"),
                  std::string::npos)
            << lastUrl;
        EXPECT_EQ(board->hiScores.back()->txtScore->text, std::to_string(best));
        EXPECT_EQ(board->title->sprite.name, c.title);

        // The server now holds that best: a lower local one is raised under the same mode's key only.
        E().prefs().SetInt(c.bestKey, best - 50);
        ASSERT_TRUE(Exchange(0));
        for (const auto& [key, value] : bests) EXPECT_EQ(E().prefs().GetInt(key), value) << key;
    }
}

// The daily challenge's board, asked for at its game's end, is shown under the daily title and is
// nobody else's: its reply raises no best of the four modes, even when the player went home to the
// menu (which sets up the classic mode) before it came.
TEST_F(LeaderboardClientTest, TheDailyBoardIsShownAsTheDailysAndRaisesNoModesBest) {
    // Read once, so that the submitted score, both set-ups and the expected mode name share one
    // day even if midnight passes during the test.
    const model::DailyDate day = DailyGame::Today();
    DailyGame::SetUp(app, day);
    client->Submit(model::DailyModeName(day), 5000);
    ASSERT_TRUE(AwaitAnswer());
    // Lower than the day's 5000 on purpose: a reply wrongly taken for the classic mode would raise
    // it.
    E().prefs().SetInt("BEST0808", 1785);

    for (const bool homeFirst : {false, true}) {
        SCOPED_TRACE(homeFirst ? "home before the reply" : "still in the daily game");
        DailyGame::SetUp(app, day);
        client->Request(DataServer::ACTION_SHOW);
        // Going home replaces the daily set-up while the reply is still on its way. The title and
        // the best must follow the board that was asked for, so both rounds expect the same
        // result.
        if (homeFirst) {
            app.InitStatic(E());
            app.Init(model::Mode::Classic);
        }
        ASSERT_TRUE(AwaitAnswer());
        EXPECT_NE(lastUrl.find("&mode_game=" + model::DailyModeName(day) + "&"), std::string::npos) << lastUrl;
        EXPECT_EQ(board->hiScores.back()->txtScore->text, "5000");
        EXPECT_EQ(board->title->sprite.name, "mode_title_daily");
        EXPECT_EQ(E().prefs().GetInt("BEST0808"), 1785) << "the day's best is not the classic mode's";
    }
}

TEST_F(LeaderboardClientTest, RefusedConnectionShowsTheNoticeOnlyForTheScreen) {
    server_.reset();  // nothing listens on the port any more
    app.idPopup = Popup::GameOver;
    ASSERT_TRUE(Exchange(0));
    EXPECT_FALSE(Shown(board->noti));
    EXPECT_EQ(app.idPopup, Popup::GameOver);
    ASSERT_TRUE(Exchange(DataServer::ACTION_SHOW));
    // No HTTP response was received, so there is no status code to report and the log holds 0.
    EXPECT_EQ(lastStatus, 0);
    EXPECT_TRUE(Shown(board->noti));
    EXPECT_FALSE(Shown(board->loadingObject));
    EXPECT_EQ(app.idPopup, Popup::LeaderBoardNotice);
    EXPECT_FALSE(E().prefs().HasKey(app.KEY_BEST_SCORE));
    EXPECT_TRUE(client->text.empty());
    // Closing the notice brings back the popup that was current before the screen was asked for,
    // not the leaderboard itself.
    board->SetActiveNoti(false);
    EXPECT_EQ(app.idPopup, Popup::GameOver);
}

// Answers every request with one scripted status and body.
class BadServerTest : public LeaderboardClientTest {
protected:
    BadServerTest() {
        // The handler runs on the server's thread and reads status_ and body_ anew for each
        // request, so Answer can change the reply between exchanges.
        bad_.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        // Binding comes before the thread starts, so the port is already known when the address is
        // set. The base constructor has built the client by then, which works because the address
        // is read when a request is made.
        const int port = bad_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { bad_.listen_after_bind(); });
        app.LINK_SERVER_SCORE = "http://127.0.0.1:" + std::to_string(port) + kPath;
    }
    // The engine goes first so that no transfer is open when the server stops. stop() makes
    // listen_after_bind return, and the join must follow before thread_ is destroyed, since
    // destroying a joinable thread ends the program.
    ~BadServerTest() override {
        engine_.reset();
        bad_.stop();
        if (thread_.joinable()) thread_.join();
    }
    // Meant to be called between exchanges, while the handler is not reading these members.
    void Answer(int status, std::string body) {
        status_ = status;
        body_ = std::move(body);
    }

private:
    httplib::Server bad_;
    std::thread thread_;
    int status_ = 200;
    std::string body_;
};

TEST_F(BadServerTest, UnusableRepliesAreFailedRequests) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // Many of these pair a usable score of 99999 with one broken part, so a client that took the
    // score before checking the rest would leave a stored best behind. 99999999999 is a whole
    // number but exceeds the int maximum of 2147483647. The last body is valid JSON throughout, so
    // its size alone must get it refused.
    const std::vector<Case> cases = {
        {"server error", 500, "{\"score\": 99999}"},
        {"not JSON", 200, "<html>oops</html>"},
        {"not an object", 200, "[1, 2, 3]"},
        {"score is text", 200, "{\"score\": \"lots\"}"},
        {"score is fractional", 200, "{\"score\": 12.5}"},
        {"score overflows", 200, "{\"score\": 99999999999}"},
        // Kept unsigned by JSON; read as signed they wrapped to -1 and INT_MIN.
        {"score above int64", 200, "{\"score\": 18446744073709551615}"},
        {"position above int64", 200, "{\"score\": 5, \"current_position\": 18446744071562067968}"},
        {"row score above int64", 200, "{\"score\": 5, \"pre_player\": [{\"score\": 18446744073709551615}]}"},
        {"rows not a list", 200, "{\"score\": 99999, \"pre_player\": {\"a\": 1}}"},
        {"row not an object", 200, "{\"score\": 99999, \"pre_player\": [3]}"},
        {"name not text", 200, "{\"score\": 99999, \"pre_player\": [{\"player_name\": 7}]}"},
        {"too deep", 200, std::string(100, '[') + std::string(100, ']')},
        {"too large", 200, "{\"score\": 99999, \"pad\": \"" + std::string(300 * 1024, 'x') + "\"}"},
    };
    for (const Case& c : cases) {
        Answer(c.status, c.body);
        // Set again for each case, so that the popup restored after closing the notice is a known
        // one.
        app.idPopup = Popup::GameOver;
        ASSERT_TRUE(Exchange(DataServer::ACTION_SHOW)) << c.what;
        EXPECT_TRUE(Shown(board->noti)) << c.what;
        EXPECT_FALSE(Shown(board->loadingObject)) << c.what;
        EXPECT_FALSE(Shown(board->Frame)) << c.what;
        EXPECT_EQ(app.idPopup, Popup::LeaderBoardNotice) << c.what;
        EXPECT_FALSE(E().prefs().HasKey(app.KEY_BEST_SCORE)) << c.what;
        EXPECT_TRUE(client->text.empty()) << c.what;
        board->SetActiveNoti(false);  // still closable
        EXPECT_EQ(app.idPopup, Popup::GameOver) << c.what;
        // Long enough for the closing animation to finish, after which the notice node itself is
        // switched off.
        Seconds(0.45);
        EXPECT_FALSE(Shown(board->noti)) << c.what;

        ASSERT_TRUE(Exchange(0)) << c.what;
        EXPECT_FALSE(Shown(board->noti)) << c.what << ": silent for other actions";
    }
}

TEST_F(BadServerTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // There is no score and no list of players. The score falls back to 0, the list stays empty
    // and its first row is never switched on, while the position that was sent still shows.
    Answer(200, "{\"current_position\": 4, \"extra\": {\"x\": [1]}}");
    ASSERT_TRUE(Exchange(DataServer::ACTION_SHOW));
    EXPECT_TRUE(Shown(board->Frame));
    EXPECT_EQ(board->hiScores.back()->txtStt->text, "#4");
    EXPECT_EQ(board->hiScores.back()->txtScore->text, "0");
    EXPECT_FALSE(board->hiScores.front()->GetNode().activeSelf());
}

TEST_F(BadServerTest, ABestAboveTheScoreCapIsShownButNotAdopted) {
    app.Init(model::Mode::Classic);
    E().prefs().SetInt(app.KEY_BEST_SCORE, 4200);
    // One above the cap of 1000000000. The value fits an int, so the reply is read and shown
    // normally; it is just not written over the local 4200.
    Answer(200, "{\"score\": 1000000001, \"current_position\": 1}");
    ASSERT_TRUE(Exchange(DataServer::ACTION_SHOW));
    EXPECT_TRUE(Shown(board->Frame));
    EXPECT_EQ(E().prefs().GetInt(app.KEY_BEST_SCORE), 4200);

    Answer(200, "{\"score\": 1000000000, \"current_position\": 1}");
    ASSERT_TRUE(Exchange(0));
    EXPECT_EQ(E().prefs().GetInt(app.KEY_BEST_SCORE), 1000000000) << "the cap itself is a score";
}

}  // namespace
