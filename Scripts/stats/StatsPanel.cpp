/*
 * Lays out the statistics screen and the menu's daily button as node trees, and hands their
 * components references to the parts that change later. BuildStatsPanel creates the StatsScreen
 * component before anything else, because the tab, cell and chart builders store their nodes,
 * texts and plot boxes in it. Most texts stay blank and the bars have no size until the screen
 * fills itself. The screen's button callbacks hold a tess::Ref and test it before use, so a click
 * does nothing once the component is gone.
 */
#include "Scripts/stats/StatsPanel.h"

#include <string>

#include "Scripts/screens/ScreenUI.h"
#include "Scripts/stats/DailyEntry.h"
#include "Scripts/stats/StatsBook.h"
#include "Scripts/stats/StatsScreen.h"
#include "Scripts/stats/StatsText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/PolyLine.h"
#include "engine/scene/ui/Text.h"

namespace {

using screens::AddImage;
using screens::AddText;
using screens::Place;

// The panel is the leaderboard's size, centred in the room below the banner.
constexpr tess::Vec2 kPanel{660, 1100};
// Tabs are 116 wide at a step of 120, which leaves 4 between neighbours. Five of them reach x =
// 298 on either side, inside the panel's half width of 330.
constexpr float kTabsY = 420;
constexpr float kTabStep = 120;
constexpr tess::Vec2 kTab{116, 62};
// Four rows start at 322 and step down by 92, so the last is centred at 46 and ends at 3. The line
// caption's box begins at -2, so a taller cell or a fifth row would run into the charts.
constexpr float kCellsTop = 322;
constexpr float kCellStep = 92;
constexpr tess::Vec2 kCell{290, 86};
constexpr float kCellX = 150;
// The two charts: a caption over each well.
constexpr float kLineCaptionY = -22;
// The line well covers -40 to -240 and the bar well -300 to -510, with the second caption between
// them. The panel ends at -550, so extra height in one well has to come out of the other or the
// margins.
constexpr tess::Vec2 kLineWell{600, 200};
constexpr float kLineWellY = -140;
constexpr float kBarsCaptionY = -268;
constexpr tess::Vec2 kBarsWell{600, 210};
constexpr float kBarsWellY = -405;
// Room inside the wells for the axis labels, the counts over the bars and the labels under them.
constexpr float kAxisRoom = 86;
constexpr float kPad = 22;
constexpr float kCountRoom = 34;
constexpr float kBucketRoom = 40;

const tess::Color kLabel = tess::Color::FromBytes(214, 200, 255);
const tess::Color kLine = tess::Color::FromBytes(90, 224, 255);
const tess::Color kGrid = tess::Color::FromBytes(255, 255, 255, 40);

// Starts with an empty string in the display face; the returned reference lets a caller store the
// text or set it at once.
tess::Text& Caption(tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size, float fontSize,
                    tess::TextAnchor align = tess::TextAnchor::MiddleCenter) {
    tess::Text& t = AddText(parent, name, pos, size, "", fontSize, tess::TextFace::Display, align);
    return t;
}

// KindIndex gives both a tab's place in the row and its slot in screen.tabs. Fill looks tabs up by
// the same index, so the two must stay in step.
void BuildTabs(tess::Node& frame, AppContext& app, StatsScreen& screen) {
    tess::Ref<StatsScreen> self(&screen);
    for (const progress::PlayKind kind : progress::kPlayKinds) {
        const size_t k = progress::KindIndex(kind);
        // Index 2 sits in the middle: index 0 lands at -240 and index 4 at 240. Another kind would
        // need a new centre offset.
        const float x = (static_cast<float>(k) - 2) * kTabStep;
        std::string name(progress::KindName(kind));
        // Turns a leading lowercase ASCII letter into a capital for the node name; the arithmetic
        // holds for no other first character.
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        tess::Button& b = screens::AddButton(app, frame, "StatsTab" + name, {x, kTabsY}, kTab, "tab", "", [self, kind] {
            if (self) self->ShowKind(kind);
        });
        tess::Image* plate = b.GetNode().GetComponent<tess::Image>();
        // The plate has to fill the whole 116 by 62 tab, so it is sliced and does not keep the
        // sprite's proportions.
        plate->type = tess::Image::Sliced;
        plate->preserveAspect = false;
        screen.tabs[k].plate = plate;
        screen.tabs[k].caption = &AddText(b.GetNode(), "Label", {0, 2}, {kTab.x - 16, kTab.y - 18},
                                          stats::KindCaption(kind), 26, tess::TextFace::Display);
    }
}

// Cells are appended in reading order, left then right, row by row. That order must match the list
// CellsOf returns, because Fill pairs the two by index.
void BuildCells(tess::Node& frame, AppContext& app, StatsScreen& screen) {
    for (int k = 0; k < 8; ++k) {
        // The remainder picks the column and the integer half picks the row: k = 5 goes right, at
        // y = 322 - 2 * 92 = 138.
        const float x = (k % 2 == 0 ? -1 : 1) * kCellX, y = kCellsTop - kCellStep * static_cast<float>(k / 2);
        tess::Node& cell = Place(frame, "StatsCell" + std::to_string(k), {x, y}, kCell);
        AddImage(cell, "row", true).raycastTarget = false;
        StatsScreen::Cell c;
        c.label = &AddText(cell, "Label", {0, 20}, {kCell.x - 30, 30}, "", 22, tess::TextFace::Body);
        c.label->color = kLabel;
        c.value = &Caption(cell, "Value", {0, -13}, {kCell.x - 30, 44}, 36);
        screen.cells.push_back(c);
    }
    // The first row is Games and Best in every mode: a play button beside each watches those games.
    tess::Ref<StatsScreen> self(&screen);
    // Adds a play button at a cell's right end: its centre is at 290 / 2 - 32 = 113, so it ends at
    // 138, within the cell's edge at 145. The click callback copies self and method because it
    // outlives this function.
    const auto watch = [&](size_t cell, const char* name, void (StatsScreen::*method)()) {
        tess::Node& parent = *screen.cells[cell].label->GetNode().Parent();
        tess::Node& n =
            screens::AddButton(app, parent, name, {kCell.x / 2 - 32, 0}, {50, 50}, "btn_play", "", [self, method] {
                if (self) (self.get()->*method)();
            }).GetNode();
        // Hidden until Fill finds a replay for the button to open.
        n.SetActive(false);
        return &n;
    };
    // Indices 0 and 1 must already exist in screen.cells, so these calls come after the loop.
    screen.watchLast = watch(0, "StatsWatchLast", &StatsScreen::WatchLast);
    screen.watchBest = watch(1, "StatsWatchBest", &StatsScreen::WatchBest);
}

void BuildLineChart(tess::Node& charts, StatsScreen& screen) {
    tess::Engine& engine = charts.GetScene().GetEngine();
    screen.lineCaption = &Caption(charts, "LineCaption", {0, kLineCaptionY}, {560, 40}, 28);
    tess::Node& well = Place(charts, "LineChart", {0, kLineWellY}, kLineWell);
    AddImage(well, "chart_well", true).raycastTarget = false;
    // Works out to left -214, bottom -78, width 492 and height 156, measured from the well's
    // centre. The left margin is wider to hold the axis labels.
    const stats::ChartBox box{-kLineWell.x / 2 + kAxisRoom, -kLineWell.y / 2 + kPad, kLineWell.x - kAxisRoom - kPad,
                              kLineWell.y - 2 * kPad};
    screen.lineBox = box;
    for (size_t k = 0; k < 3; ++k) {
        // The three lines fall at -78, 0 and 78, the heights of the values zero, half and top that
        // FillLine writes beside them.
        const float y = box.bottom + box.height * static_cast<float>(k) / 2;
        tess::Node& grid = Place(well, "Grid" + std::to_string(k), {box.left + box.width / 2, y}, {box.width, 2});
        tess::Image& g = grid.AddComponent<tess::Image>();
        g.color = kGrid;
        g.raycastTarget = false;
        screen.gridLines[k] = &grid;
        // Right-aligned in a box ending 6 left of the plot, so numbers of different length line up
        // against the grid.
        tess::Text& label =
            Caption(well, "Axis" + std::to_string(k), {box.left - 44, y}, {76, 30}, 22, tess::TextAnchor::MiddleRight);
        label.color = kLabel;
        screen.axisLabels[k] = &label;
    }
    // Same centre and size as the well, so coordinates computed from lineBox can be used in this
    // node unchanged.
    tess::Node& lineNode = Place(well, "Line", {0, 0}, kLineWell);
    tess::PolyLine& line = lineNode.AddComponent<tess::PolyLine>();
    line.width = 6;
    line.color = kLine;
    line.sprite = engine.sprites().Get("chart_line");
    line.dot = engine.sprites().Get("chart_dot");
    line.dotSize = 16;
    screen.line = &line;
    // The latest game stands out at the line's end.
    tess::Node& last = Place(lineNode, "LastPoint", {0, 0}, {26, 26});
    AddImage(last, "chart_dot_last").raycastTarget = false;
    screen.lastPoint = &last;
}

void BuildHistogram(tess::Node& charts, StatsScreen& screen) {
    Caption(charts, "BarsCaption", {0, kBarsCaptionY}, {560, 40}, 28).text = "All your scores";
    tess::Node& well = Place(charts, "Histogram", {0, kBarsWellY}, kBarsWell);
    AddImage(well, "chart_well", true).raycastTarget = false;
    // Works out to left -278, bottom -65, width 556 and height 125. The top of the box is at 60,
    // which leaves 45 in the well for the count over a full-height bar.
    const stats::ChartBox box{-kBarsWell.x / 2 + kPad, -kBarsWell.y / 2 + kBucketRoom, kBarsWell.x - 2 * kPad,
                              kBarsWell.y - kBucketRoom - kCountRoom - kPad / 2};
    screen.barsBox = box;
    tess::Node& base = Place(well, "Baseline", {0, box.bottom}, {box.width, 2});
    tess::Image& baseline = base.AddComponent<tess::Image>();
    baseline.color = kGrid;
    baseline.raycastTarget = false;
    // Makes one column for each histogram floor up front. FillBars then only moves, resizes and
    // hides them, and never creates nodes.
    for (size_t k = 0; k < progress::kHistogramFloors.size(); ++k) {
        StatsScreen::Column c;
        tess::Node& bar = Place(well, "Bar" + std::to_string(k), {0, box.bottom}, {0, 0});
        // With the pivot at the bottom centre, a bar's height grows upward from the baseline and
        // its x is the middle of the column.
        bar.rect.pivot = {0.5f, 0};
        c.bar = &AddImage(bar, "chart_bar", true);
        c.bar->raycastTarget = false;
        c.count = &Caption(well, "Count" + std::to_string(k), {0, 0}, {40, 28}, 22);
        c.label = &Caption(well, "Bucket" + std::to_string(k), {0, box.bottom - kBucketRoom / 2}, {40, 30}, 22);
        c.label->color = kLabel;
        screen.columns.push_back(c);
    }
}

}  // namespace

