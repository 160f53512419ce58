#include "Scripts/flow/Manager.h"

#include <optional>

#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/flow/GameData.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"

// Saved games, best scores and the application pause.

GameData Manager::BuildGameData() const {
    GameData data;
    data.score = score;
    data.countStep = countStep;
    data.countTimeLeft = Data::idTypeGame == 9 ? CountdownSecondsLeft() : 0;
    if (Cells::instance) data.cells = Cells::instance->GetCellsData();
    for (const auto& ref : blocks)
        if (const Block* b = ref.get()) data.blocks.push_back(b->GetBlockData());
    return data;
}

void Manager::SaveGameData() {
    tess::PrefStore& prefs = GetEngine().prefs();
    prefs.SetString(Data::KEY_GAME_DATA, BuildGameData().ToJson());
    prefs.Flush();
}

void Manager::LoadGameData() {
    tess::PrefStore& prefs = GetEngine().prefs();
    bestScore = prefs.GetInt(Data::KEY_BEST_SCORE, 0);
    if (GamePlayUI::instance) GamePlayUI::instance->SetBest(bestScore);

    std::optional<GameData> saved;
    const std::string text = prefs.GetString(Data::KEY_GAME_DATA, "");
    if (!text.empty()) {
        std::string why;
        saved = GameData::FromJson(text, Data::MATRIX_N, static_cast<int>(objectPrefabs.size()), &why);
        if (!saved) {
            // Set the text aside rather than lose it, and start a fresh game.
            const std::string aside = Data::KEY_GAME_DATA + ".unreadable";
            tess::Log::Warning("saved game " + Data::KEY_GAME_DATA + " is unreadable (" + why + "); kept as " + aside +
                               ", a new game starts");
            prefs.SetString(aside, text);
            prefs.DeleteKey(Data::KEY_GAME_DATA);
            prefs.Flush();
        }
    }

    if (!saved) {
        SpawBlock(3);
        if (Data::idTypeGame == 9) StartCountdown(120);
    } else {
        SetScore(saved->score);
        if (Cells* cells = Cells::instance) {
            for (size_t k = 0; k < saved->cells.size(); ++k) {
                const GameData::CellData& c = saved->cells[k];
                cells->SetActiveCell(true, c.idSprite, c.status, c.i, c.j);
                RestoreItem(*saved, k, false);
            }
        }
        for (const GameData::BlockData& b : saved->blocks) CreateBlock(b.id, b.idPosInBot, b.idTypeJewel);
        // A game written between the last piece and the next tray (the tutorial's final second) has
        // an empty tray; it would end at once without a new one.
        if (blocks.empty()) SpawBlock(3);
        if (Data::idTypeGame == 9) StartCountdown(saved->countTimeLeft);
        if (Data::idTypeGame == 11) countStep = saved->countStep;
    }
    CheckAbilitiContinue();
}

void Manager::SynchronizedBestScore(int best) {
    bestScore = best;
    if (GamePlayUI::instance) GamePlayUI::instance->SetBest(best);
}

void Manager::OnApplicationPause(bool paused) {
    if (paused) {
        if (Data::isGameOver || isFirst) return;
        // Before the game is loaded (the opening effect) there is nothing to write, and writing the
        // empty board would replace the saved game still waiting to be restored.
        const bool empty = blocks.empty() && score == 0 && (!Cells::instance || Cells::instance->GetCellsData().empty());
        if (empty) return;
        SaveGameData();
        isFirst = true;
        return;
    }
    if (Data::isViewVideo) {
        Data::isViewVideo = false;
    } else if (!Data::isAllowShowVideo) {
        Data::isAllowShowVideo = true;
    }
}
