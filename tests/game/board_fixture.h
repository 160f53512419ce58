#pragma once
// A game-screen engine for board tests: manual clock, null backends, a chosen mode, and the grid with
// its overlay and crack pools, built at once.
#include <gtest/gtest.h>

#include "Scripts/board/Cell.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/board/PoolCrack.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/board/ScoreAndEffect.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/GameParts.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/sound/PoolsSound.h"
#include "common/find_component.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/ui_test_engine.h"

class BoardFixture : public ::testing::Test {
protected:
    void SetUpBoard(int mode) {
        app.Init(*model::ModeFromId(mode));
        app.countHelp = 4;
        tess::Scene& world = engine.World();
        PoolsSound& sound = world.CreateNode("PoolsSound").AddComponent<PoolsSound>();
        app.sound.pool = &sound;
        for (const char* name :
             {"erase", "move", "move_bad", "sound_good", "sound_great", "sound_amazing", "sound_exilent"})
            sound.audioClips[name] = std::make_shared<tess::AudioClip>(tess::AudioClip{name, 1, 0.5});
        manager = &world.CreateNode("Manager").AddComponent<Manager>(app);
        tess::Node& top = world.CreateNode("TopAnimation");
        topSkeleton = &top.AddComponent<tess::SkeletonAnimation>();
        topSkeleton->freeze = true;
        manager->topAnimation = tess::Ref<tess::Node>(&top);
        ScoreAndEffect& scoreAndEffect = world.CreateNode("ScoreAndEffect").AddComponent<ScoreAndEffect>();
        scoreAndEffect.BuildDefault();
        parts.shadows = &world.CreateNode("PoolsCellShadow").AddComponent<PoolsCellShadow>(app);
        parts.cracks = &world.CreateNode("PoolCrack").AddComponent<PoolCrack>(app);
        cells = &world.CreateNode("Cells").AddComponent<Cells>(app);
        parts.manager = manager;
        parts.cells = cells;
        parts.scoreAndEffect = &scoreAndEffect;
        app.game = manager;
        parts.HandOut();
        Step();  // Start
        // The board tests set the board up themselves: the controller's opening and its delayed load
        // of a game (a tray it has no templates for) do not run.
        engine->tweens.Kill(manager);
        cells->CreateBoard();
        engine->audio().TakePlayed();
    }
    // Names of the sounds played since the last call.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& r : engine->audio().TakePlayed()) out.push_back(r.name);
        return out;
    }
    // The first component of type T in the scene, or null.
    template <class T>
    T* Find() {
        return FindComponent<T>(engine.World());
    }

    void Step(int frames = 1) {
        for (int k = 0; k < frames; ++k) engine.Frame(1.0 / 60.0);
    }
    // Runs the frames of `seconds` on the manual clock.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    void Fill(int i, int j, int jewel = 0) { cells->SetActiveCell(true, jewel, model::CellStatus::Jewel, i, j); }
    void FillRow(int r, int skipCol = -1) {
        for (int j = 0; j < app.layout.MATRIX_N; ++j)
            if (j != skipCol) Fill(r, j);
    }
    void FillCol(int c, int skipRow = -1) {
        for (int i = 0; i < app.layout.MATRIX_N; ++i)
            if (i != skipRow) Fill(i, c);
    }
    int ChildCount(const tess::Component* c, bool activeOnly) const {
        int k = 0;
        for (const auto& ch : c->GetNode().Children())
            if (!ch->IsDestroyPending() && (!activeOnly || ch->activeSelf())) ++k;
        return k;
    }

    AppContext app;  // outlives the engine, whose components hold it
    tess::testing::TestEngine engine;
    Cells* cells = nullptr;
    Manager* manager = nullptr;
    GameParts parts;  // what the test built of the game screen, handed to each part
    tess::SkeletonAnimation* topSkeleton = nullptr;
};
