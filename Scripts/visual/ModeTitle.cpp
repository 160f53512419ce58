#include "Scripts/visual/ModeTitle.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Image.h"

void ShowModeTitle(tess::Image& title, std::optional<model::Mode> mode) {
    title.sprite = title.GetEngine().sprites().Get(model::RulesOf(mode.value_or(model::Mode::Classic)).titleArt);
    title.SetNativeSize();
}
