#pragma once
// The two viewing settings of the settings panel: high contrast and reduced motion. Kept in the
// file-backed preferences like the sound and music switches, and read where they are used, so a switch
// takes effect at once on every screen.
namespace tess {
class Engine;
class PrefStore;
}  // namespace tess

namespace view {

// In the file-backed store: true or false (missing: false).
inline constexpr const char* KEY_HIGH_CONTRAST = "HIGH_CONTRAST";
inline constexpr const char* KEY_REDUCED_MOTION = "REDUCED_MOTION";

enum class Contrast { Normal, High };
enum class Motion { Full, Reduced };

Contrast ContrastOf(const tess::PrefStore& prefs);
Motion MotionOf(const tess::PrefStore& prefs);

// Stores the setting and flushes, as every setting is stored.
void SetContrast(tess::PrefStore& prefs, Contrast contrast);
void SetMotion(tess::PrefStore& prefs, Motion motion);

// The focus ring for the contrast setting: a wider band and darker edges when high.
void ApplyFocusRing(tess::Engine& engine);

}  // namespace view
