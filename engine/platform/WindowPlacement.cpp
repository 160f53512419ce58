/*
 * Carries the window's size, position and fullscreen flag to and from the preferences, and fits a
 * placement to the displays at hand. LoadPlacement returns the stored numbers unchecked, so they
 * need to go through FitPlacement before use.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>

#include "engine/io/PrefStore.h"

namespace tess {
namespace {

// How much of the window's top edge must lie on a display for the player to reach its title bar.
constexpr int kReachable = 48;

// On a 1920 x 1080 display at 0, 0, a window 400 wide passes at x = -352, where 48 points show,
// but not at -353; y may go down to 1055. Windows narrower than kReachable must fit whole.
bool TopIsOnDisplay(int x, int y, int width, const DisplayArea& d) {
    const int left = std::max(x, d.x), right = std::min(x + width, d.x + d.width);
    return right - left >= std::min(kReachable, width) && y >= d.y && y < d.y + d.height - kReachable / 2;
}

}  // namespace

WindowPlacement FitPlacement(WindowPlacement p, const std::vector<DisplayArea>& displays) {
    const bool sized = p.width >= WindowPlacement::kMinWidth && p.height >= WindowPlacement::kMinHeight &&
                       p.width <= WindowPlacement::kMaxSide && p.height <= WindowPlacement::kMaxSide;
    // The position goes with the size, but the fullscreen flag survives.
    if (!sized) {
        p.width = p.height = 0;
        p.x.reset();
        p.y.reset();
        return p;
    }
    // Width and height are maximised separately, so they may come from different displays.
    int maxW = 0, maxH = 0;
    for (const DisplayArea& d : displays) {
        maxW = std::max(maxW, d.width);
        maxH = std::max(maxH, d.height);
    }
    if (maxW > 0 && maxH > 0) {
        // The minimum is applied last and wins over a smaller display.
        p.width = std::max(WindowPlacement::kMinWidth, std::min(p.width, maxW));
        p.height = std::max(WindowPlacement::kMinHeight, std::min(p.height, maxH));
    }
    // Runs after the shrinking because the overlap depends on the final width. With no displays
    // the position is dropped.
    if (p.x && p.y) {
        const bool reachable = std::any_of(displays.begin(), displays.end(), [&](const DisplayArea& d) {
            return TopIsOnDisplay(*p.x, *p.y, p.width, d);
        });
        if (!reachable) {
            p.x.reset();
            p.y.reset();
        }
    } else {
        p.x.reset();
        p.y.reset();
    }
    return p;
}

WindowPlacement LoadPlacement(const PrefStore& prefs) {
    WindowPlacement p;
    p.width = prefs.GetInt(KEY_WINDOW_WIDTH, 0);
    p.height = prefs.GetInt(KEY_WINDOW_HEIGHT, 0);
    // Presence is tested by key, since 0 and negative coordinates are valid positions.
    if (prefs.HasKey(KEY_WINDOW_X) && prefs.HasKey(KEY_WINDOW_Y)) {
        p.x = prefs.GetInt(KEY_WINDOW_X, 0);
        p.y = prefs.GetInt(KEY_WINDOW_Y, 0);
    }
    p.fullscreen = prefs.GetBool(KEY_WINDOW_FULLSCREEN, false);
    return p;
}

void SavePlacement(PrefStore& prefs, const WindowPlacement& p) {
    // Unknown values are skipped, leaving earlier stored ones in place.
    if (p.width > 0 && p.height > 0) {
        prefs.SetInt(KEY_WINDOW_WIDTH, p.width);
        prefs.SetInt(KEY_WINDOW_HEIGHT, p.height);
    }
    if (p.x && p.y) {
        prefs.SetInt(KEY_WINDOW_X, *p.x);
        prefs.SetInt(KEY_WINDOW_Y, *p.y);
    }
    prefs.SetBool(KEY_WINDOW_FULLSCREEN, p.fullscreen);
}

}  // namespace tess
