#include "Scripts/board/BoardSprites.h"

#include <array>

#include "Scripts/visual/ViewSettings.h"
#include "engine/scene/Engine.h"

namespace BoardSprites {

namespace {
constexpr std::array<const char*, JEWEL_COUNT> kNames = {"skyblue", "green", "pink", "red", "purple", "orange"};
}

int ClampJewel(int idSprite) { return (idSprite >= 0 && idSprite < JEWEL_COUNT) ? idSprite : 0; }

const char* ColorName(int idSprite) { return kNames[static_cast<size_t>(ClampJewel(idSprite))]; }

const tess::Sprite& Get(const std::string& name) { return tess::Engine::instance->sprites().Get(name); }

const tess::Sprite& Jewel(int idSprite) { return Get("jewel_" + std::to_string(ClampJewel(idSprite))); }

const tess::Sprite& Empty() {
    return Get(view::CurrentContrast() == view::Contrast::High ? "cell_empty_hc" : "cell_empty");
}

}  // namespace BoardSprites
