#include "Scripts/flow/Manager.h"

#include <functional>
#include <utility>

#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/board/PoolCrack.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/GameRecord.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/visual/Motion.h"
#include "Scripts/visual/MyResources.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

// The end caption, the game-over sequence, the new game, the restart and the resume.

namespace {

constexpr double kGameOverHold = 2.5;  // the faded board stays this long before sliding away
constexpr double kSlideAway = 0.5;
constexpr double kNewTrayDelay = 1.5;
constexpr double kRestartWait = 1.0;  // lets the clearing wave of a restart play out

void CaptionPulse(tess::Node& caption, double delay) {
    motion::CaptionPulse(caption, 2.0f, 0.2, delay, motion::Showing::In);
}

// A restart's new start waits for the clearing wave of the old board (none on an empty board); what
// the old game still had pending ends first.
void BeginAfterWave(Manager& manager, bool hadFilledCells, std::function<void()> begin) {
    if (!hadFilledCells) {
        begin();
        return;
    }
    tess::tw::DelayedCall(
        kRestartWait,
        [&manager, begin = std::move(begin)] {
            manager.GetEngine().tweens.CompleteAll();
            begin();
        },
        manager);
}

// The new board comes in cell by cell and the tray slides in after it.
void BoardIn(Manager& manager, int side) {
    const tess::Ref<Cells> cells = manager.parts.cells;
    if (Cells* board = cells.get()) board->ResetEffect();
    tess::tw::DelayedCall((side - 1) * 0.1,
                          [&manager, cells] {
                              if (Cells* board = cells.get()) board->EffectIn();
                              manager.BlocksIn();
                          },
                          manager);
}

// The Over state: the dialog (with the new-best path when the best was beaten) shows the game's score.
void OpenGameOverDialog(AppContext& app, const GameParts& parts, int score, int best, bool isHighScore,
                        EndReason reason, int pieceId, int pieceJewel) {
    app.idPopup = Popup::GameOver;
    GameOver* dialog = parts.gameOver.get();
    if (!dialog) {
        tess::Log::Warning("game over: no game-over dialog in this scene");
        return;
    }
    dialog->ShowReason(reason, pieceId, pieceJewel);
    dialog->SetActive(true, isHighScore);
    dialog->SetScore(score);
    dialog->SetBest(best);
}

}  // namespace

void Manager::SetTxtEnd(bool isActive, bool isNoMove) {
    tess::Node* caption = spriteEnd.get();
    if (!caption) return;
    if (isActive) {
        // No move left, time up, a bomb gone off: a mode without a clock or bombs only ends one way.
        const model::ModeRules rules = app_.Rules();
        size_t which = 2;
        if (isNoMove || (!rules.bombs && !rules.timeBonuses)) {
            which = 0;
        } else if (rules.timeBonuses) {
            which = 1;
        }
        // The first end wins: a later caller (a refused offer after a bomb went off) keeps its reason.
        if (endReason == EndReason::None) {
            endReason = which == 0 ? EndReason::NoFit : which == 1 ? EndReason::TimeUp : EndReason::Bomb;
            endPieceId = -1;
            for (const auto& ref : blocks)
                if (const Block* b = ref.get(); b && endReason == EndReason::NoFit) {
                    endPieceId = b->id;
                    endPieceJewel = b->idSprite;
                    break;
                }
        }
        auto* sprite = caption->GetComponent<tess::SpriteRenderer>();
        if (sprite && parts.resources && which < parts.resources->endsName.size())
            sprite->sprite = parts.resources->endsName[which];
        caption->SetActive(true);
        CaptionPulse(*caption, 0.5);
        return;
    }
    tess::Ref<tess::Node> ref(caption);
    motion::CaptionPulse(*caption, 2.0f, 0.2, 0, motion::Showing::Out).OnComplete([ref] {
        if (tess::Node* n = ref.get()) n->SetActive(false);
    });
}

void Manager::DecideEnd() { phase = GamePhase::Ended; }

void Manager::ContinueAfterSaveMe() {
    if (EndDecided()) {
        tess::Log::Info("continuation: the game has already ended; nothing continues");
        return;
    }
    app_.session.isGameOver = false;
    endReason = EndReason::None;
    CheckAbilityContinue();
}

void Manager::GameOverFunction() {
    // One end per game: a second caller (a bomb's delayed end after a refused offer) changes nothing.
    if (app_.session.gameOverStarted) return;
    app_.session.gameOverStarted = true;
    DecideEnd();
    HideHint();
    HoldCountdown(ClockHold::GameEnded, true);
    app_.sound.PlaySound("over", 0.6f);
    app_.session.isPauseGame = true;
    app_.session.isGameOver = true;
    if (parts.gameOver) parts.gameOver->ResetScore();

    // The statistics and the replay go with the end of the game, in the same flush.
    if (!FinishRecord(model::GameEnd::Over)) {
        tess::PrefStore& prefs = GetEngine().prefs();
        StoreBest(prefs);
        prefs.DeleteKey(app_.KEY_GAME_DATA);
        prefs.Flush();
    }

    BoardGameOverEffect();
    DestroyItems();
    if (parts.cracks) parts.cracks->PoolObject();
    if (parts.shadows) parts.shadows->PoolObject();
    app_.sound.PlaySound("Up", 0.6f);

    tess::tw::DelayedCall(
        kGameOverHold,
        [this] {
            SetTxtEnd(false, false);
            if (tess::Node* b = board.get())
                motion::MoveY(*b, 12.0f, kSlideAway, tess::Ease::InBack, motion::Jump::AtEnd);
            tess::Node* tray = bot.get();
            if (!tray) return;  // without the tray there is no dialog to open
            motion::MoveY(*tray, -8.0f, kSlideAway, tess::Ease::InBack, motion::Jump::AtEnd).OnComplete([this] {
                for (const auto& ref : blocks)
                    if (Block* piece = ref.get()) GetNode().GetScene().Destroy(&piece->GetNode());
                blocks.clear();
                DestroyGameOverTiles();
                OpenGameOverDialog(app_, parts, score, bestScore, isHighScore, endReason, endPieceId, endPieceJewel);
            });
        },
        *this);
}

