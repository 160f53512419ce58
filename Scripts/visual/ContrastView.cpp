/*
 * Compares sprite names with the contrast setting on every frame and swaps those that don't match,
 * so the name on a renderer is the only record of which art is showing. Update reads the setting
 * once, then goes through the wells, the pieces and the ghosts. The piece pass must come before
 * the ghost pass, because it finds the held piece whose jewel the ghosts take back.
 */
#include "Scripts/visual/ContrastView.h"

#include <string>

#include "Scripts/board/Block.h"
#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Cell.h"
#include "Scripts/board/CellShadow.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/flow/KeyPlay.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/visual/ViewSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

constexpr const char* kEmpty = "cell_empty";
constexpr const char* kEmptyHigh = "cell_empty_hc";
constexpr const char* kGhostHigh = "ghost_hc";
// White at alpha 111 of 255, about 0.44, so the board shows through a normal ghost.
const tess::Color kGhostColour = tess::Color::FromBytes(255, 255, 255, 111);

// The name test spares a sprite lookup on frames where nothing changes.
void Show(tess::SpriteRenderer& r, const std::string& name) {
    if (r.sprite.name != name) r.sprite = BoardSprites::Get(r.GetEngine(), name);
}

// Searching backwards from index 0 can match only there, so this is a prefix test: "jewel_3"
// passes, "ghost_hc" does not.
bool IsJewel(const tess::SpriteRenderer& r) { return r.sprite.name.rfind("jewel_", 0) == 0; }

// The pieces in a hand: a finger's and the keys'.
bool InHand(const Manager& manager, const Block* piece) {
    // The piece must not be null, or it would match an empty blockTouched.
    if (piece == manager.blockTouched.get()) return true;
    const KeyPlay* keys = manager.GetNode().GetComponent<KeyPlay>();
    return keys && piece == keys->Held();
}

}  // namespace

void ContrastView::Update() {
    const bool high = view::ContrastOf(GetEngine().prefs()) == view::Contrast::High;
    if (Cells* cells = parts.cells.get()) {
        for (int i = 0; i < cells->Size(); ++i)
            for (int j = 0; j < cells->Size(); ++j) {
                Cell* c = cells->At(i, j);
                tess::SpriteRenderer* r = c ? c->sprFront : nullptr;
                if (!r) continue;
                // Only the two empty-well names are exchanged, so a cell whose front shows a jewel
                // keeps it.
                if (high && r->sprite.name == kEmpty) Show(*r, kEmptyHigh);
                if (!high && r->sprite.name == kEmptyHigh) Show(*r, kEmpty);
            }
    }
    const Manager* manager = parts.manager.get();
    const Block* held = nullptr;
    if (manager) {
        for (const auto& ref : manager->blocks) {
            Block* piece = ref.get();
            if (!piece) continue;
            const bool inHand = InHand(*manager, piece);
            if (inHand) held = piece;
            const std::string jewel = std::to_string(BoardSprites::ClampJewel(piece->idSprite));
            const std::string want = (inHand && high ? "jewel_held_hc_" : "jewel_") + jewel;
            for (tess::SpriteRenderer* r : piece->sprsBlockFront)
                if (r) Show(*r, want);
        }
    }
    const PoolsCellShadow* shadows = parts.shadows.get();
    if (!shadows) return;
    for (const auto& ref : shadows->pooledObjectsSuggest) {
        CellShadow* ghost = ref.get();
        tess::SpriteRenderer* r = ghost ? ghost->spr : nullptr;
        if (!r) continue;
        if (high && IsJewel(*r)) {
            Show(*r, kGhostHigh);
            r->color = tess::Color::White();
        } else if (!high && r->sprite.name == kGhostHigh && held) {
            // The high-contrast ghost carries no jewel id, so the jewel comes from the held piece.
            r->sprite = BoardSprites::Jewel(GetEngine(), held->idSprite);
            r->color = kGhostColour;
        }
    }
}
