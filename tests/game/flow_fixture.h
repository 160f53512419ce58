#pragma once
// The game screen for controller tests, on the manual clock with the shipped help boards and sounds.
// The controller's opening runs as in the game; LoadGame() waits for it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "Scenes/GamePlayScene.h"
#include "Scripts/board/Block.h"
#include "Scripts/board/BlockTemplates.h"
#include "Scripts/board/Cell.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/board/PoolCrack.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/board/ScoreAndEffect.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/sound/PoolsSound.h"
#include "Scripts/visual/MyResources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"

class FlowFixture : public GameTestFixture {
protected:
    // Loads the game screen in `mode` (or the daily challenge of `daily`); the tutorial is done unless
    // countHelp says otherwise.
    void Build(int mode, int countHelp = 4, std::optional<model::DailyDate> daily = std::nullopt) {
        app.InitStatic(E());
        if (daily)
            DailyGame::SetUp(app, *daily);
        else
            app.Init(*model::ModeFromId(mode));
        app.countHelp = countHelp;
        // No rewarded video is ever ready: a jam ends the game instead of offering a continuation.
        E().settings().Set("adNetwork", "none");
        E().RegisterScene("GamePlay", [this](tess::Scene& s) { BuildGamePlayScene(s, app); });
        E().LoadScene("GamePlay");
        Step(1);
        manager = Find<Manager>();
        cells = Find<Cells>();
        ui = Find<GamePlayUI>();
        ASSERT_TRUE(manager && cells && ui);
        camera = manager->cameraMain;
        board = manager->board.get();
        bot = manager->bot.get();
        end = manager->spriteEnd.get();
        hand = manager->guid_hand.get();
        runner = std::make_unique<tess::ScenarioRunner>(E(), *screen);
    }
    // The opening effect and the delayed load (1.5 + (N - 1) x 0.1 s), then the tray's slide in.
    void LoadGame() { Seconds(1.5 + (app.layout.MATRIX_N - 1) * 0.1 + 0.6); }

    tess::PrefStore& Prefs() { return E().prefs(); }
    std::vector<Block*> Tray() const {
        std::vector<Block*> out;
        for (const auto& r : manager->blocks)
            if (Block* b = r.get()) out.push_back(b);
        return out;
    }
    int Filled() const {
        int k = 0;
        for (int i = 0; i < cells->Size(); ++i)
            for (int j = 0; j < cells->Size(); ++j) k += cells->IsActiveCell(i, j) ? 1 : 0;
        return k;
    }
    void Fill(int i, int j, int jewel = 0) { cells->SetActiveCell(true, jewel, model::CellStatus::Jewel, i, j); }
    void FillAllBut(const std::vector<std::pair<int, int>>& free) {
        for (int i = 0; i < cells->Size(); ++i)
            for (int j = 0; j < cells->Size(); ++j) {
                bool skip = false;
                for (const auto& [r, c] : free) skip = skip || (r == i && c == j);
                if (!skip) Fill(i, j);
            }
    }
    // Replaces the tray with these shape ids (slots 0, 1, 2 in order).
    void SetTray(const std::vector<int>& ids) {
        for (Block* b : Tray()) World().Destroy(&b->GetNode());
        manager->blocks.clear();
        int slot = 0;
        for (int id : ids) manager->CreateBlock(id, slot++, 0);
        Step(1);
    }
    // Drags the piece through real touches so its anchor lands on (row, col), and releases it.
    void DragTo(Block& piece, int row, int col) {
        tess::Ref<Block> ref(&piece);
        const tess::Vec3 p = piece.GetNode().Position();
        tess::Vec2 finger{p.x, p.y};
        runner->TouchDown(finger);
        runner->RunFrames(10);
        for (int k = 0; k < 2 && ref; ++k) {
            const tess::Vec3 anchor = ref->trans[0]->Position();
            const tess::Vec3 target = app.layout.MatrixToPos(row, col);
            finger = {finger.x + target.x - anchor.x, finger.y + target.y - anchor.y};
            runner->TouchMove(finger);
        }
        runner->TouchUp();
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& r : E().audio().TakePlayed()) out.push_back(r.name);
        return out;
    }

    tess::Camera* camera = nullptr;
    Manager* manager = nullptr;
    Cells* cells = nullptr;
    GamePlayUI* ui = nullptr;
    tess::Node* board = nullptr;
    tess::Node* bot = nullptr;
    tess::Node* end = nullptr;
    tess::Node* hand = nullptr;
    std::unique_ptr<tess::ScenarioRunner> runner;
};
