/*
 * Defines the lettering and promo painters as empty functions adding no sprites.
 */
#include "art.h"
namespace assetgen {
void drawLetteringArt(SpriteSet&, TextRenderer&) {}
void drawPromoArt(SpriteSet&, TextRenderer&) {}
}
