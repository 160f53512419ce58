/*
 * Turns the running game into a value the solver can search, and the solver's plan back into a
 * tray slot and an anchor cell. ReadLivePosition copies score, cells, items and tray out of the
 * live objects, so the search never works on the scene itself. BestPlacement runs the solver over
 * that copy and keeps the first move alone. Both answer with an empty optional when there is
 * nothing to give.
 */
#include "Scripts/hint/LivePosition.h"

#include "Scripts/board/Block.h"
#include "Scripts/board/Cell.h"
#include "Scripts/board/Cells.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/Bomb.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/Rocket.h"
#include "Scripts/items/TimeAdd.h"

namespace hint {

std::optional<LivePosition> ReadLivePosition(const AppContext& app, const Manager& manager, const Cells& cells) {
    const std::optional<model::Mode> mode = app.idTypeGame;
    const int side = cells.Size();
    // The grid must have the side its mode's rules use, or the cell indices copied below would not
    // fit the model's board.
    if (!mode || !cells.IsBuilt() || side != model::RulesOf(*mode).side) return std::nullopt;
    LivePosition live;
    live.mode = *mode;
    live.position = model::Position(side);
    live.position.score = manager.score;
    model::Board& board = live.position.board;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            if (const Cell* c = cells.At(i, j); c && c->Filled()) board.Set({i, j}, c->Status(), c->IdSprite);
    model::Items& items = live.position.items;
    // A pool that is gone just leaves its item list empty; the rest of the position is still read.
    const GameParts& parts = manager.parts;
    if (const PoolsBomb* bombs = parts.bombs.get())
        for (const Bomb* b : bombs->Live())
            if (!b->IsEat) items.bombs.push_back({{b->IBomb, b->JBomb}, b->Count});
    if (const PoolAddTime* timeBonuses = parts.timeBonuses.get())
        for (const TimeAdd* t : timeBonuses->Live())
            if (!t->IsEat) items.timeBonuses.push_back({{t->IAddTime, t->JAddTime}, t->Count});
    if (const PoolsRocket* rockets = parts.rockets.get())
        for (const Rocket* r : rockets->Live()) items.rockets.push_back({{r->IRocket, r->JRocket}});
    for (const auto& ref : manager.blocks) {
        const Block* b = ref.get();
        // A block whose node is about to be destroyed is no longer a piece to play, though the
        // manager may still list it.
        if (!b || b->GetNode().IsDestroyPending()) continue;
        const std::optional<model::ShapeId> shape = model::ShapeFromIndex(b->id);
        if (!shape) continue;
        // Skipped blocks shift the indices: with slot 0 empty and slot 1 taken, tray index 0
        // carries slot 1. BestPlacement therefore looks the slot up through trayIndex.
        live.tray.push_back({*shape, b->idSprite, b->idPosInBot});
    }
    return live;
}

std::optional<Placement> BestPlacement(model::Solver& solver, const LivePosition& live) {
    if (live.tray.empty()) return std::nullopt;
    const model::Plan plan = solver.Best(live.position, live.tray);
    if (plan.length == 0) return std::nullopt;
    const model::SolverMove& first = plan.moves[0];
    if (first.trayIndex >= live.tray.size()) return std::nullopt;
    return Placement{live.tray[first.trayIndex].slot, first.anchor};
}

}  // namespace hint
