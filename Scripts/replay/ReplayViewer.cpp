/*
 * Plays a recorded game on the board, redrawing it each frame from the state of a Playback. Open
 * checks a file, then either builds the Playback and sizes the grid or keeps a refusal message;
 * from then on Update feeds it the elapsed time and Refresh paints the cells, texts and tray. The
 * button and key handlers change the Playback or the chosen game and then go through Refresh too.
 * playback_ is null while nothing is open or the file was refused, so code that reads it tests it
 * first, except ShowTray, which relies on the test in Refresh. LayOutBoard has to set side_ before
 * Refresh walks the cells.
 */
#include "Scripts/replay/ReplayViewer.h"

#include <algorithm>

#include "Scripts/context/AppContext.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/stats/StatsText.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace {

using replayview::Run;
using replayview::Speed;

// The lit cells of a clearing start this bright and fade as they go.
constexpr float kLitAlpha = 0.8f;
// Pieces waiting in the tray are dimmed beside the one the next move plays.
constexpr float kWaitingAlpha = 0.45f;

// The widget references may be unset, so these two helpers skip a null one and callers need no
// test of their own.
void SetText(const tess::Ref<tess::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

void Enable(const tess::Ref<tess::Image>& image, bool on) {
    if (image) image->enabled = on;
}

}  // namespace

// Finds the viewer by node name, so the name has to stay the one BuildReplayViewer gives its root.
ReplayViewer* ReplayViewer::In(tess::Scene& scene) {
    tess::Node* n = scene.Find("ReplayViewer");
    return n ? n->GetComponent<ReplayViewer>() : nullptr;
}

std::string ReplayViewer::MessageFor(progress::ReplayRefusal kind) {
    switch (kind) {
        case progress::ReplayRefusal::NoFile: return "This replay could not be opened.";
        case progress::ReplayRefusal::OtherVersion: return "This replay comes from another version of the game.";
        case progress::ReplayRefusal::Damaged: return "This replay is damaged.";
        // None shares the text of Mismatch, so a check that comes back without a replay and
        // without a kind still puts a line on screen.
        case progress::ReplayRefusal::Mismatch:
        case progress::ReplayRefusal::None: break;
    }
    return "This replay does not follow the rules of the game.";
}

void ReplayViewer::Open(const std::filesystem::path& file) { Open(std::vector<std::filesystem::path>{file}, 0); }

// The list runs newest first, so older means a higher index. At the last game nothing happens.
// Open takes the list by value, so games_ is copied before Open assigns to it.
void ReplayViewer::ShowOlder() {
    if (gameIndex_ + 1 < games_.size()) Open(games_, gameIndex_ + 1);
}

void ReplayViewer::ShowNewer() {
    if (gameIndex_ > 0) Open(games_, gameIndex_ - 1);
}

