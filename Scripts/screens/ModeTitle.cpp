/*
 * Gives an image the title sprite of a mode, falling back to Classic.
 */
#include "Scripts/screens/ModeTitle.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Image.h"

void ShowModeTitle(tess::Image& title, std::optional<model::Mode> mode) {
    const model::ModeInfo& info = model::InfoOf(mode.value_or(model::Mode::Classic));
    title.sprite = title.GetNode().GetScene().GetEngine().sprites().Get(std::string(info.titleSprite));
    // Comes after the sprite change, because the size is taken from the sprite.
    title.SetNativeSize();
}
