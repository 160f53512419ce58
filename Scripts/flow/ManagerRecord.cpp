/*
 * Keeps a record of the game beside the board and turns it into stored replays. The shared state
 * is record: BeginRecord starts it for a fresh game, ResumeRecord for a saved one, and
 * BeginUnrecorded when the game cannot be recorded but still needs its rules stream. Placements,
 * jams, continuations, clock seconds and hints are fed in as they happen. Snapshot then yields a
 * replay of a game still open, while End closes it for the statistics.
 */
#include <climits>

#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/flow/GameRecord.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/progress/EndOfGame.h"
#include "Scripts/progress/UtcTime.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"

// The game's chance and its record: the rules stream, the model played beside the board, and the
// end of the game written as statistics and replay.

namespace {

// A missing board gives an empty list, the same as a board with nothing on it.
std::vector<GameRecord::SavedCell> LiveCells(const Cells* cells) {
    std::vector<GameRecord::SavedCell> out;
    if (!cells) return out;
    for (const GameData::CellData& c : cells->GetCellsData()) out.push_back({c.i, c.j, c.status, c.idSprite});
    return out;
}

// A daily game takes its setup from the date alone and draws nothing from the engine's random
// source. Other games join two draws into a seed, since one non-negative int carries at most 31
// bits. The fair-deal preference is read here, so changing it later leaves a setup already made as
// it was.
model::GameSetup NewSetup(tess::Engine& engine, const AppContext& app) {
    if (const std::optional<model::DailyDate> day = DailyGame::SetUpDay(app)) return model::GameSetup::Daily(*day);
    const model::Mode mode = app.idTypeGame.value_or(model::Mode::Classic);
    const auto a = static_cast<uint64_t>(engine.random.Range(0, INT_MAX));
    const auto b = static_cast<uint64_t>(engine.random.Range(0, INT_MAX));
    const bool fair = engine.prefs().GetBool(Data::KEY_FAIR_DEAL, false);
    return model::GameSetup::Standard(mode, GameRecord::NewSeed(a, b),
                                      fair ? model::DealChoice::Fair : model::DealChoice::Standard);
}

// The record is of the game this scene is set up for: its mode, and the same day for the daily challenge.
bool SetUpHere(const model::GameSetup& setup, const AppContext& app) {
    if (app.idTypeGame != setup.mode) return false;
    const std::optional<model::DailyDate> day = DailyGame::SetUpDay(app);
    // Two empty days compare equal, so an ordinary game matches an ordinary record; an empty day
    // never equals a set one.
    return day == setup.daily;
}

}  // namespace

// Defined here because GameRecord is a complete type in this file, which deleting it through
// record needs.
Manager::~Manager() = default;

// KeysFor in Recovery.cpp builds the same key by hand, so the suffix must change in both places
// together.
std::string Manager::RecordKey() const { return app_.KEY_GAME_DATA + "Record"; }

// Callers get a stream even before a game has begun; the empty reason keeps that case out of the
// log. Fetch the stream anew after a Begin or Resume call, as those replace the record that holds
// it.
model::RulesStream& Manager::Rules() {
    if (!record) BeginUnrecorded("");
    return record->Rules();
}

void Manager::BeginRecord() {
    record = std::make_unique<GameRecord>(NewSetup(GetEngine(), app_), progress::NowUtcMs());
}

void Manager::BeginUnrecorded(const std::string& why) {
    model::GameSetup setup = NewSetup(GetEngine(), app_);
    if (!why.empty()) tess::Log::Info("game record: " + why + "; this game is not recorded");
    record = std::make_unique<GameRecord>(GameRecord::Unrecorded(setup, setup.seed, progress::NowUtcMs()));
}

// Must be called while the piece is still in blocks; a piece not found there is not recorded.
void Manager::RecordPlacement(const Block& piece) {
    if (!record || phase != GamePhase::Playing) return;
    size_t index = 0;
    bool found = false;
    // The index counts live pieces only. With an empty ref, then A, then B in the list, B gets
    // index 1, not 2.
    for (const auto& ref : blocks) {
        const Block* b = ref.get();
        if (!b) continue;
        if (b == &piece) {
            found = true;
            break;
        }
        ++index;
    }
    if (!found) return;
    record->Placed(index, piece.id, {piece.bPointFirst.x, piece.bPointFirst.y}, score, LiveCells(parts.cells.get()),
                   !app_.session.isHaveRocketFly);
    // The clock takes the seconds a move collects when the rules do (the label still flies to it).
    if (TimeCount* timer = parts.timer.get(); timer && app_.Rules().timeBonuses) {
        // Asked after Placed has been given this move, so the model's clock is read with the move
        // played. Without a trusted model the timer goes back to taking seconds at landing.
        if (record->Trusted() && record->Model())
            timer->TakeSecondsFromRules(record->Model()->GetGame().Clock().SecondsLeft());
        else
            timer->TakeSecondsAtLanding();
    }
}