// The caller keeps ownership of the book; the screen only holds a reference to it and reads the
// record when it fills.
StatsScreen& BuildStatsPanel(tess::Node& canvas, AppContext& app, StatsBook& book) {
    tess::Engine& engine = canvas.GetScene().GetEngine();
    tess::Node& root = canvas.CreateChild("StatsScreen");
    screens::Stretch(root);
    StatsScreen& screen = root.AddComponent<StatsScreen>(app);
    screen.book = &book;
    screen.tabSprite = engine.sprites().Get("tab");
    screen.tabOnSprite = engine.sprites().Get("tab_on");
    tess::Ref<StatsScreen> self(&screen);
    screen.shadow = &screens::AddBackdrop(root, "StatsShadow", 0.7f);

    const screens::TitledPanel panel =
        screens::AddTitledPanel(app, root, "StatsFrame", kPanel, "Statistics", "StatsClose", [self] {
            if (self) self->Hide();
        });
    tess::Node& frame = *panel.frame;
    screen.frame = &frame;
    panel.close->focusRole = tess::FocusRole::First;

    BuildTabs(frame, app, screen);
    BuildCells(frame, app, screen);
    // One node holds both charts so they can be switched together. It has the frame's size and no
    // offset, so the chart constants stay in panel coordinates.
    tess::Node& charts = Place(frame, "Charts", {0, 0}, kPanel);
    screen.charts = &charts;
    BuildLineChart(charts, screen);
    BuildHistogram(charts, screen);

    // Takes up the same area as the charts, so Fill shows one or the other according to whether
    // the mode has been played.
    tess::Node& empty = Place(frame, "Empty", {0, -240}, {600, 300});
    AddText(empty, "Title", {0, 40}, {560, 60}, "No games yet", 44);
    screen.emptyHint = &AddText(empty, "Hint", {0, -30}, {560, 70}, "", 26, tess::TextFace::Body);
    screen.emptyHint->color = kLabel;
    empty.SetActive(false);
    screen.empty = &empty;

    // Only the frame is switched off here, not the root that carries the component; Show turns the
    // frame on.
    frame.SetActive(false);
    return screen;
}

