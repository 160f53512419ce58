#pragma once
#include "sprite_set.h"
#include "text.h"

namespace assetgen {

void drawBoardArt(SpriteSet& out);  // jewels, cells, frame, marker, end tiles, cracks, bursts
void drawItemArt(SpriteSet& out);   // bomb, rockets, clock, explosion, small effects, hand, mascot
// Lettering takes the game's faces: display for titles and captions, body for sentences.
void drawButtonArt(SpriteSet& out, TextRenderer& display);  // round and wide buttons, mode tiles
void drawPanelArt(SpriteSet& out);                          // panels, rows, bars, backdrop
void drawStatsArt(SpriteSet& out);                          // the daily entry's card, charts, tabs
void drawLetteringArt(SpriteSet& out, TextRenderer& display, TextRenderer& body);  // banners, captions, titles, tips
void drawPromoArt(SpriteSet& out, TextRenderer& display);  // consent, house ads, sister-game icons
Canvas appIcon(int size);                                  // the desktop icon, size x size pixels

}  // namespace assetgen
