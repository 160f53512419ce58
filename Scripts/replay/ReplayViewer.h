#pragma once
// The replay viewer: a recorded game shown on the board with the game's own art, move by move at its
// recorded pace, at 1x, 2x or 4x, with pause. It plays the record on the rules (every position comes
// from them, never from the file), after checking the whole record first: a file that does not hold gets
// a short message on screen and one log line. Over the menu, the game-over dialog or the statistics,
// or on its own scene; the back key and the close button give the back key to whatever was in front.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/progress/Replay.h"
#include "Scripts/replay/ReplayPlayback.h"
#include "Scripts/screens/Popup.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

class AppContext;

namespace tess {
class Image;
class Node;
class Scene;
class Text;
}  // namespace tess

class ReplayViewer : public tess::Component {
public:
    explicit ReplayViewer(AppContext& app) : app_(app) {}

    static constexpr int MAX_SIDE = 10;
    static constexpr int MAX_TILES = 9;

    struct CellView {
        tess::Ref<tess::Image> well, jewel, item, lit;
        tess::Ref<tess::Text> count;  // a bomb's moves or a time bonus's seconds
    };
    struct SlotView {
        tess::Ref<tess::Node> root;
        std::array<tess::Ref<tess::Image>, MAX_TILES> tiles;
    };
    struct SpeedButton {
        replayview::Speed speed;
        tess::Ref<tess::Image> plate;
    };

    tess::Ref<tess::Image> shadow;
    tess::Ref<tess::Node> frame;
    tess::Ref<tess::Node> board;  // the cells' parent, centred on the board
    tess::Ref<tess::Node> boardFrame;
    float boardRoom = 520;  // the cells' square, in canvas pixels
    std::array<CellView, MAX_SIDE * MAX_SIDE> cells;
    std::array<SlotView, 3> slots;
    float slotStep = 200, trayTile = 28;
    tess::Ref<tess::Text> txtMode, txtScore, txtMove;
    tess::Ref<tess::Text> txtPause;  // the pause button's label: Pause, Play or Again
    tess::Ref<tess::Node> olderButton, newerButton;
    std::vector<SpeedButton> speeds;
    tess::Sprite speedSprite, speedOnSprite;
    tess::Sprite bombSprite, rocketSprite, timeSprite, starSprite;
    std::array<tess::Sprite, 6> jewelSprites;
    tess::Ref<tess::Node> playArea;  // the board, the tray and the controls: hidden with the message
    tess::Ref<tess::Node> message;
    tess::Ref<tess::Text> txtMessage;
    // Runs when the viewer has closed (its own scene goes back to the menu).
    std::function<void()> onClosed;

    // Opens the viewer on a replay file: checks it, then plays it from the start (or shows why not).
    void Open(const std::filesystem::path& file);
    // On one of several games, newest first; the older and newer buttons go through them.
    void Open(std::vector<std::filesystem::path> games, size_t index);
    void ShowOlder();
    void ShowNewer();
    void Close();
    // The back key while the viewer is in front (Popup::ReplayView): closes it. False when `popup` is
    // not the viewer's.
    bool BackKey(Popup popup);

    void SetSpeed(replayview::Speed speed);
    void SetRun(replayview::Run run);
    // The pause button: pause, resume, or from the start again once the game is over.
    void TogglePause();

    void Update() override;

    bool IsOpen() const { return isOpen_; }
    const std::filesystem::path& File() const { return file_; }
    // Null when the file was refused (or nothing is open).
    const replayview::Playback* GetPlayback() const { return playback_.get(); }
    // The player's message for a refused file; empty when it plays.
    const std::string& Message() const { return message_; }
    Popup IdPopupPre() const { return idPopupPre_; }
    const std::vector<std::filesystem::path>& Games() const { return games_; }
    size_t GameIndex() const { return gameIndex_; }
    // The board as drawn now (with a clearing move's piece on it while its lines are lit).
    const model::Board& ShownBoard() const { return shownBoard_; }

    // The scene's viewer, or null.
    static ReplayViewer* In(tess::Scene& scene);
    // The short line a player reads for a refusal.
    static std::string MessageFor(progress::ReplayRefusal kind);

private:
    void Refresh();
    void LayOutBoard(int side);
    void ShowCell(CellView& view, model::CellStatus status, int colour, int count, float lit) const;
    void ShowTray();

    AppContext& app_;
    bool isOpen_ = false;
    Popup idPopupPre_ = Popup::None;
    int side_ = 0;
    double lastRealtime_ = 0;
    std::filesystem::path file_;
    std::vector<std::filesystem::path> games_;
    size_t gameIndex_ = 0;
    std::string message_;
    std::string modeCaption_;
    std::unique_ptr<replayview::Playback> playback_;
    model::Board shownBoard_;
};