void Manager::RecordJam(bool offered) {
    if (record) record->Jammed(offered);
}

void Manager::RecordContinuation() {
    if (record) record->Continued();
}

// Seconds outside the Playing phase, such as the tutorial's, do not reach the record.
void Manager::NoteClockSecond() {
    if (record && phase == GamePhase::Playing) record->Ticked();
}

void Manager::NoteHint() {
    if (record) record->NoteHint();
}

void Manager::StoreRecord(tess::PrefStore& prefs) const {
    if (!record) return;
    const std::optional<progress::Replay> replay = record->Snapshot(model::GameEnd::Unfinished);
    if (replay) {
        prefs.SetString(RecordKey(), progress::ReplayToText(*replay));
    } else {
        // An older record must not stay beside the newly saved game. With the key gone,
        // ResumeRecord finds no text and carries on unrecorded.
        prefs.DeleteKey(RecordKey());
    }
}

void Manager::PutRecordAside() const {
    if (!record || !CanStoreGame()) return;
    if (const std::optional<progress::Replay> replay = record->Snapshot(model::GameEnd::Unfinished))
        progress::SaveUnfinished(progress::ReplayStore(GetEngine().paths().DataDir() / "replays"), *replay);
}

// Returns false, with nothing stored or counted, when there is no record or it yields no replay.
bool Manager::FinishRecord(model::GameEnd end) {
    if (!record) return false;
    std::optional<progress::Replay> replay = record->End(end);
    if (!replay) return false;
    tess::Engine& engine = GetEngine();
    tess::PrefStore& prefs = engine.prefs();
    const bool daily = app_.IsDaily();
    // A restart stores no best of its own (each move has stored it already).
    const bool over = end == model::GameEnd::Over;
    if (!daily && over) StoreBest(prefs);
    // Read before FinishGame counts this game, because afterwards the day's best may already be
    // this game's own and could not serve as the earlier one.
    const int dayBestBefore = DailyGame::BestOf(prefs, *replay);
    const progress::ReplayStore store(engine.paths().DataDir() / "replays");
    const progress::EndResult result =
        progress::FinishGame(prefs, store, *replay, record->Tally(),
                             {app_.KEY_GAME_DATA, daily || !over ? std::string() : app_.KEY_BEST_SCORE, RecordKey()});
    // StoreBest may have written a best score above, so the preferences are flushed here if
    // FinishGame has not done it.
    if (!result.flushed) prefs.Flush();
    if (daily && result.counted) DailyGame::SubmitIfBest(app_, *replay, dayBestBefore);
    return true;
}

// Uses Snapshot rather than End because the player may still accept, and RecordContinuation then
// adds to the same record.
void Manager::JournalOffer() const {
    if (!record) return;
    if (const std::optional<progress::Replay> replay = record->Snapshot(model::GameEnd::Offer)) {
        tess::Engine& engine = GetEngine();
        progress::JournalOffer(engine.prefs(), progress::ReplayStore(engine.paths().DataDir() / "replays"), *replay);
    }
}

// Leaves a record in place on every path: the resumed one if text, setup, score, cells and tray
// all pass, otherwise an unrecorded one. The saved game itself is played on either way.
void Manager::ResumeRecord(const GameData& saved) {
    tess::PrefStore& prefs = GetEngine().prefs();
    const std::string text = prefs.GetString(RecordKey(), "");
    if (text.empty()) {
        BeginUnrecorded("the saved game has no record");
        return;
    }
    const progress::ReplayRead read = progress::ParseReplay(text);
    std::string why;
    std::optional<GameRecord> resumed;
    if (!read.replay) {
        why = "its record is unreadable (" + read.refused + ")";
    } else if (!SetUpHere(read.replay->log.setup, app_)) {
        why = "its record is of another game";
    } else {
        std::vector<GameRecord::SavedCell> cells;
        for (const GameData::CellData& c : saved.cells) cells.push_back({c.i, c.j, c.status, c.idSprite});
        std::vector<model::Piece> tray;
        // A block whose id gives no shape is left out, so the tray can be shorter than the saved
        // list.
        for (const GameData::BlockData& b : saved.blocks)
            if (const auto shape = model::ShapeFromIndex(b.id)) tray.push_back({*shape, b.idTypeJewel, b.idPosInBot});
        resumed = GameRecord::Resume(*read.replay, saved.score, cells, tray, why);
    }
    if (!resumed) {
        // Resume may refuse without filling in why, hence the fallback wording.
        BeginUnrecorded("the saved game does not match " + (why.empty() ? std::string("its record") : why));
        return;
    }
    record = std::make_unique<GameRecord>(std::move(*resumed));
}