// Works for a first opening and for stepping to another game while already open. An empty list
// leaves the viewer as it was.
void ReplayViewer::Open(std::vector<std::filesystem::path> games, size_t index) {
    if (games.empty()) return;
    games_ = std::move(games);
    // An index past the end falls back to the oldest game: 5 in a list of 3 becomes 2. The list is
    // known not to be empty here, so the subtraction cannot wrap.
    gameIndex_ = std::min(index, games_.size() - 1);
    const std::filesystem::path file = games_[gameIndex_];
    // The popup to return to is noted only on a real opening. Stepping to an older game arrives
    // here with ReplayView already in front, and storing that would make Close hand the back key
    // to the closed viewer.
    if (!isOpen_ && app_.idPopup != Popup::ReplayView) idPopupPre_ = app_.idPopup;
    isOpen_ = true;
    app_.idPopup = Popup::ReplayView;
    file_ = file;
    // The previous game goes before the new file is checked, so a refused file leaves playback_
    // null instead of showing the old game.
    playback_.reset();
    message_.clear();
    // Never trusted as it stands: the whole record is played on the rules before a move is shown.
    progress::ReplayCheck check = progress::CheckReplayFile(file);
    if (!check.refused.empty() || !check.replay) {
        message_ = MessageFor(check.kind);
        tess::Log::Warning("replay viewer: " + file.filename().string() + " refused: " + check.refused);
    } else {
        // The caption has to be read before the next statement moves the log out of the replay.
        modeCaption_ = stats::KindCaption(check.replay->Kind());
        playback_ = std::make_unique<replayview::Playback>(std::move(check.replay->log));
        LayOutBoard(playback_->GetGame().GetBoard().Side());
        tess::Log::Info("replay viewer: " + file.filename().string() + ", " + std::to_string(playback_->MoveCount()) +
                        " moves");
    }
    // Taken after the check, so the time spent reading and checking the file is not played as part
    // of the first frame.
    lastRealtime_ = GetEngine().time.realtimeSinceStartup();
    if (shadow) shadow->enabled = true;
    if (frame) {
        frame->SetActive(true);
        screens::Pulse(*frame);
    }
    // The play area and the message exclude each other, and which one shows depends only on
    // whether a Playback was built.
    if (playArea) playArea->SetActive(playback_ != nullptr);
    if (message) message->SetActive(playback_ == nullptr);
    SetText(txtMessage, message_);
    if (olderButton) olderButton->SetActive(gameIndex_ + 1 < games_.size());
    if (newerButton) newerButton->SetActive(gameIndex_ > 0);
    Refresh();
}

// The early return keeps a second call from playing the sound, restoring the popup or running
// onClosed again. onClosed comes last, when the viewer's state and the popup are already settled.
void ReplayViewer::Close() {
    if (!isOpen_) return;
    isOpen_ = false;
    playback_.reset();
    app_.sound.PlaySound("dialog", 0.6f);
    if (shadow) shadow->enabled = false;
    if (frame) frame->SetActive(false);
    app_.idPopup = idPopupPre_;
    if (onClosed) onClosed();
}

// The return value tells the caller whether the key was used up here.
bool ReplayViewer::BackKey(Popup popup) {
    if (popup != Popup::ReplayView) return false;
    Close();
    return true;
}

void ReplayViewer::SetSpeed(Speed speed) {
    if (playback_) playback_->SetSpeed(speed);
    Refresh();
}

void ReplayViewer::SetRun(Run run) {
    if (playback_) playback_->SetRun(run);
    Refresh();
}

void ReplayViewer::TogglePause() {
    if (!playback_) return;
    // The same test gives the button its "Again" label in Refresh, and the two must agree. While
    // the last move's lines are still lit the button still pauses and resumes.
    if (playback_->AtEnd() && !playback_->ShowingClear()) {
        playback_->Restart();
        // Set explicitly so that a replay paused at its end starts moving again.
        playback_->SetRun(Run::Playing);
    } else {
        playback_->SetRun(playback_->GetRun() == Run::Playing ? Run::Paused : Run::Playing);
    }
    Refresh();
}

void ReplayViewer::Update() {
    const double now = GetEngine().time.realtimeSinceStartup();
    const double elapsed = now - lastRealtime_;
    // The time is noted even while closed or without a game, so those spells never pile up into
    // one big step for Advance.
    lastRealtime_ = now;
    if (!isOpen_ || !playback_) return;
    tess::Input& input = GetEngine().input;
    // The tray's keys pick the speed here, pause pauses.
    constexpr std::array<std::pair<tess::Action, Speed>, 3> kSpeedKeys = {{{tess::Action::PickSlot1, Speed::X1},
                                                                           {tess::Action::PickSlot2, Speed::X2},
                                                                           {tess::Action::PickSlot3, Speed::X4}}};
    for (const auto& [action, speed] : kSpeedKeys)
        if (input.ActionPressed(action)) {
            input.ConsumeAction(action);
            SetSpeed(speed);
        }
    if (input.ActionPressed(tess::Action::Pause)) {
        input.ConsumeAction(tess::Action::Pause);
        TogglePause();
    }
    // Comes after the keys, so a new speed or a pause already applies to this frame's time.
    playback_->Advance(elapsed);
    Refresh();
}