void Manager::ResetGameState() {
    // A new game: the whole session is replaced, so none of the last game's state can survive.
    app_.session = GameSession{};
    bestScore = StoredBest();
    HideHint();
    blockTouched = {};
    isBlockTouched = false;
    phase = GamePhase::Opening;
    app_.idPopup = Popup::None;
    // The clock of the game that has ended stops now; the new game starts its own.
    HoldCountdown(ClockHold::GameEnded, true);
    CloseGameDialogs();
}

void Manager::CloseGameDialogs() {
    // The dialogs' own pending steps go first, so that completing the rest brings none of them up.
    if (parts.gameOver) parts.gameOver->CancelPending();
    if (parts.highScore) parts.highScore->CloseNow();
    if (parts.saveMe) parts.saveMe->CloseNow();
}

void Manager::RePlayButton() {
    tess::Engine& engine = GetEngine();
    app_.session.isPlayEffect = true;
    CloseGameDialogs();
    // Whatever the last game still had pending ends now, not later inside the new game.
    engine.tweens.CompleteAll();
    if (parts.cells) parts.cells->ResetCells();
    ResetGameState();
    app_.session.isPlayEffect = false;
    if (parts.ui) parts.ui->ResetScore();

    OpeningEffect();
    if (app_.Rules().timeBonuses) StartCountdown(120);
    BeginRecord();
    tess::tw::DelayedCall(
        kNewTrayDelay,
        [this] {
            if (parts.cells) parts.cells->EffectIn();
            phase = GamePhase::Playing;
            SpawnBlock(3);
            CheckAbilityContinue();
            BlocksIn();
        },
        *this);
}

void Manager::ResetButton() {
    if (phase == GamePhase::Tutorial) {
        RestartLesson();
        return;
    }
    app_.session.isPlayEffect = true;
    // The game given up is counted as it stood (its replay and statistics); the next one is recorded anew.
    if (phase != GamePhase::Playing || !FinishRecord(model::GameEnd::Abandoned)) {
        tess::PrefStore& prefs = GetEngine().prefs();
        prefs.DeleteKey(app_.KEY_GAME_DATA);
        prefs.DeleteKey(RecordKey());
        prefs.Flush();
    }
    BeginRecord();
    const bool hadFilledCells = parts.cells && parts.cells->EatCells();
    ResetGameState();
    app_.session.isPlayEffect = true;  // until the cleared board has come back in
    phase = GamePhase::Playing;
    RestartProper(hadFilledCells);
    if (parts.cells) parts.cells->ResetUnique();
}

void Manager::RestartProper(bool hadFilledCells) {
    for (const auto& ref : blocks)
        if (Block* piece = ref.get()) GetNode().GetScene().Destroy(&piece->GetNode());
    blocks.clear();
    SpawnBlock(3);
    if (parts.ui) parts.ui->ResetScore();

    auto begin = [this] {
        app_.idPopup = Popup::None;
        app_.session.isPlayEffect = false;
        CheckAbilityContinue();
        BoardIn(*this, app_.layout.MATRIX_N);
        if (app_.Rules().timeBonuses) StartCountdown(120);
    };
    BeginAfterWave(*this, hadFilledCells, std::move(begin));
}

void Manager::RestartLesson() {
    app_.session.isPlayEffect = true;
    const bool hadFilledCells = parts.cells && parts.cells->EatCells();
    for (const auto& ref : blocks)
        if (Block* piece = ref.get()) GetNode().GetScene().Destroy(&piece->GetNode());
    blocks.clear();
    ResetGameState();
    app_.session.isPlayEffect = true;  // until the lesson's board has come back in
    phase = GamePhase::Tutorial;
    // A step still on its way from the last move sees the lesson restarted and lays nothing.
    app_.countHelp = 0;
    SetGuideHand(false);
    if (parts.ui) parts.ui->ResetScore();
    if (parts.cells) parts.cells->ResetUnique();
    auto begin = [this] {
        app_.idPopup = Popup::None;
        app_.session.isPlayEffect = false;
        ReadFile();
        SetGuideHand(true);
        BoardIn(*this, app_.layout.MATRIX_N);
    };
    BeginAfterWave(*this, hadFilledCells, std::move(begin));
}

void Manager::ResumeButton() {
    app_.idPopup = Popup::None;
    app_.session.isPlayEffect = false;
    app_.session.isPauseGame = false;
}
