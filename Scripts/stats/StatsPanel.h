#pragma once
// Builds the statistics screen under a UI canvas: a stretched root "StatsScreen" carrying the
// component with its fields set and its buttons wired, hidden at first. `book` is the scene's record.
#include <functional>

#include "engine/core/Math.h"

class AppContext;
class StatsBook;
class StatsScreen;

namespace tess {
class Node;
}

StatsScreen& BuildStatsPanel(tess::Node& canvas, AppContext& app, StatsBook& book);

// The menu's daily entry, the button "ButtonDaily" of `size` at `pos` under `parent`, with its
// DailyEntry; `press` runs on a click.
tess::Node& BuildDailyEntry(tess::Node& parent, AppContext& app, StatsBook& book, tess::Vec2 pos, tess::Vec2 size,
                            std::function<void()> press);
