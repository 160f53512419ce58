#include "Scripts/flow/Manager.h"

#include <algorithm>
#include <optional>

#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/flow/GameRecord.h"
#include "Scripts/items/TimeCount.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"

// Saved games, best scores and the application pause.

GameData Manager::BuildGameData() const {
    GameData data;
    data.score = score;
    data.countStep = countStep;
    data.hints = hintsUsed;
    data.countTimeLeft = app_.Rules().timeBonuses ? CountdownSecondsLeft() : 0;
    if (parts.cells) data.cells = parts.cells->GetCellsData();
    for (const auto& ref : blocks)
        if (const Block* b = ref.get()) data.blocks.push_back(b->GetBlockData());
    return data;
}

bool Manager::CanStoreGame() const { return phase == GamePhase::Playing && !app_.session.isGameOver; }

int Manager::StoredBest() const {
    // The daily challenge's best is the day's, kept by the statistics.
    if (const std::optional<model::DailyDate> day = DailyGame::SetUpDay(app_))
        return DailyGame::BestOf(GetEngine().prefs(), *day);
    return GetEngine().prefs().GetInt(app_.KEY_BEST_SCORE, 0);
}

void Manager::StoreBest(tess::PrefStore& prefs) const {
    if (app_.IsDaily()) return;
    prefs.SetInt(app_.KEY_BEST_SCORE, std::max(bestScore, prefs.GetInt(app_.KEY_BEST_SCORE, 0)));
}

void Manager::SaveGameData() {
    if (!CanStoreGame()) return;
    tess::PrefStore& prefs = GetEngine().prefs();
    prefs.SetString(app_.KEY_GAME_DATA, BuildGameData().ToJson());
    StoreRecord(prefs);
    StoreBest(prefs);
    prefs.Flush();
}

bool Manager::BeginRealGame() {
    phase = GamePhase::Playing;
    score = 0;
    isHighScore = false;
    bestScore = std::max(bestScore, StoredBest());
    if (parts.ui) parts.ui->ResetScore();
    if (!GetEngine().prefs().HasKey(app_.KEY_GAME_DATA)) {
        // The game goes on from the tutorial's board: recorded when that board is empty, as every
        // recorded game starts.
        if (parts.cells && parts.cells->GetCellsData().empty())
            BeginRecord();
        else
            BeginUnrecorded("the first game plays on from the tutorial's board");
        StartCountdown(120);  // timed mode: the real game has its clock
        return false;
    }
    // A saved game waits: it replaces what the tutorial left on the board. The reset leaves every cell
    // clear, so the board comes back in with the new game's wave.
    if (Cells* cells = parts.cells.get()) {
        cells->ResetCells();
        cells->EffectIn();
    }
    for (const auto& ref : blocks)
        if (Block* piece = ref.get()) GetNode().GetScene().Destroy(&piece->GetNode());
    blocks.clear();
    LoadGameData();
    return true;
}

void Manager::LoadGameData() {
    tess::PrefStore& prefs = GetEngine().prefs();
    phase = GamePhase::Playing;
    bestScore = std::max(bestScore, prefs.GetInt(app_.KEY_BEST_SCORE, 0));
    if (parts.ui) parts.ui->SetBest(bestScore);

    std::optional<GameData> saved;
    const std::string text = prefs.GetString(app_.KEY_GAME_DATA, "");
    if (!text.empty()) {
        std::string why;
        saved = GameData::FromJson(text, app_.layout.MATRIX_N, static_cast<int>(objectPrefabs.size()), &why);
        if (!saved) {
            // Set the text aside rather than lose it, and start a fresh game.
            const std::string aside = app_.KEY_GAME_DATA + ".unreadable";
            tess::Log::Warning("saved game " + app_.KEY_GAME_DATA + " is unreadable (" + why + "); kept as " + aside +
                               ", a new game starts");
            prefs.SetString(aside, text);
            prefs.DeleteKey(app_.KEY_GAME_DATA);
            prefs.Flush();
        }
    }

    if (!saved) {
        BeginRecord();
        SpawnBlock(3);
        if (app_.Rules().timeBonuses) StartCountdown(120);
    } else {
        SetScore(saved->score);
        hintsUsed = saved->hints;
        if (Cells* cells = parts.cells.get()) {
            for (size_t k = 0; k < saved->cells.size(); ++k) {
                const GameData::CellData& c = saved->cells[k];
                cells->SetActiveCell(true, c.idSprite, c.Status(), c.i, c.j);
                RestoreItem(*saved, k, false);
            }
        }
        ResumeRecord(*saved);
        for (const GameData::BlockData& b : saved->blocks) CreateBlock(b.id, b.idPosInBot, b.idTypeJewel);
        // A game written between the last piece and the next tray (the tutorial's final second) has
        // an empty tray; it would end at once without a new one.
        if (blocks.empty()) SpawnBlock(3);
        if (app_.Rules().timeBonuses) StartCountdown(saved->countTimeLeft);
        if (app_.Rules().bombs) countStep = saved->countStep;
        // A game stored after its bomb had run out is over, not one to play on.
        if (app_.Rules().bombs && parts.cells && parts.cells->ExplodeSpentBomb()) {
            EndByExplosion();
            return;
        }
    }
    CheckAbilityContinue();
}

void Manager::SynchronizedBestScore(int best) {
    // A best this game has already passed stays.
    bestScore = std::max(bestScore, best);
    if (parts.ui) parts.ui->SetBest(bestScore);
}

void Manager::OnApplicationPause(bool paused) {
    // Nothing of the game runs while the application is away.
    HoldCountdown(ClockHold::Background, paused);
    if (paused) {
        // Every pause (and the window's close, which comes as one) stores the game as it is now.
        SaveGameData();
        PutRecordAside();
        return;
    }
    if (app_.isViewVideo) {
        app_.isViewVideo = false;
    } else if (!app_.isAllowShowVideo) {
        app_.isAllowShowVideo = true;
    }
}
