#include "Scripts/visual/FlashLight.h"

#include "Scripts/board/Cells.h"
#include "Scripts/visual/Motion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"

void FlashLight::Start() {
    InvokeRepeating("LaunchProjectile", 4, 15, [this] { LaunchProjectile(); });
}

void FlashLight::LaunchProjectile() {
    tess::Node* light = mTransform.get();
    // Reduced motion: no light sweeps across the board.
    if (!light || motion::Reduced(*light)) return;
    if (parts.cells) parts.cells->SetSpriteMask(true);
    // The tween is bound to the light, so its completion never runs once the light is gone.
    tess::tw::Move(*light, SWEEP_END, 4).OnComplete([light, cells = parts.cells] {
        light->SetPosition(SWEEP_START);
        if (cells) cells->SetSpriteMask(false);
    });
}
