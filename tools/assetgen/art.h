#pragma once
#include "sprite_set.h"
#include "text.h"

namespace assetgen {

void drawBoardArt(SpriteSet& out);                       // jewels, cells, frame, marker, end tiles, cracks, bursts
void drawItemArt(SpriteSet& out);                        // bomb, rockets, clock, explosion, small effects, hand, mascot
void drawButtonArt(SpriteSet& out, TextRenderer& text);  // round and wide buttons, mode tiles
void drawPanelArt(SpriteSet& out);                       // panels, rows, bars, backdrop
void drawLetteringArt(SpriteSet& out, TextRenderer& text);  // banners, captions, titles, tips
void drawPromoArt(SpriteSet& out, TextRenderer& text);   // consent, house ads, sister-game icons
Canvas appIcon(int size);                                // the desktop icon, size x size pixels

}  // namespace assetgen
