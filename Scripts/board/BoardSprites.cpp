/*
 * Maps jewel ids and the contrast setting to sprite names and looks those up in the engine's
 * sprite store, with every jewel id clamped first.
 */
#include "Scripts/board/BoardSprites.h"

#include <array>

#include "Scripts/visual/ViewSettings.h"
#include "engine/scene/Engine.h"

namespace BoardSprites {

namespace {
// Indexed by jewel id, so the order matters; a missing entry would be a null pointer.
constexpr std::array<const char*, JEWEL_COUNT> kNames = {"skyblue", "green", "pink", "red", "purple", "orange"};
}

int ClampJewel(int idSprite) { return (idSprite >= 0 && idSprite < JEWEL_COUNT) ? idSprite : 0; }

const char* ColorName(int idSprite) { return kNames[static_cast<size_t>(ClampJewel(idSprite))]; }

const tess::Sprite& Get(tess::Engine& engine, const std::string& name) { return engine.sprites().Get(name); }

const tess::Sprite& Jewel(tess::Engine& engine, int idSprite) {
    return Get(engine, "jewel_" + std::to_string(ClampJewel(idSprite)));
}

const tess::Sprite& Empty(tess::Engine& engine) {
    // Read on each call, so a changed setting shows only once a cell asks for its sprite again.
    const bool high = view::ContrastOf(engine.prefs()) == view::Contrast::High;
    return Get(engine, high ? "cell_empty_hc" : "cell_empty");
}

}  // namespace BoardSprites
