#include "Scripts/flow/Manager.h"

#include <functional>
#include <utility>

#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/flow/GameRecord.h"
#include "Scripts/board/PoolCrack.h"
#include "Scripts/board/PoolsCellShadown.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/sound/SoundManager.h"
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
    tess::tw::Scale(caption, 2.0f, 0.2).SetLoops(2, tess::LoopType::Yoyo).SetDelay(delay);
}

// A restart's new start waits for the clearing wave of the old board (none on an empty board); what
// the old game still had pending ends first.
void BeginAfterWave(Manager& manager, bool hadFilledCells, std::function<void()> begin) {
    if (!hadFilledCells) {
        begin();
        return;
    }
    tess::tw::DelayedCall(kRestartWait, [&manager, begin = std::move(begin)] {
        manager.GetEngine().tweens.CompleteAll();
        begin();
    }, &manager);
}

// The new board comes in cell by cell and the tray slides in after it.
void BoardIn(Manager& manager) {
    if (Cells::instance) Cells::instance->ResetEffect();
    tess::tw::DelayedCall((Data::MATRIX_N - 1) * 0.1, [&manager] {
        if (Cells::instance) Cells::instance->EffectIn();
        manager.BlocksIn();
    }, &manager);
}

// The Over state: the dialog (with the new-best path when the best was beaten) shows the game's score.
void OpenGameOverDialog(int score, int best, bool isHighScore, EndReason reason, int pieceId, int pieceJewel) {
    Data::idPopup = 2;
    GameOver* dialog = GameOver::instance;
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
        size_t which = 2;
        if (isNoMove || Data::idTypeGame == 8 || Data::idTypeGame == 10) {
            which = 0;
        } else if (Data::idTypeGame == 9) {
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
        if (sprite && MyResources::instance && which < MyResources::instance->endsName.size())
            sprite->sprite = MyResources::instance->endsName[which];
        caption->SetActive(true);
        CaptionPulse(*caption, 0.5);
        return;
    }
    tess::Ref<tess::Node> ref(caption);
    tess::tw::Scale(*caption, 2.0f, 0.2).SetLoops(2, tess::LoopType::Yoyo).OnComplete([ref] {
        if (tess::Node* n = ref.get()) n->SetActive(false);
    });
}

void Manager::DecideEnd() { phase = GamePhase::Ended; }

void Manager::ContinueAfterSaveMe() {
    if (EndDecided()) {
        tess::Log::Info("continuation: the game has already ended; nothing continues");
        return;
    }
    Data::isGameOver = false;
    endReason = EndReason::None;
    CheckAbilitiContinue();
}

void Manager::GameOverFunction() {
    // One end per game: a second caller (a bomb's delayed end after a refused offer) changes nothing.
    if (gameOverStarted_) return;
    gameOverStarted_ = true;
    DecideEnd();
    HoldCountdown(ClockHold::GameEnded, true);
    SoundManager::PlaySound("over", 0.6f);
    Data::isPauseGame = true;
    Data::isGameOver = true;
    if (GameOver::instance) GameOver::instance->ResetScore();

    // The statistics and the replay go with the end of the game, in the same flush.
    if (!FinishRecord(model::GameEnd::Over)) {
        tess::PrefStore& prefs = GetEngine().prefs();
        StoreBest(prefs);
        prefs.DeleteKey(Data::KEY_GAME_DATA);
        prefs.Flush();
    }

    BoardGameOverEffect();
    DestroyItems();
    if (PoolCrack::instance) PoolCrack::instance->PoolObject();
    if (PoolsCellShadown::instance) PoolsCellShadown::instance->PoolObject();
    SoundManager::PlaySound("Up", 0.6f);

    tess::tw::DelayedCall(kGameOverHold, [this] {
        SetTxtEnd(false, false);
        if (tess::Node* b = board.get()) tess::tw::MoveY(*b, 12.0f, kSlideAway).SetEase(tess::Ease::InBack);
        tess::Node* tray = bot.get();
        if (!tray) return;  // without the tray there is no dialog to open
        tess::tw::MoveY(*tray, -8.0f, kSlideAway).SetEase(tess::Ease::InBack).OnComplete([this] {
            for (const auto& ref : blocks)
                if (Block* piece = ref.get()) GetNode().GetScene().Destroy(&piece->GetNode());
            blocks.clear();
            DestroyGameOverTiles();
            OpenGameOverDialog(score, bestScore, isHighScore, endReason, endPieceId, endPieceJewel);
        });
    }, this);
}

