#pragma once
// The runner's statistics members.
//
// "stats": the record as stored ("readable" false when it cannot be read; it then counts as empty),
// each mode's numbers ("modes": {"classic": {"played", "best", "average", "lines", "longestRun",
// "timeMs", "hintGames", "fairGames", "lastScores", "histogram"}, ..., "daily": ...}) and the daily
// challenge's days ("days": {"last", "lastBest", "streak", "longestStreak"}); the screen's state
// ("open", "mode" shown or null without a screen, "idPopupPre"); and "screen", null when the scene has
// none, else what it shows: the cells' texts ("cells": [{"key", "label", "value"}]), "empty" and its
// hint, the line chart ("lineCaption", "axis" labels, "lineTop", "linePoints" as screen pixels
// [x, y], top-left origin, and "lineBox" [x, y, w, h] of its plot area) and the histogram ("bars":
// [{"bucket", "count", "label", "box"}] with "barsBox").
//
// "menuDaily": the menu's daily entry, null outside the menu: {"shown", "date" (the day it shows),
// "today" and "streak" as their texts read, "box"}.
#include <nlohmann/json.hpp>

namespace tess {
class Engine;
}

nlohmann::json DumpStats(tess::Engine& engine);
nlohmann::json DumpMenuDaily(tess::Engine& engine);
