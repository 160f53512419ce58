/*
 * Writes a game's record as JSON text, reads it back within fixed limits, and plays it again on
 * the rules. CheckReplayFile hands its text to CheckReplayText, which runs ParseReplay and then
 * CheckReplay; the first stage to refuse ends the chain with its reason. ParseReplay judges only
 * the form and range of the values, while playing the moves is left to model::ReplayLog. Writer
 * and reader share the name functions and the order of a move's six numbers, so a change of format
 * must be made on both sides.
 */
#include "Scripts/progress/Replay.h"

#include <climits>

#include "Scripts/progress/JsonFields.h"
#include "Scripts/progress/UtcTime.h"
#include "engine/io/Json.h"

namespace progress {
namespace {

using nlohmann::ordered_json;

std::string_view EndName(model::GameEnd end) {
    switch (end) {
        case model::GameEnd::Over: return "over";
        case model::GameEnd::Offer: return "offer";
        case model::GameEnd::Abandoned: return "abandoned";
        case model::GameEnd::Unfinished: return "unfinished";
    }
    return "over";
}

// Searches the names EndName gives, so the two directions cannot differ in spelling. A new end
// must be added to this list as well as to the switch, or its replays are refused on reading.
std::optional<model::GameEnd> EndFromName(std::string_view name) {
    for (const model::GameEnd end :
         {model::GameEnd::Over, model::GameEnd::Offer, model::GameEnd::Abandoned, model::GameEnd::Unfinished})
        if (EndName(end) == name) return end;
    return std::nullopt;
}

std::string_view AnswerName(model::OfferAnswer answer) {
    switch (answer) {
        case model::OfferAnswer::Watched: return "watched";
        case model::OfferAnswer::Declined: return "declined";
        case model::OfferAnswer::Open: return "open";
    }
    return "open";
}

std::optional<model::OfferAnswer> AnswerFromName(std::string_view name) {
    for (const model::OfferAnswer answer :
         {model::OfferAnswer::Watched, model::OfferAnswer::Declined, model::OfferAnswer::Open})
        if (AnswerName(answer) == name) return answer;
    return std::nullopt;
}

// A daily game is played as Classic. Kind() still returns Daily after reading, because ParseReplay
// also sets setup.daily from the date.
model::Mode ModeOf(PlayKind kind) {
    switch (kind) {
        case PlayKind::Big: return model::Mode::Big;
        case PlayKind::Timed: return model::Mode::Timed;
        case PlayKind::Bomb: return model::Mode::Bomb;
        case PlayKind::Classic:
        case PlayKind::Daily: break;
    }
    return model::Mode::Classic;
}

std::string Compact(const ordered_json& value) {
    // An indent of -1 keeps the value on one line. Bytes that are not valid UTF-8 are replaced;
    // nlohmann's default is to throw on them, and the replay would not be written.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Whether JSON that does not parse fails only where the text ends (nlohmann counts the byte after the
// last one read). Only asked of text that did not parse within the size and depth limits.
bool CutOff(std::string_view text) {
    try {
        // Parsed a second time only for the position in the exception. A text ParseJson turned
        // down just for its size or depth parses here, gives false, and so keeps ParseJson's own
        // reason.
        const nlohmann::json ignored = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // In a text of 100 bytes, a bad character at byte 40 is damage; a closing bracket still
        // missing at the end gives 100 or more and means the file was cut off.
        return e.byte >= text.size();
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

std::string ReplayToText(const Replay& replay) {
    const model::GameLog& log = replay.log;
    // ordered_json keeps the keys in the order they are set, which is the order of the lines in
    // the file.
    ordered_json top = ordered_json::object();
    top["format"] = kReplayFormatName;
    top["version"] = kReplayFormatVersion;
    top["game"] = replay.gameVersion;
    top["mode"] = KindName(replay.Kind());
    if (log.setup.daily) top["date"] = model::ToString(*log.setup.daily);
    // Written as text because many JSON readers hold numbers as doubles, exact for whole numbers
    // only up to 2^53, and a seed uses all 64 bits. The board's digest below is written the same
    // way.
    top["seed"] = SeedText(log.setup.seed);
    top["started"] = IsoUtc(replay.startedMs);
    top["saved"] = IsoUtc(replay.savedMs);
    top["sequence"] = replay.sequence;
    top["options"] = {{"hints", log.hints}, {"fairDeal", log.setup.deal == model::DealChoice::Fair}};
    // Left out when empty; the reader refuses an "untrusted" that is present but empty.
    if (!replay.untrusted.empty()) top["options"]["untrusted"] = replay.untrusted;
    // The null holds the key's place in the order. Without it the loop below would never meet
    // "moves" and the moves would be lost.
    top["moves"] = nullptr;  // written below, a move a line
    if (log.continuation) {
        ordered_json c = {{"afterMove", log.continuation->afterMove}, {"answer", AnswerName(log.continuation->answer)}};
        // The reader asks for a corner only when the answer is "watched", so the condition must
        // match on both sides.
        if (log.continuation->answer == model::OfferAnswer::Watched)
            c["corner"] = {log.continuation->corner.row, log.continuation->corner.col};
        top["continuation"] = c;
    } else {
        // An explicit null, since the reader refuses a replay with no "continuation" key at all.
        top["continuation"] = nullptr;
    }
    top["end"] = {{"state", EndName(log.end)},
                  {"ms", log.ms},
                  {"ticks", log.ticks},
                  {"score", log.score},
                  {"board", SeedText(log.digest)}};

    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : top.items()) {
        // The comma goes before each entry except the first, so none trails after the last, which
        // JSON forbids.
        text += first ? "  " : ",\n  ";
        first = false;
        text += Compact(key) + ": ";
        if (key != "moves") {
            text += Compact(value);
            continue;
        }
        text += "[";
        for (size_t k = 0; k < log.moves.size(); ++k) {
            const model::LoggedMove& m = log.moves[k];
            text += k == 0 ? "\n    " : ",\n    ";
            // ParseReplay reads these six by position, m[0] to m[5], so their order is part of the
            // format.
            text +=
                Compact(ordered_json::array({m.slot, model::Index(m.shape), m.cell.row, m.cell.col, m.ms, m.ticks}));
        }
        // A game without moves closes on the same line, giving "[]".
        text += log.moves.empty() ? "]" : "\n  ]";
    }
    text += "\n}\n";
    return text;
}

ReplayRead ParseReplay(std::string_view text) {
    ReplayRead out;
    // Drops any replay held and fills in the reason, so a result never has both. The kind is
    // Damaged unless the caller names another.
    auto refuse = [&out](std::string reason, ReplayRefusal kind = ReplayRefusal::Damaged) {
        out.replay.reset();
        out.refused = std::move(reason);
        out.kind = kind;
        return out;
    };
    std::string parseError;
    const std::optional<nlohmann::json> parsed = tess::ParseJson(text, &parseError, kMaxReplayBytes, 16);
    if (!parsed) {
        if (CutOff(text)) return refuse("the file is cut off");
        return refuse("the file is damaged: " + parseError);
    }
    JsonFields top(*parsed, "");
    // Format and version are settled before any other field is read: a replay of another version
    // may lack those fields, and would otherwise be reported as damaged instead of OtherVersion.
    const std::string format = top.Text("format", 64);
    if (top.Ok() && format != kReplayFormatName) return refuse("not a replay (its format is \"" + format + "\")");
    const int64_t version = top.Whole("version", 0, INT_MAX);
    if (top.Ok() && version != kReplayFormatVersion)
        return refuse("a replay of format version " + std::to_string(version) + "; this game reads version " +
                          std::to_string(kReplayFormatVersion),
                      ReplayRefusal::OtherVersion);
    if (!top.Ok()) return refuse(top.Error());

    Replay replay;
    model::GameLog& log = replay.log;
    replay.gameVersion = top.Text("game", 64);
    const std::string modeName = top.Text("mode", 16);
    const std::string seedText = top.Text("seed", 64);
    const std::string started = top.Text("started", 24);
    const std::string saved = top.Text("saved", 24);
    replay.sequence = top.Whole("sequence", 0, kMaxSequence);
    // One check covers the reads above, since the first failure is kept and the later ones do
    // nothing. It must come before the values are used, as a failed read leaves an empty text or
    // the range's minimum.
    if (!top.Ok()) return refuse(top.Error());

    const std::optional<PlayKind> kind = KindFromName(modeName);
    if (!kind) return refuse("mode: no mode is called \"" + modeName + "\"");
    log.setup.mode = ModeOf(*kind);
    if (*kind == PlayKind::Daily) {
        // The date is required for a daily game only; in other modes a "date" is not looked at.
        const model::DateParse date = model::ParseDailyDate(top.Text("date", 10));
        if (!top.Ok()) return refuse(top.Error());
        if (!date.date) return refuse("date: " + date.reason);
        log.setup.daily = date.date;
    }
    // Text allows 64 bytes, so a seed of the wrong length, say 15 digits, gets this far and is
    // shown in the message.
    const std::optional<uint64_t> seed = SeedFromText(seedText);
    if (!seed) return refuse("seed: expected 16 hexadecimal digits, got \"" + seedText + "\"");
    log.setup.seed = *seed;
    const UtcParse startedAt = ParseIsoUtc(started);
    if (!startedAt.ms) return refuse("started: " + startedAt.reason);
    // Together with the seed this forms Id(), by which the statistics tell whether the game has
    // been counted.
    replay.startedMs = *startedAt.ms;
    const UtcParse savedAt = ParseIsoUtc(saved);
    if (!savedAt.ms) return refuse("saved: " + savedAt.reason);
    replay.savedMs = *savedAt.ms;

    const nlohmann::json* optionsValue = top.Member("options");
    if (!optionsValue) return refuse(top.Error());
    JsonFields options(*optionsValue, "options");
    log.hints = static_cast<int>(options.Whole("hints", 0, kMaxHints));
    log.setup.deal = options.Bool("fairDeal") ? model::DealChoice::Fair : model::DealChoice::Standard;
    if (!options.Ok()) return refuse(options.Error());
    // Optional, so its absence is no error. It is read after options.Ok(), when optionsValue is
    // known to be an object.
    if (const auto u = optionsValue->find("untrusted"); u != optionsValue->end()) {
        if (!u->is_string() || u->get_ref<const std::string&>().empty())
            return refuse("options: \"untrusted\" is not a text");
        replay.untrusted = u->get<std::string>();
    }

    const nlohmann::json* moves = top.Array("moves", static_cast<size_t>(kMaxMoves));
    if (!moves) return refuse(top.Error());
    // The size was limited to kMaxMoves by Array, so a file cannot ask for more room than that.
    log.moves.reserve(moves->size());
    for (size_t k = 0; k < moves->size(); ++k) {
        const nlohmann::json& m = (*moves)[k];
        const std::string at = "moves[" + std::to_string(k) + "]";
        // Checked before m[0] to m[5] are indexed. A move with five numbers is reported as "an
        // array of 5".
        if (!m.is_array() || m.size() != 6)
            return refuse(at + ": expected [slot, shape, row, col, ms, ticks], got " + TypeText(m) +
                          (m.is_array() ? " of " + std::to_string(m.size()) : ""));
        model::LoggedMove move;
        // Read through `top`, so a bad number is named by its place, such as moves[12][3], and
        // ends up in top.Error(). The ranges also make the casts to int lossless.
        move.slot = static_cast<int>(top.WholeAt(m[0], at + "[0]", 0, model::kTraySize - 1));
        move.shape = static_cast<model::ShapeId>(top.WholeAt(m[1], at + "[1]", 0, model::kShapeCount - 1));
        // kMaxSide is one limit for all modes; whether the cell lies on this mode's own board is
        // not tested here.
        move.cell.row = static_cast<int>(top.WholeAt(m[2], at + "[2]", 0, model::kMaxSide - 1));
        move.cell.col = static_cast<int>(top.WholeAt(m[3], at + "[3]", 0, model::kMaxSide - 1));
        move.ms = top.WholeAt(m[4], at + "[4]", 0, kMaxPlayMs);
        move.ticks = static_cast<int>(top.WholeAt(m[5], at + "[5]", 0, kMaxTicks));
        // Checked for each move, so the loop stops at the first bad one and its default values
        // never enter the log.
        if (!top.Ok()) return refuse(top.Error());
        log.moves.push_back(move);
    }

    const nlohmann::json* continuation = top.Member("continuation");
    if (!continuation) return refuse(top.Error());
    // Null stands for a game without a continuation, and log.continuation stays unset.
    if (!continuation->is_null()) {
        JsonFields c(*continuation, "continuation");
        model::LoggedContinuation offer;
        // After 30 moves the range is 1 to 30. The inner max keeps the upper bound from falling
        // below the lower one when there are no moves.
        offer.afterMove =
            static_cast<int>(c.Whole("afterMove", 1, std::max<int64_t>(1, static_cast<int64_t>(log.moves.size()))));
        const std::string answerName = c.Text("answer", 16);
        if (!c.Ok()) return refuse(c.Error());
        const std::optional<model::OfferAnswer> answer = AnswerFromName(answerName);
        if (!answer)
            return refuse("continuation.answer: expected watched, declined or open, got \"" + answerName + "\"");
        offer.answer = *answer;
        if (offer.answer == model::OfferAnswer::Watched) {
            const nlohmann::json* corner = c.Member("corner");
            if (!corner) return refuse(c.Error());
            // The size is checked before the two elements are indexed.
            if (!corner->is_array() || corner->size() != 2)
                return refuse("continuation.corner: expected [row, col], got " + TypeText(*corner));
            offer.corner.row =
                static_cast<int>(c.WholeAt((*corner)[0], "continuation.corner[0]", 0, model::kMaxSide - 1));
            offer.corner.col =
                static_cast<int>(c.WholeAt((*corner)[1], "continuation.corner[1]", 0, model::kMaxSide - 1));
            if (!c.Ok()) return refuse(c.Error());
        }
        log.continuation = offer;
    }

    const nlohmann::json* endValue = top.Member("end");
    if (!endValue) return refuse(top.Error());
    JsonFields end(*endValue, "end");
    const std::string state = end.Text("state", 16);
    log.ms = end.Whole("ms", 0, kMaxPlayMs);
    log.ticks = static_cast<int>(end.Whole("ticks", 0, kMaxTicks));
    // The score is taken as the file claims it; ParseReplay does not compare it with the moves.
    log.score = static_cast<int>(end.Whole("score", 0, model::kMaxScore));
    const std::string board = end.Text("board", 64);
    if (!end.Ok()) return refuse(end.Error());
    const std::optional<model::GameEnd> endState = EndFromName(state);
    if (!endState) return refuse("end.state: expected over, offer, abandoned or unfinished, got \"" + state + "\"");
    log.end = *endState;
    // The digest has the same 16-digit form as a seed, so the seed's reader serves for both.
    const std::optional<uint64_t> digest = SeedFromText(board);
    if (!digest) return refuse("end.board: expected 16 hexadecimal digits, got \"" + board + "\"");
    log.digest = *digest;

    out.replay = std::move(replay);
    return out;
}

// Acceptance shows in `game`, which is set only when the moves were played to the end of the
// check. The replay itself is handed back in either case.
ReplayCheck CheckReplay(Replay replay) {
    ReplayCheck out;
    if (!replay.untrusted.empty()) {
        out.refused = "the game on screen and the rules disagreed: " + replay.untrusted;
        out.replay = std::move(replay);
        return out;
    }
    // Must run before `replay` is moved into `out`, since its log cannot be relied on after the
    // move.
    model::Replayed replayed = model::ReplayLog(replay.log);
    out.replay = std::move(replay);
    if (!replayed.game) {
        out.refused = std::move(replayed.refused);
        // When this same version wrote the file, the rules are not what changed, so the file does
        // not match its own game. From another version, the refusal may come from different rules.
        // The version is read from out.replay because `replay` has been moved from.
        out.kind = out.replay->gameVersion == GameVersion() ? ReplayRefusal::Mismatch : ReplayRefusal::OtherVersion;
        return out;
    }
    out.game = std::move(replayed.game);
    return out;
}

ReplayCheck CheckReplayText(std::string_view text) {
    ReplayRead read = ParseReplay(text);
    if (!read.replay) {
        ReplayCheck out;
        out.refused = std::move(read.refused);
        // The parser's kind is passed on, so a player's message can still tell a damaged file from
        // one of another version.
        out.kind = read.kind;
        return out;
    }
    return CheckReplay(std::move(*read.replay));
}

ReplayCheck CheckReplayFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form reports a failure by returning false instead of throwing. A directory is
    // refused here along with a missing file.
    if (!std::filesystem::is_regular_file(file, ec)) {
        ReplayCheck out;
        out.refused = "no replay file at " + file.string();
        out.kind = ReplayRefusal::NoFile;
        return out;
    }
    // Bounded by the same limit that ParseReplay gives the JSON parser.
    const std::optional<std::string> text = tess::ReadTextFile(file, kMaxReplayBytes);
    if (!text) {
        ReplayCheck out;
        out.refused = "cannot read " + file.string();
        out.kind = ReplayRefusal::NoFile;
        return out;
    }
    return CheckReplayText(*text);
}

}  // namespace progress
