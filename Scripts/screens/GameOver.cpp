/*
 * Runs the game-over dialog: it says why the game ended, counts the scores up with a ticking
 * sound, and opens or closes the panel. score_ and best_ are counters that write into their texts,
 * and a repeating call under the name kStepTime ticks beside score_. SetActive can also line up
 * the high-score panel after a delay. CancelPending stops both the tick and that delayed call.
 * Callbacks that run later hold a tess::Ref to the dialog and test it first.
 */
#include "Scripts/screens/GameOver.h"

#include <string>

#include <algorithm>
#include <vector>

#include "Scripts/board/BlockTemplates.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/ScreenActions.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/visual/ModeTitle.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace {
// The tick is started and cancelled by this name, so the calls have to share it.
constexpr const char* kStepTime = "StepTime";
}

GameOver::GameOver(AppContext& app)
    : app_(app), score_(*this, COUNT_TIME, ShowInText(txtScore)), best_(*this, COUNT_TIME, ShowInText(txtHighScore)) {}

// Sets the line of text and, for NoFit with a known piece, draws that piece after it. An id
// outside 0 to COUNT - 1 counts as no piece.
void GameOver::ShowReason(EndReason reason, int pieceId, int pieceJewel) {
    tess::Text* line = txtReason.get();
    tess::Node* piece = reasonPiece.get();
    if (!line) return;
    const std::vector<std::pair<int, int>>* shape =
        reason == EndReason::NoFit && pieceId >= 0 && pieceId < BlockTemplates::COUNT ? &BlockTemplates::Shape(pieceId)
                                                                                      : nullptr;
    switch (reason) {
        case EndReason::NoFit: line->text = "No room left for"; break;
        case EndReason::TimeUp: line->text = "Time ran out"; break;
        case EndReason::Bomb: line->text = "A bomb went off"; break;
        case EndReason::None: line->text.clear(); break;
    }
    // With a piece the line ends left of the centre and the piece follows it.
    tess::Node& box = line->GetNode();
    box.rect.anchoredPosition.x = shape ? -REASON_PIECE_ROOM / 2 : 0;
    line->alignment = shape ? tess::TextAnchor::MiddleRight : tess::TextAnchor::MiddleCenter;
    if (!piece) return;
    // Clears the tiles of an earlier call before the test for a shape, so an old piece does not
    // stay when the new reason has none.
    for (const auto& child : piece->Children()) child->GetScene().Destroy(child.get());
    piece->SetActive(shape != nullptr);
    if (!shape) return;
    // Measures the shape from its highest row and column: cells (0,0), (0,1) and (1,0) give 2 rows
    // and 2 columns.
    int rows = 1, cols = 1;
    for (auto [i, j] : *shape) {
        rows = std::max(rows, i + 1);
        cols = std::max(cols, j + 1);
    }
    // A tall piece gets smaller tiles so that it fits the height of the line.
    const float tile = std::min(REASON_TILE, REASON_PIECE_HEIGHT / static_cast<float>(rows));
    // The piece's centre lies half its width plus a gap of 12 past the right edge of the text box.
    // With a tile of 20 and 3 columns that is 42 past the edge.
    piece->rect.anchoredPosition.x = box.rect.anchoredPosition.x + box.rect.sizeDelta.x / 2 + 12 + tile * cols / 2;
    const tess::Sprite& jewel = GetEngine().sprites().Get("jewel_" + std::to_string(std::clamp(pieceJewel, 0, 5)));
    for (auto [i, j] : *shape) {
        // Centred on the piece node: 3 columns sit at -1, 0 and 1 tiles.
        tess::Node& t = screens::Place(*piece, "Tile", {(j - (cols - 1) / 2.0f) * tile, (i - (rows - 1) / 2.0f) * tile},
                                       {tile * 0.92f, tile * 0.92f});
        tess::Image& img = screens::AddImage(t, "");
        img.sprite = jewel;
        img.raycastTarget = false;
    }
}

void GameOver::StepTime() { app_.sound.PlaySound("score", 0.8f); }

void GameOver::SetScore(int target) {
    // Stops a tick left from an earlier count, so two never run together. The sound is then played
    // once directly, because the repeating call first waits STEP_TIME.
    CancelInvoke(kStepTime);
    StepTime();
    tess::Ref<GameOver> self(this);
    InvokeRepeating(kStepTime, STEP_TIME, STEP_TIME, [self] {
        if (self) self->StepTime();
    });
    // The tick has no end of its own; the finished count stops it.
    score_.CountTo(target).OnComplete([self] {
        if (self) self->CancelInvoke(kStepTime);
    });
}

void GameOver::SetBest(int target) { best_.CountTo(target); }

void GameOver::ResetScore() {
    // The tick is cancelled by hand here, since this count to zero does not set a completion
    // handler to do it.
    CancelInvoke(kStepTime);
    score_.CountTo(0);
    best_.CountTo(0);
}

bool GameOver::IsShown() const { return frame && frame->activeSelf(); }

// Opens or closes the dialog. isHigh means a new best: the interstitial request is left out and
// the high-score panel follows after HIGH_SCORE_DELAY.
void GameOver::SetActive(bool isActive, bool isHigh) {
    tess::Ref<GameOver> self(this);
    if (isActive) {
        if (title) ShowModeTitle(*title, app_.idTypeGame);
        ShowReplayButtons();
        if (shade) shade->enabled = true;
        if (frame) {
            frame->SetActive(true);
            screens::Pulse(*frame);
        }
        if (!isHigh) {
            screens::RequestInterstitialUnlessSkipped(app_);
        }
    } else if (frame) {
        // The frame and the shade go only when the pulse has finished; hiding them now would cut
        // the closing animation off.
        screens::Pulse(*frame, [self] {
            if (!self) return;
            if (self->frame) self->frame->SetActive(false);
            if (self->shade) self->shade->enabled = false;
        });
    } else if (shade) {
        shade->enabled = false;
    }
    if (isHigh) {
        tess::tw::DelayedCall(
            HIGH_SCORE_DELAY,
            [self] {
                if (!self) return;
                self->app_.sound.PlaySound("newbest", 0.6f);
                if (self->parts.highScore) self->parts.highScore->SetActive(true, self->Best());
            },
            *this);
    }
}

void GameOver::CancelPending() {
    CancelInvoke(kStepTime);
    const tess::Object* owner = this;
    GetEngine().tweens.Kill(owner);
}

void GameOver::RankButton() { screens::OpenLeaderBoard(app_); }

void GameOver::HomeButton() { screens::GoHome(GetEngine(), app_); }

void GameOver::RateButton() { screens::OpenRate(app_); }

// Starts the new game first, then clears the popup and the pause and effect flags, and closes the
// dialog without the high-score step.
void GameOver::ReSetButton() {
    if (parts.manager) parts.manager->RePlayButton();
    app_.idPopup = Popup::None;
    app_.session.isPlayEffect = false;
    app_.session.isPauseGame = false;
    SetActive(false, false);
}

void GameOver::ShareButton() { screens::Share(app_); }
