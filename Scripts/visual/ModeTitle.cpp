#include "Scripts/visual/ModeTitle.h"

#include "Scripts/model/Mode.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Image.h"

void ShowModeTitle(tess::Image& title, int modeId) {
    const model::Mode mode = model::ModeFromId(modeId).value_or(model::Mode::Classic);
    title.sprite = title.GetEngine().sprites().Get(model::RulesOf(mode).titleArt);
    title.SetNativeSize();
}
