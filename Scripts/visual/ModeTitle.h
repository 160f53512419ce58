#pragma once
// The mode's title picture over the game-over dialog and the leaderboard, from the mode table.
namespace tess {
class Image;
}

// Shows the title of the mode with this id (the classic mode's for an id that names none) at its
// picture's own size.
void ShowModeTitle(tess::Image& title, int modeId);
