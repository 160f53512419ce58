// A cell's part of the game-over board: the mode's grey tile behind it and the slow fade of its jewel.
#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Cell.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/items/BlockEndGame.h"
#include "Scripts/items/PoolsBlockEnd.h"
#include "Scripts/visual/MyResources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

void Cell::Clear(double delta) {
    if (parts.endTiles) {
        if (BlockEndGame* tile = parts.endTiles.get()->GetObjectForType()) {
            tile->SetTransform(GetNode());
            // The shared sprites when the screen has them, else the shipped tiles by name.
            const MyResources* res = parts.resources.get();
            if (app_.Rules().bombs)
                tile->SetSprite(res ? res->spriteCellBomb : BoardSprites::Get(GetEngine(), "tile_end_bomb"));
            if (app_.Rules().timeBonuses)
                tile->SetSprite(res ? res->spriteCellTime : BoardSprites::Get(GetEngine(), "tile_end_time"));
        }
    }
    const double fade = GetEngine().random.Range(1.0f, 6.0f);
    tess::tw::SpriteColor(*sprFront, tess::Color(0, 0, 0, 0), fade).SetDelay(delta);
}
