/*
 * Picks a title sprite and puts it on an image; a set day wins over any mode.
 */
#include "Scripts/visual/ModeTitle.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Image.h"

const char* TitleArtOf(std::optional<model::Mode> mode, std::optional<model::DailyDate> day) {
    if (day) return kDailyTitleArt;
    return model::RulesOf(mode.value_or(model::Mode::Classic)).titleArt;
}

void ShowModeTitle(tess::Image& title, std::optional<model::Mode> mode, std::optional<model::DailyDate> day) {
    title.sprite = title.GetEngine().sprites().Get(TitleArtOf(mode, day));
    // Must follow the sprite change, since the size comes from the sprite.
    title.SetNativeSize();
}