tess::Node& BuildDailyEntry(tess::Node& parent, AppContext& app, StatsBook& book, tess::Vec2 pos, tess::Vec2 size,
                            std::function<void()> press) {
    tess::Button& b = screens::AddButton(app, parent, "ButtonDaily", pos, size, "daily_card", "", std::move(press));
    tess::Node& n = b.GetNode();
    DailyEntry& entry = n.AddComponent<DailyEntry>();
    entry.book = &book;
    // The card's face sits a little above the node's middle (its lip is below); texts follow it.
    const float face = size.y * 0.04f, right = size.x / 2;
    // Between the calendar page at the left end and the two figures.
    AddText(n, "Title", {-60, face}, {280, 50}, "Daily challenge", 34, tess::TextFace::Display,
            tess::TextAnchor::MiddleLeft);
    // The value pointer leads to a field of DailyEntry, so the loop below can store each text it
    // creates directly there.
    struct Figure {
        const char* name;
        const char* caption;
        float x, width;
        tess::Ref<tess::Text>* value;
    };
    // Columns are measured from the card's right edge: on a card 600 wide their centres are at 140
    // and 238.
    const Figure figures[] = {{"Today", "Today", right - 160, 110, &entry.todayValue},
                              {"Streak", "Streak", right - 62, 92, &entry.streakValue}};
    // The caption sits 17 above the face line and the value 13 below it; the value shows the
    // not-played text until the entry changes it.
    for (const Figure& f : figures) {
        AddText(n, std::string(f.name) + "Caption", {f.x, face + 17}, {f.width, 26}, f.caption, 20,
                tess::TextFace::Body)
            .color = tess::Color::FromBytes(255, 228, 240);
        *f.value =
            &AddText(n, std::string(f.name) + "Value", {f.x, face - 13}, {f.width, 36}, DailyEntry::NOT_PLAYED, 30);
    }
    return n;
}
