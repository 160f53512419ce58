/*
 * Moves one flight in a straight line off the board and eats the cells under it on the way.
 * SetTransform has to come before Fly, since both the end point from Target and the line of cells
 * depend on ZRocket. Fly runs the tween: its updates call ClearCells and its end returns the
 * flight to the pool.
 */
#include "Scripts/items/RocketFly.h"

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/BoardLayout.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/visual/Motion.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

tess::Prefab RocketFly::Prefab(const BoardLayout& layout) {
    return {"RocketFly", [&layout](tess::Node& n) {
                n.AddComponent<tess::SpriteRenderer>().sprite =
                    BoardSprites::Get(n.GetScene().GetEngine(), "rocket_fly");
                n.AddComponent<RocketFly>(layout);
            }};
}

void RocketFly::SetTransform(tess::Vec3 position, int i, int j, int z) {
    GetNode().SetPosition(position);
    GetNode().SetLocalScale(layout_.scaleBlockTypeGame);
    IRocket = i;
    JRocket = j;
    ZRocket = z;
    // A quarter turn per direction: UP 0, LEFT 90, DOWN 180 and RIGHT 270 degrees.
    GetNode().localRotation = static_cast<float>(z) * 90.0f;
}

tess::Vec3 RocketFly::Target() const {
    tess::Vec3 p = GetNode().Position();
    // Beyond every edge of both board layouts.
    switch (ZRocket) {
        case UP: p.y = 7; break;
        case LEFT: p.x = -5; break;
        case DOWN: p.y = -7; break;
        default: p.x = 5; break;
    }
    return p;
}

void RocketFly::Fly(float time) {
    // Reduced motion: the rocket fades where it stands while its flight clears the cells unseen.
    if (motion::Reduced(GetNode())) motion::HideInFlight(GetNode());
    // The tween callbacks hold a checked reference, as the flight may be gone before they run.
    tess::Ref<RocketFly> self(this);
    tess::tw::Move(GetNode(), Target(), time)
        .OnUpdate([self] {
            if (self) self->ClearCells();
        })
        .OnComplete([self] {
            if (!self) return;
            tess::tw::KillTweens(self->GetNode());
            if (self->parts.rockets) self->parts.rockets->PoolObject(self.get());
        });
}

void RocketFly::ClearCells() {
    Cells* cells = parts.cells.get();
    if (!cells) return;
    // Board indices come from the grid's own frame, wherever the board root has slid to.
    const BPoint cell = layout_.PosToMatrix(GetNode().Position() - cells->GetNode().Position());
    // Moving up or down changes the first index while j stays the rocket's own; sideways it is the
    // other way round.
    const bool alongColumn = ZRocket == UP || ZRocket == DOWN;
    const int i = alongColumn ? cell.x : IRocket;
    const int j = alongColumn ? JRocket : cell.y;
    PCurrent = alongColumn ? i : j;
    // Updates can come several times within one cell, so an index equal to the last one handled is
    // skipped; the stretch outside the grid is out of range.
    if (PCurrent < 0 || PCurrent >= layout_.MATRIX_N || PCurrent == PPre) return;
    cells->EatCellsByRocket(i, j, launchedAt);
    PPre = PCurrent;
}
