#pragma once
// The game-over dialog: the final score and best counting up, the mode's title, and leaderboard, home,
// rate, replay and share buttons. With a new best it hands over to HighScore 2.5 s after showing.
#include "Scripts/flow/EndReason.h"
#include "Scripts/flow/GameParts.h"
#include "Scripts/visual/CountUp.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

namespace tess {
class Image;
class Node;
class Text;
}  // namespace tess

class AppContext;

class GameOver : public tess::Component {
public:
    explicit GameOver(AppContext& app);

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    static constexpr double COUNT_TIME = 2.0;
    static constexpr double STEP_TIME = 0.287;
    static constexpr double HIGH_SCORE_DELAY = 2.5;
    // The reason line's piece: tiles of at most this size, at most this tall, in this much room.
    static constexpr float REASON_TILE = 26;
    static constexpr float REASON_PIECE_HEIGHT = 60;
    static constexpr float REASON_PIECE_ROOM = 100;

    tess::Ref<tess::Text> txtScore;
    tess::Ref<tess::Text> txtHighScore;
    tess::Ref<tess::Node> frame;
    tess::Ref<tess::Image> shade;  // dims the board behind the dialog
    tess::Ref<tess::Image> title;
    tess::Ref<tess::Text> txtReason;                  // one short line: why the game ended
    tess::Ref<tess::Node> reasonPiece;                // the piece that did not fit, drawn small after the line
    tess::Ref<tess::Node> watchButton, exportButton;  // shown when the mode has a finished game's replay

    int Score() const { return score_.Value(); }
    void SetScoreValue(int value) { score_.Show(value); }
    int Best() const { return best_.Value(); }
    void SetBestValue(int value) { best_.Show(value); }

    void SetScore(int score);
    void SetBest(int bestScore);
    void ResetScore();
    void SetActive(bool isActive, bool isHigh);
    // Fills the reason line; pieceId is the shape that found no room (NoFit), -1 for none.
    void ShowReason(EndReason reason, int pieceId, int pieceJewel);
    bool IsShown() const;
    // A new game has begun: the new-best dialog still due and the counts of the ended game are dropped.
    void CancelPending();

    void RankButton();
    void HomeButton();
    void RateButton();
    void ReSetButton();
    void ShareButton();
    void WatchReplayButton();
    void ExportReplayButton();
    // The replay buttons show when the mode has a finished game's replay to offer.
    void ShowReplayButtons();

private:
    void StepTime();

    AppContext& app_;
    CountUp score_, best_;
};
