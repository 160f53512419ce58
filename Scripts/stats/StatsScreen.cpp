/*
 * Runs the statistics screen: opening, closing, switching modes and refilling the parts that were
 * wired into its fields. Show and ShowKind both end in Fill, which reads the record through the
 * book, writes the cells, and passes the scores to FillLine and the histogram to FillBars. Closing
 * takes two steps: Hide marks the screen closed and starts a pulse, and FinishHide hides the parts
 * and hands the back key on. Until that second step, app_.idPopup still names this screen.
 */
#include "Scripts/stats/StatsScreen.h"

#include "Scripts/context/AppContext.h"
#include "Scripts/replay/ReplayFiles.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/stats/StatsBook.h"
#include "Scripts/stats/StatsText.h"
#include "engine/io/Paths.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/PolyLine.h"
#include "engine/scene/ui/Text.h"

namespace {

using progress::PlayKind;

const tess::Color kTabText = tess::Color::FromBytes(214, 200, 255);

// Classic before any mode is chosen.
PlayKind KindOfMode(std::optional<model::Mode> mode) {
    // Daily is not among the results, so the daily challenge is shown only after its kind is
    // passed to ShowKind.
    switch (mode.value_or(model::Mode::Classic)) {
        case model::Mode::Big: return PlayKind::Big;
        case model::Mode::Timed: return PlayKind::Timed;
        case model::Mode::Bomb: return PlayKind::Bomb;
        case model::Mode::Classic: break;
    }
    return PlayKind::Classic;
}

// A missing text is skipped, so Fill also works on a screen with only some parts wired.
void SetText(const tess::Ref<tess::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

void SetShown(tess::Node* n, bool shown) {
    if (n) n->SetActive(shown);
}

}  // namespace

StatsScreen* StatsScreen::In(tess::Scene& scene) {
    tess::Node* n = scene.Find("StatsScreen");
    return n ? n->GetComponent<StatsScreen>() : nullptr;
}

// Any closing pulse is stopped first; otherwise its FinishHide would hide the frame that was just
// opened again. Calling this on an open screen keeps the chosen tab and the popup to return to,
// and refreshes the contents.
void StatsScreen::Show() {
    closing_.Kill();
    if (!isOpen_) {
        // Opened again while it closes, the back key still belongs to the screen: keep what it returns to.
        if (app_.idPopup != Popup::Statistics) idPopupPre_ = app_.idPopup;
        kind_ = KindOfMode(app_.idTypeGame);
    }
    isOpen_ = true;
    app_.idPopup = Popup::Statistics;
    if (shadow) shadow->enabled = true;
    if (frame) {
        frame->SetActive(true);
        screens::Pulse(*frame);
    }
    Fill();
}

// isOpen_ drops at once, so a second call during the pulse returns early and does not start
// another.
void StatsScreen::Hide() {
    if (!isOpen_) return;
    isOpen_ = false;
    if (!frame) {
        FinishHide();
        return;
    }
    // The pulse may outlast the component, so its callback holds a reference that it checks.
    tess::Ref<StatsScreen> self(this);
    closing_ = screens::Pulse(*frame, [self] {
        if (self) self->FinishHide();
    });
}

void StatsScreen::FinishHide() {
    app_.sound.PlaySound("dialog", 0.6f);
    if (shadow) shadow->enabled = false;
    SetShown(frame.get(), false);
    app_.idPopup = idPopupPre_;
}

// Also returns true during the closing pulse, when Hide does nothing, so the key press is not
// passed on to the popup behind.
bool StatsScreen::BackKey(Popup popup) {
    if (popup != Popup::Statistics) return false;
    Hide();
    return true;
}

void StatsScreen::ShowKind(PlayKind kind) {
    kind_ = kind;
    Fill();
}

void StatsScreen::Fill() {
    // Must live as long as the function, because record refers to it when there is no book.
    const progress::StatsRecord none{};
    const progress::StatsRecord& record = book ? book->Current() : none;
    const progress::ModeStats& mode = record.Of(kind_);
    for (const PlayKind k : progress::kPlayKinds) {
        const Tab& tab = tabs[progress::KindIndex(k)];
        if (tab.plate) tab.plate->sprite = k == kind_ ? tabOnSprite : tabSprite;
        if (tab.caption) tab.caption->color = k == kind_ ? tess::Color::White() : kTabText;
    }
    const std::vector<stats::StatCell> shown =
        stats::CellsOf(kind_, mode, record.days, book ? book->Today() : model::DailyDate{});
    // Stops at the shorter list, so a mismatch in length leaves cells unchanged and does not read
    // past the end.
    for (size_t k = 0; k < cells.size() && k < shown.size(); ++k) {
        cells[k].key = shown[k].key;
        SetText(cells[k].label, shown[k].label);
        SetText(cells[k].value, shown[k].value);
    }
    // Only visibility depends on this; the charts are filled below even when hidden, so LineShown
    // and BarsShown match the current kind.
    const bool played = mode.played > 0;
    SetShown(charts.get(), played);
    SetShown(empty.get(), !played);
    SetText(emptyHint, kind_ == PlayKind::Daily
                           ? "Play the daily challenge to see your scores here."
                           : "Finish a " + stats::KindCaption(kind_) + " game to see your scores here.");
    FillLine(mode.lastScores);
    FillBars(mode);
    // The buttons depend on the replay files found now, not on the record: a mode can have games
    // played and still show no button.
    const progress::ReplayStore store(replayview::ReplayFolder(GetEngine().paths().DataDir()));
    SetShown(watchLast.get(), !replayview::FinishedGames(store, kind_).empty());
    SetShown(watchBest.get(), replayview::BestGame(store, kind_).has_value());
}

// Lists the files again on the click, since they may have changed since Fill showed the button.
// With no game left or no viewer in the scene, nothing happens.
void StatsScreen::WatchLast() {
    const progress::ReplayStore store(replayview::ReplayFolder(GetEngine().paths().DataDir()));
    std::vector<std::filesystem::path> games = replayview::FinishedGames(store, kind_);
    if (ReplayViewer* viewer = ReplayViewer::In(GetNode().GetScene()); viewer && !games.empty())
        viewer->Open(std::move(games), 0);
}

void StatsScreen::WatchBest() {
    const progress::ReplayStore store(replayview::ReplayFolder(GetEngine().paths().DataDir()));
    const std::optional<std::filesystem::path> best = replayview::BestGame(store, kind_);
    if (ReplayViewer* viewer = ReplayViewer::In(GetNode().GetScene()); viewer && best) viewer->Open(*best);
}

// Keeps the plot in linePlot_, so the line, the end marker, the axis labels and LineShown all use
// one layout.
void StatsScreen::FillLine(const std::vector<int64_t>& scores) {
    linePlot_ = stats::PlotLine(scores, lineBox);
    if (line) {
        line->points.clear();
        for (const stats::ChartPoint& p : linePlot_.points) line->points.push_back({p.x, p.y});
    }
    SetShown(lastPoint.get(), !linePlot_.points.empty());
    if (lastPoint && !linePlot_.points.empty())
        lastPoint->rect.anchoredPosition = {linePlot_.points.back().x, linePlot_.points.back().y};
    SetText(lineCaption,
            scores.size() == 1 ? "Your last game" : "Your last " + std::to_string(scores.size()) + " games");
    // Half is an integer division. A top of 25,000 gives the labels 0, 12.5k and 25k.
    const int64_t values[] = {0, linePlot_.top / 2, linePlot_.top};
    for (size_t k = 0; k < axisLabels.size(); ++k) SetText(axisLabels[k], stats::Compact(values[k]));
}

// Reuses the fixed columns: those past the plot's last bar are hidden, and an empty bucket keeps
// its label but loses its count.
void StatsScreen::FillBars(const progress::ModeStats& mode) {
    barPlot_ = stats::PlotBars(mode.histogram, barsBox, MIN_BUCKETS);
    for (size_t k = 0; k < columns.size(); ++k) {
        const Column& c = columns[k];
        const stats::Bar* bar = k < barPlot_.bars.size() ? &barPlot_.bars[k] : nullptr;
        SetShown(c.label ? &c.label->GetNode() : nullptr, bar != nullptr);
        SetShown(c.count ? &c.count->GetNode() : nullptr, bar && bar->count > 0);
        SetShown(c.bar ? &c.bar->GetNode() : nullptr, bar && bar->height > 0);
        if (!bar) continue;
        const float centre = bar->x + bar->width / 2;
        if (c.bar) {
            tess::RectTransform& rt = c.bar->GetNode().rect;
            rt.anchoredPosition = {centre, barsBox.bottom};
            rt.sizeDelta = {bar->width, bar->height};
        }
        if (c.count) {
            c.count->text = stats::Compact(bar->count);
            tess::RectTransform& rt = c.count->GetNode().rect;
            // Places the count's lower edge 2 above the bar: for a bar 50 high and a text 28 high,
            // the centre is 50 + 14 + 2 = 66 above the baseline.
            rt.anchoredPosition = {centre, barsBox.bottom + bar->height + rt.sizeDelta.y / 2 + 2};
            // The bar count cannot be zero here, because the loop has already skipped columns
            // without a bar.
            rt.sizeDelta.x = barsBox.width / static_cast<float>(barPlot_.bars.size());
        }
        if (c.label) {
            c.label->text = stats::BucketLabel(bar->bucket);
            tess::RectTransform& rt = c.label->GetNode().rect;
            rt.anchoredPosition.x = centre;
            rt.sizeDelta.x = barsBox.width / static_cast<float>(barPlot_.bars.size());
        }
    }
}