void Manager::ResetGameState() {
    score = 0;
    bestScore = StoredBest();
    countStep = 0;
    isSaveMe = false;
    isHighScore = false;
    blockTouched = {};
    isBlockTouched = false;
    gameOverStarted_ = false;
    endReason = EndReason::None;
    endPieceId = -1;
    phase = GamePhase::Opening;
    Data::isGameOver = false;
    Data::isPauseGame = false;
    Data::idPopup = 0;
    // The clock of the game that has ended stops now; the new game starts its own.
    HoldCountdown(ClockHold::GameEnded, true);
    CloseGameDialogs();
}

void Manager::CloseGameDialogs() {
    // The dialogs' own pending steps go first, so that completing the rest brings none of them up.
    if (GameOver::instance) GameOver::instance->CancelPending();
    if (HighScore::instance) HighScore::instance->CloseNow();
    if (SaveMe::instance) SaveMe::instance->CloseNow();
}

void Manager::RePlayButton() {
    tess::Engine& engine = GetEngine();
    Data::isPlayEffect = true;
    CloseGameDialogs();
    // Whatever the last game still had pending ends now, not later inside the new game.
    engine.tweens.CompleteAll();
    if (Cells::instance) Cells::instance->ResetCells();
    ResetGameState();
    Data::isPlayEffect = false;
    if (GamePlayUI::instance) GamePlayUI::instance->ResetScore();

    OpeningEffect();
    if (Data::idTypeGame == 9) StartCountdown(120);
    BeginRecord();
    tess::tw::DelayedCall(kNewTrayDelay, [this] {
        if (Cells::instance) Cells::instance->EffectIn();
        phase = GamePhase::Playing;
        SpawBlock(3);
        CheckAbilitiContinue();
        BlocksIn();
    }, this);
}

void Manager::ResetButton() {
    if (phase == GamePhase::Tutorial) {
        RestartLesson();
        return;
    }
    Data::isPlayEffect = true;
    // The game given up is counted as it stood (its replay and statistics); the next one is recorded anew.
    if (phase != GamePhase::Playing || !FinishRecord(model::GameEnd::Abandoned)) {
        tess::PrefStore& prefs = GetEngine().prefs();
        prefs.DeleteKey(Data::KEY_GAME_DATA);
        prefs.DeleteKey(RecordKey());
        prefs.Flush();
    }
    BeginRecord();
    const bool hadFilledCells = Cells::instance && Cells::instance->EatCells();
    ResetGameState();
    phase = GamePhase::Playing;
    RestartProper(hadFilledCells);
    if (Cells::instance) Cells::instance->ResetUnique();
}

void Manager::RestartProper(bool hadFilledCells) {
    for (const auto& ref : blocks)
        if (Block* piece = ref.get()) GetNode().GetScene().Destroy(&piece->GetNode());
    blocks.clear();
    SpawBlock(3);
    if (GamePlayUI::instance) GamePlayUI::instance->ResetScore();

    auto begin = [this] {
        Data::idPopup = 0;
        Data::isPlayEffect = false;
        CheckAbilitiContinue();
        BoardIn(*this);
        if (Data::idTypeGame == 9) StartCountdown(120);
    };
    BeginAfterWave(*this, hadFilledCells, std::move(begin));
}

void Manager::RestartLesson() {
    Data::isPlayEffect = true;
    const bool hadFilledCells = Cells::instance && Cells::instance->EatCells();
    for (const auto& ref : blocks)
        if (Block* piece = ref.get()) GetNode().GetScene().Destroy(&piece->GetNode());
    blocks.clear();
    ResetGameState();
    phase = GamePhase::Tutorial;
    // A step still on its way from the last move sees the lesson restarted and lays nothing.
    Data::countHelp = 0;
    SetGuilHand(false);
    if (GamePlayUI::instance) GamePlayUI::instance->ResetScore();
    if (Cells::instance) Cells::instance->ResetUnique();
    auto begin = [this] {
        Data::idPopup = 0;
        Data::isPlayEffect = false;
        ReadFile();
        SetGuilHand(true);
        BoardIn(*this);
    };
    BeginAfterWave(*this, hadFilledCells, std::move(begin));
}

void Manager::ResumeButton() {
    Data::idPopup = 0;
    Data::isPlayEffect = false;
    Data::isPauseGame = false;
}