// Spreads side by side cells over the boardRoom square. The cells array keeps a row stride of
// MAX_SIDE whatever the side, so a smaller board uses the low rows and columns and the rest are
// switched off.
void ReplayViewer::LayOutBoard(int side) {
    side_ = std::clamp(side, 1, MAX_SIDE);
    const float step = boardRoom / static_cast<float>(side_);
    for (int r = 0; r < MAX_SIDE; ++r)
        for (int c = 0; c < MAX_SIDE; ++c) {
            CellView& view = cells[static_cast<size_t>(r * MAX_SIDE + c)];
            if (!view.well) continue;
            tess::Node& n = view.well->GetNode();
            const bool used = r < side_ && c < side_;
            n.SetActive(used);
            if (!used) continue;
            // Row 0 is the bottom row.
            n.rect.anchoredPosition = {(static_cast<float>(c) - (static_cast<float>(side_) - 1) / 2) * step,
                                       (static_cast<float>(r) - (static_cast<float>(side_) - 1) / 2) * step};
            // Slightly under the step, which leaves a thin gap between cells: 62.4 of 65 on a side
            // of 8.
            n.rect.sizeDelta = {step * 0.96f, step * 0.96f};
            if (view.count) view.count->fontSize = step * 0.42f;
        }
}

// Sets every layer of one cell on each call, so nothing from the last frame or the last game stays
// behind. A count of 0 hides the number and a lit of 0 hides the glow.
void ReplayViewer::ShowCell(CellView& view, model::CellStatus status, int colour, int count, float lit) const {
    const bool filled = status != model::CellStatus::Empty;
    Enable(view.jewel, filled);
    // The clamp keeps the index inside the six jewel sprites.
    if (view.jewel && filled) view.jewel->sprite = jewelSprites[static_cast<size_t>(std::clamp(colour, 0, 5))];
    const tess::Sprite* item = nullptr;
    switch (status) {
        case model::CellStatus::Bomb: item = &bombSprite; break;
        case model::CellStatus::Rocket: item = &rocketSprite; break;
        case model::CellStatus::TimeBonus: item = &timeSprite; break;
        case model::CellStatus::Star: item = &starSprite; break;
        case model::CellStatus::Empty:
        case model::CellStatus::Jewel: break;
    }
    Enable(view.item, item != nullptr);
    if (view.item && item) view.item->sprite = *item;
    if (view.count) {
        view.count->GetNode().SetActive(count > 0);
        view.count->text = std::to_string(count);
    }
    Enable(view.lit, lit > 0);
    if (view.lit) view.lit->color.a = lit;
}

