#pragma once
// The parts of the game screen, as its builder made them: weak handles, so a part asked for after it is
// gone is simply absent. The builder hands every part that talks to others a copy; pieces, cells and
// items made during play get theirs from whoever makes them.
#include "engine/core/Handle.h"

class Cells;
class GameOver;
class GamePlayUI;
class HighScore;
class HintGhost;
class LeaderBoard;
class Manager;
class MyResources;
class PoolAddTime;
class PoolCrack;
class EffectSpawner;
class FlashLight;
class PoolsBlockEnd;
class PoolsBomb;
class PoolsCellShadow;
class PoolsRocket;
class ReplayViewer;
class SaveMe;
class ScoreAndEffect;
class Setting;
class TimeCount;
class TipController;

struct GameParts {
    tess::Ref<Manager> manager;  // the controller
    tess::Ref<Cells> cells;      // the board
    tess::Ref<GamePlayUI> ui;    // score, best and the settings button
    tess::Ref<ScoreAndEffect> scoreAndEffect;
    tess::Ref<PoolsCellShadow> shadows;  // ghost tiles and the clearing wave's cover tiles
    tess::Ref<PoolCrack> cracks;         // the line preview's cracks
    tess::Ref<PoolsBomb> bombs;
    tess::Ref<PoolAddTime> timeBonuses;
    tess::Ref<PoolsRocket> rockets;
    tess::Ref<PoolsBlockEnd> endTiles;  // the game-over board's tiles
    tess::Ref<TimeCount> timer;
    tess::Ref<EffectSpawner> effects;  // bursts, explosions, the unique-placement marker
    tess::Ref<MyResources> resources;
    tess::Ref<GameOver> gameOver;
    tess::Ref<HighScore> highScore;
    tess::Ref<SaveMe> saveMe;
    tess::Ref<Setting> setting;
    tess::Ref<TipController> tip;
    tess::Ref<LeaderBoard> leaderBoard;
    tess::Ref<FlashLight> light;           // the board's light sweep
    tess::Ref<ReplayViewer> replayViewer;  // the game just finished, watched from the game-over dialog
    tess::Ref<HintGhost> hint;             // where a hint is shown on the board and the tray

    // Every part listed here that talks to others gets a copy.
    void HandOut() const;
};
