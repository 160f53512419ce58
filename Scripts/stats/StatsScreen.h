#pragma once
// The statistics screen: a mode's numbers, the line of its last scores and the histogram of all its
// scores, one mode at a time (tabs for the four modes and the daily challenge). Opened from the menu
// and from the menu's settings panel; the back key and the close button close it and give the back key
// to whatever was in front before.
#include <array>
#include <string>
#include <vector>

#include "Scripts/progress/PlayKind.h"
#include "Scripts/screens/Popup.h"
#include "Scripts/stats/ChartLayout.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

class AppContext;
class StatsBook;

namespace tess {
class Button;
class Image;
class Node;
class PolyLine;
class Scene;
class Text;
}  // namespace tess

class StatsScreen : public tess::Component {
public:
    explicit StatsScreen(AppContext& app) : app_(app) {}

    // The histogram shows at least the buckets up to 5,000, so a beginner's bars are not one wide block.
    static constexpr size_t MIN_BUCKETS = 6;

    struct Tab {
        tess::Ref<tess::Image> plate;
        tess::Ref<tess::Text> caption;
    };
    struct Cell {
        std::string key;  // which number it shows now (StatCell::key)
        tess::Ref<tess::Text> label, value;
    };
    struct Column {  // one histogram bucket
        tess::Ref<tess::Image> bar;
        tess::Ref<tess::Text> count, label;
    };

    tess::Ref<StatsBook> book;
    tess::Ref<tess::Image> shadow;
    tess::Ref<tess::Node> frame;
    std::array<Tab, progress::kPlayKinds.size()> tabs;
    tess::Sprite tabSprite, tabOnSprite;
    std::vector<Cell> cells;
    tess::Ref<tess::Node> charts;  // both charts and their captions; hidden while a mode has no game
    tess::Ref<tess::Text> lineCaption;
    tess::Ref<tess::PolyLine> line;
    tess::Ref<tess::Node> lastPoint;                  // over the latest score, in the line's space
    stats::ChartBox lineBox;                          // in the line node's space
    std::array<tess::Ref<tess::Text>, 3> axisLabels;  // 0, half, top
    std::array<tess::Ref<tess::Node>, 3> gridLines;
    std::vector<Column> columns;
    stats::ChartBox barsBox;      // in the histogram node's space
    tess::Ref<tess::Node> empty;  // the empty state
    tess::Ref<tess::Text> emptyHint;
    // In the Games and Best cells: watch the mode's last games, or its best, when their replays are kept.
    tess::Ref<tess::Node> watchLast, watchBest;

    // Opens on the mode of the last game chosen (classic before any), with the record as stored now.
    void Show();
    void Hide();
    void ShowKind(progress::PlayKind kind);
    void WatchLast();
    void WatchBest();
    // The back key while the screen is in front: closes it. False when `popup` is not the screen's.
    bool BackKey(Popup popup);

    bool IsOpen() const { return isOpen_; }
    progress::PlayKind Kind() const { return kind_; }
    Popup IdPopupPre() const { return idPopupPre_; }
    // What the charts show now, in their nodes' spaces.
    const stats::LinePlot& LineShown() const { return linePlot_; }
    const stats::BarPlot& BarsShown() const { return barPlot_; }

    // The scene's screen, or null.
    static StatsScreen* In(tess::Scene& scene);

private:
    void Fill();
    void FillLine(const std::vector<int64_t>& scores);
    void FillBars(const progress::ModeStats& mode);
    void FinishHide();

    AppContext& app_;
    progress::PlayKind kind_ = progress::PlayKind::Classic;
    bool isOpen_ = false;
    Popup idPopupPre_ = Popup::None;
    tess::TweenRef closing_;
    stats::LinePlot linePlot_;
    stats::BarPlot barPlot_;
};
