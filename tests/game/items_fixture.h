/*
 * Builds on the board fixture a scene with the four item pools and the countdown timer, each on
 * its own node, and shares them with the rest of the game through parts. A test calls SetUpItems
 * with a mode first, because the pool and timer pointers are null until then. It then changes the
 * board and reads the result from the pools, the timer and the sounds played.
 */
#pragma once
// The board fixture with the item pools, the timer and the item sounds.
#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/items/BlockEndGame.h"
#include "Scripts/items/Bomb.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBlockEnd.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/Rocket.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/items/TimeCount.h"
#include "board_fixture.h"
#include "engine/scene/SpriteRenderer.h"

class ItemsFixture : public BoardFixture {
protected:
    void SetUpItems(int mode) {
        SetUpBoard(mode);
        tess::Scene& world = engine.World();
        if (auto* sound = world.Find("PoolsSound")->GetComponent<PoolsSound>())
            for (const char* name : {"boomActive", "boomBreak", "boomEat", "appear", "ReliveCountdown", "Countdown",
                                     "RocketsFlight", "over", "Up"})
                sound->audioClips[name] = std::make_shared<tess::AudioClip>(tess::AudioClip{name, 1, 0.5});
        bombs = &world.CreateNode("PoolsBomb").AddComponent<PoolsBomb>(app);
        addTimes = &world.CreateNode("PoolAddTime").AddComponent<PoolAddTime>(app);
        rockets = &world.CreateNode("PoolsRocket").AddComponent<PoolsRocket>(app);
        blockEnd = &world.CreateNode("PoolsBlockEnd").AddComponent<PoolsBlockEnd>(app);
        timer = &world.CreateNode("TimeCount").AddComponent<TimeCount>(app);
        timer->BuildDefault(world.Root(), {TimeAdd::TARGET.x, TimeAdd::TARGET.y, -1});
        parts.bombs = bombs;
        parts.timeBonuses = addTimes;
        parts.rockets = rockets;
        parts.endTiles = blockEnd;
        parts.timer = timer;
        // The pointers in parts have to be set before this call hands them out.
        parts.HandOut();
        Step();
        // Whatever the first frame started or flagged is undone here; a timed test starts the
        // clock itself.
        timer->SetActive(false, 0);
        app.session.isPauseGame = false;
        app.session.isGameOver = false;
        // Drops the sounds of the set-up, so a test counts only its own.
        engine->audio().TakePlayed();
    }
    int CountSound(const std::vector<std::string>& sounds, const std::string& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    void FillBoard() {
        for (int i = 0; i < app.layout.MATRIX_N; ++i) FillRow(i);
    }
    Cell* At(int i, int j) { return cells->At(i, j); }

    PoolsBomb* bombs = nullptr;
    PoolAddTime* addTimes = nullptr;
    PoolsRocket* rockets = nullptr;
    PoolsBlockEnd* blockEnd = nullptr;
    TimeCount* timer = nullptr;
};