void ReplayViewer::Refresh() {
    // Done before the null test, so with a refused file the plates all fall back to the unselected
    // sprite.
    for (SpeedButton& b : speeds)
        if (b.plate) b.plate->sprite = playback_ && playback_->GetSpeed() == b.speed ? speedOnSprite : speedSprite;
    if (!playback_) return;
    const replayview::Playback& p = *playback_;
    const model::Game& game = p.GetGame();
    SetText(txtMode, modeCaption_);
    SetText(txtScore, stats::Grouped(game.Score()));
    SetText(txtMove, "Move " + std::to_string(p.Played()) + " of " + std::to_string(p.MoveCount()));
    const bool over = p.AtEnd() && !p.ShowingClear();
    SetText(txtPause, over ? "Again" : p.GetRun() == Run::Paused ? "Play" : "Pause");

    // While a move's lines are lit, the board it was played on with the piece on it; then the rules' board.
    const model::Position& position = game.GetPosition();
    std::array<float, MAX_SIDE * MAX_SIDE> lit{};
    model::Board shown = position.board;
    if (p.ShowingClear() && p.LastMove()) {
        const replayview::ShownMove& move = *p.LastMove();
        // Full for the first half, then fading out.
        const float left = 1.0f - static_cast<float>(p.SinceShownMs() / static_cast<double>(replayview::kClearShowMs));
        const float glow = kLitAlpha * std::min(1.0f, 2 * left);
        const model::Lines& lines = move.turn.placement.lines;
        const model::Shape& shape = model::ShapeOf(move.piece.shape);
        // A move that cleared nothing has no lines to light, so the rules' board is drawn at once.
        if (lines.Count() > 0 || !move.turn.rockets.cleared.empty()) {
            // The current position no longer holds the cleared cells, so the picture is rebuilt
            // from the board before the move with the piece put on this copy.
            shown = move.before;
            shown.Place(shape, move.anchor, move.piece.colour);
            for (int r = 0; r < side_; ++r)
                for (int c = 0; c < side_; ++c)
                    if (lines.Contains({r, c})) lit[static_cast<size_t>(r * MAX_SIDE + c)] = glow;
            for (const model::CellPos cell : move.turn.rockets.cleared)
                lit[static_cast<size_t>(cell.row * MAX_SIDE + cell.col)] = glow;
        }
    }
    for (int r = 0; r < side_; ++r)
        for (int c = 0; c < side_; ++c) {
            const model::CellPos cell{r, c};
            // Counts come from the position after the move, while the board shown may be the one
            // before it. The status test keeps a number off a cell that is not drawn as that item,
            // and an item no longer listed keeps count 0, which hides its number.
            int count = 0;
            const model::CellStatus status = shown.Status(cell);
            for (const model::Bomb& b : position.items.bombs)
                if (b.cell == cell && status == model::CellStatus::Bomb) count = b.count;
            for (const model::TimeBonus& t : position.items.timeBonuses)
                if (t.cell == cell && status == model::CellStatus::TimeBonus) count = t.seconds;
            ShowCell(cells[static_cast<size_t>(r * MAX_SIDE + c)], status, shown.Colour(cell), count,
                     lit[static_cast<size_t>(r * MAX_SIDE + c)]);
        }
    shownBoard_ = shown;
    ShowTray();
}

// Call only with a playback_ in place; Refresh has tested it.
void ReplayViewer::ShowTray() {
    const replayview::Playback& p = *playback_;
    const std::vector<model::Piece>& tray = p.GetGame().Tray();
    const std::optional<int> next = p.NextSlot();
    for (size_t s = 0; s < slots.size(); ++s) {
        SlotView& slot = slots[s];
        const model::Piece* piece = nullptr;
        // Pieces are matched by their slot number, not by their place in the list. A slot whose
        // piece is gone finds none and hides its tiles.
        for (const model::Piece& candidate : tray)
            if (candidate.slot == static_cast<int>(s)) piece = &candidate;
        const model::Shape* shape = piece ? &model::ShapeOf(piece->shape) : nullptr;
        // With no next move, nothing is dimmed.
        const float alpha = next && *next != static_cast<int>(s) ? kWaitingAlpha : 1.0f;
        for (size_t k = 0; k < slot.tiles.size(); ++k) {
            tess::Image* tile = slot.tiles[k].get();
            if (!tile) continue;
            // A shape of 3 tiles uses images 0 to 2 and switches off the others.
            const bool used = shape && static_cast<int>(k) < shape->tileCount;
            tile->GetNode().SetActive(used);
            if (!used) continue;
            const model::CellPos at = shape->tiles[k];
            tile->sprite = jewelSprites[static_cast<size_t>(std::clamp(piece->colour, 0, 5))];
            tile->color.a = alpha;
            // Centres the shape in its slot: at width 3 and a tile of 28 the columns sit at -28, 0
            // and 28.
            tile->GetNode().rect.anchoredPosition = {
                (static_cast<float>(at.col) - (static_cast<float>(shape->width) - 1) / 2) * trayTile,
                (static_cast<float>(at.row) - (static_cast<float>(shape->height) - 1) / 2) * trayTile};
            tile->GetNode().rect.sizeDelta = {trayTile * 0.94f, trayTile * 0.94f};
        }
    }
}
