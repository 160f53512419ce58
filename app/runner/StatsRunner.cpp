/*
 * Reports the statistics twice over: the numbers parsed from the stored record, and the texts and
 * shapes the statistics screen has on display, so that a script can compare them. The record comes
 * from the preferences and needs no screen, while the rest is read from the nodes of the current
 * scene. Chart points and boxes are mapped from their node's local space to screen pixels on the
 * way out. A second dump does the same for the menu's daily entry.
 */
#include "app/runner/StatsRunner.h"

#include "Scripts/stats/DailyEntry.h"
#include "Scripts/stats/StatsScreen.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/PolyLine.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UILayout.h"

namespace {

// An inactive parent hides a node too, and a node waiting to be destroyed no longer counts
// although it is still there.
bool Shown(const tess::Node* n) { return n && n->ActiveInHierarchy() && !n->IsDestroyPending(); }

nlohmann::json Box(const tess::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// A missing label reads as an empty text, the same as a label with nothing in it.
std::string TextOf(const tess::Ref<tess::Text>& t) { return t ? t->text : std::string(); }

nlohmann::json ModeNumbers(const progress::ModeStats& m) {
    return {{"played", m.played},         {"best", m.best},
            {"average", m.Average()},     {"lines", m.lines},
            {"longestRun", m.longestRun}, {"timeMs", m.timeMs},
            {"hintGames", m.hintGames},   {"fairGames", m.fairGames},
            {"lastScores", m.lastScores}, {"histogram", m.histogram}};
}

// A box of a chart's space (the node's local space) on screen.
nlohmann::json ChartBoxOnScreen(const tess::Node& n, const stats::ChartBox& b, const tess::UIScreen& screen) {
    const auto g = tess::GeometryOf(n, screen);
    if (!g) return nullptr;
    // Local y grows upwards and screen y downwards, so the top left corner is at bottom + height.
    // At one pixel per unit, a box 100 wide and 50 high gives a corner c that is 100 right of and
    // 50 below a, and so a positive width and height.
    const tess::Vec2 a = screen.ToScreen(g->xform.Map({b.left, b.bottom + b.height}));
    const tess::Vec2 c = screen.ToScreen(g->xform.Map({b.left + b.width, b.bottom}));
    return Box({a.x, a.y, c.x - a.x, c.y - a.y});
}

nlohmann::json ScreenShown(StatsScreen& s) {
    const tess::UIScreen screen = tess::CurrentUIScreen(s.GetEngine());
    nlohmann::json cells = nlohmann::json::array();
    for (const StatsScreen::Cell& c : s.cells)
        cells.push_back({{"key", c.key}, {"label", TextOf(c.label)}, {"value", TextOf(c.value)}});
    nlohmann::json axis = nlohmann::json::array();
    for (const auto& t : s.axisLabels) axis.push_back(TextOf(t));
    nlohmann::json points = nlohmann::json::array();
    nlohmann::json lineBox = nullptr;
    // Without a line the points stay empty and the box null.
    if (const tess::PolyLine* line = s.line.get()) {
        if (const auto g = tess::GeometryOf(line->GetNode(), screen))
            for (const tess::Vec2& p : line->points) {
                const tess::Vec2 at = screen.ToScreen(g->xform.Map(p));
                points.push_back({at.x, at.y});
            }
        lineBox = ChartBoxOnScreen(line->GetNode(), s.lineBox, screen);
    }
    nlohmann::json bars = nlohmann::json::array();
    nlohmann::json barsBox = nullptr;
    const stats::BarPlot& plot = s.BarsShown();
    // Bars and columns are paired by index and the shorter list ends the loop: 10 bars on 8
    // columns give 8 entries.
    for (size_t k = 0; k < plot.bars.size() && k < s.columns.size(); ++k) {
        const StatsScreen::Column& c = s.columns[k];
        const tess::Node* bar = c.bar ? &c.bar->GetNode() : nullptr;
        bars.push_back(
            {{"bucket", plot.bars[k].bucket},
             {"count", plot.bars[k].count},
             {"label", TextOf(c.label)},
             {"countText", Shown(c.count ? &c.count->GetNode() : nullptr) ? nlohmann::json(TextOf(c.count)) : nullptr},
             {"box", Shown(bar) ? Box(tess::ScreenRectOf(*bar, screen)) : nullptr}});
        // The plot area is given in the space of the bars' parent, so the first bar that yields a
        // box settles it for the whole chart.
        if (barsBox.is_null() && bar && bar->Parent()) barsBox = ChartBoxOnScreen(*bar->Parent(), s.barsBox, screen);
    }
    return {{"frame", Shown(s.frame.get())},
            {"frameBox", s.frame ? Box(tess::ScreenRectOf(*s.frame, screen)) : nullptr},
            {"cells", cells},
            {"empty", Shown(s.empty.get())},
            {"emptyHint", TextOf(s.emptyHint)},
            {"lineCaption", TextOf(s.lineCaption)},
            {"axis", axis},
            {"lineTop", s.LineShown().top},
            {"linePoints", points},
            {"lineBox", lineBox},
            {"bars", bars},
            {"barsBox", barsBox}};
}

}  // namespace

nlohmann::json DumpStats(tess::Engine& engine) {
    const tess::PrefStore& prefs = engine.prefs();
    // Starts as an empty record, so a store without the key still counts as readable. It becomes
    // nullopt just when stored text fails to parse; the numbers are then those of an empty record
    // and "readable" is false.
    std::optional<progress::StatsRecord> record = progress::StatsRecord{};
    if (prefs.HasKey(progress::kStatsKey)) record = progress::ParseStats(prefs.GetString(progress::kStatsKey));
    const progress::StatsRecord shown = record.value_or(progress::StatsRecord{});
    nlohmann::json modes = nlohmann::json::object();
    for (const progress::PlayKind kind : progress::kPlayKinds)
        modes[std::string(progress::KindName(kind))] = ModeNumbers(shown.Of(kind));
    const progress::DailyDays& d = shown.days;
    nlohmann::json out = {
        {"readable", record.has_value()},
        {"modes", modes},
        {"days",
         {{"last", d.last ? nlohmann::json(model::ToString(*d.last)) : nullptr},
          {"lastBest", d.lastBest},
          {"streak", d.streak},
          {"longestStreak", d.longestStreak}}},
        {"open", false},
        {"mode", nullptr},
        {"idPopupPre", nullptr},
        {"screen", nullptr},
    };
    // A closed screen that exists in the scene is described as well, so "screen" can be filled
    // while "open" is false.
    if (StatsScreen* s = StatsScreen::In(engine.World())) {
        out["open"] = s->IsOpen();
        out["mode"] = std::string(progress::KindName(s->Kind()));
        out["idPopupPre"] = PopupId(s->IdPopupPre());
        out["screen"] = ScreenShown(*s);
    }
    return out;
}

nlohmann::json DumpMenuDaily(tess::Engine& engine) {
    // The entry is found by its node's name, so renaming that node would turn this member into
    // null. An entry implies that n was found, which is why n is used below without a test.
    tess::Node* n = engine.World().Find("ButtonDaily");
    const DailyEntry* entry = n ? n->GetComponent<DailyEntry>() : nullptr;
    if (!entry) return nullptr;
    // An entry scaled down to zero width is active yet cannot be seen, so it counts as not shown.
    return {{"shown", Shown(n) && n->localScale.x > 0},
            {"date", model::ToString(entry->Day())},
            {"today", TextOf(entry->todayValue)},
            {"streak", TextOf(entry->streakValue)},
            {"box", Box(tess::ScreenRectOf(*n))}};
}
