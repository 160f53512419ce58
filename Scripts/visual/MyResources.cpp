/*
 * Fills the sprite fields by looking names up in the library passed in; nothing is fetched on
 * Awake.
 */
#include "Scripts/visual/MyResources.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void MyResources::Awake() {}

void MyResources::LoadDefaults(tess::SpriteLibrary& library) {
    // The loop below appends, so without this a second call would leave twelve entries instead of
    // six.
    spriteCellFront.clear();
    for (int i = 0; i < 6; ++i) spriteCellFront.push_back(library.Get("jewel_" + std::to_string(i)));
    spriteNet = library.Get("cell_empty");
    spriteCellBomb = library.Get("tile_end_bomb");
    spriteCellTime = library.Get("tile_end_time");
    endsName = {library.Get("caption_nomove"), library.Get("caption_timeup"), library.Get("caption_boom")};
}
