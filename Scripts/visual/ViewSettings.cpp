/*
 * Translates the viewing settings between enums and stored booleans, and styles the focus ring
 * from the contrast one. No value is cached here: getters ask the store on each call.
 */
#include "Scripts/visual/ViewSettings.h"

#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameRenderer.h"
#include "engine/scene/ui/FocusRing.h"

namespace view {

Contrast ContrastOf(const tess::PrefStore& prefs) {
    return prefs.GetBool(KEY_HIGH_CONTRAST, false) ? Contrast::High : Contrast::Normal;
}

Motion MotionOf(const tess::PrefStore& prefs) {
    return prefs.GetBool(KEY_REDUCED_MOTION, false) ? Motion::Reduced : Motion::Full;
}

void SetContrast(tess::PrefStore& prefs, Contrast contrast) {
    prefs.SetBool(KEY_HIGH_CONTRAST, contrast == Contrast::High);
    prefs.Flush();
}

void SetMotion(tess::PrefStore& prefs, Motion motion) {
    prefs.SetBool(KEY_REDUCED_MOTION, motion == Motion::Reduced);
    prefs.Flush();
}

// The style is set in both cases, so going back to normal contrast restores the usual ring.
// SetContrast does not touch the ring, so this has to be called after it.
void ApplyFocusRing(tess::Engine& engine) {
    tess::FocusRingStyle style;  // the usual ring
    if (ContrastOf(engine.prefs()) == Contrast::High) {
        style.edge = 3;
        style.band = 8;
        style.edgeColor = tess::Color::FromBytes(0, 0, 0, 255);
    }
    engine.renderer().focusRing().SetStyle(style);
}

}  // namespace view
