#pragma once
// Where the window was when the game last ran: its windowed size and place, and whether it filled the
// screen. Kept in the data folder's preferences, so values are checked before use: a display may have
// gone or shrunk since.
#include <optional>
#include <vector>

namespace tess {

class PrefStore;

struct WindowPlacement {
    int width = 0, height = 0;  // the windowed size in points; 0 when none is known
    std::optional<int> x, y;    // the windowed position of the top-left corner
    bool fullscreen = false;

    static constexpr int kMinWidth = 90, kMinHeight = 160;
    static constexpr int kMaxSide = 8192;
};

struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The stored placement made safe for these displays: a size outside the window limits is dropped, one
// larger than every display shrinks to the largest one, and a position that would leave the top of the
// window (where its title bar is) off every display is dropped, so the window opens centred.
WindowPlacement FitPlacement(WindowPlacement stored, const std::vector<DisplayArea>& displays);

// The preference keys, and reading and writing them (Save does not flush).
constexpr const char* KEY_WINDOW_WIDTH = "WINDOW_WIDTH";
constexpr const char* KEY_WINDOW_HEIGHT = "WINDOW_HEIGHT";
constexpr const char* KEY_WINDOW_X = "WINDOW_X";
constexpr const char* KEY_WINDOW_Y = "WINDOW_Y";
constexpr const char* KEY_WINDOW_FULLSCREEN = "WINDOW_FULLSCREEN";
WindowPlacement LoadPlacement(const PrefStore& prefs);
void SavePlacement(PrefStore& prefs, const WindowPlacement& placement);

}  // namespace tess
