/*
 * Counts finished games into one record and turns that record into JSON text and back. SummaryOf
 * reduces a replay and its tally to a FinishedGame, ApplyGame adds it to the record, WriteStats
 * stores the text and ReadStats gets it back through ParseStats. The functions share no state but
 * the record passed in, so what ApplyGame changes is kept only once WriteStats has run. Reading
 * refuses a record whole for one bad number, so the limits applied while counting must stay within
 * those checked while reading.
 */
#include "Scripts/progress/Stats.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "Scripts/progress/JsonFields.h"
#include "Scripts/progress/Replay.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/PrefStore.h"

namespace progress {
namespace {

// Stops at the top instead of passing it: kCounterMax - 1 plus 5 gives kCounterMax, and a negative
// `more` adds nothing. With `total` already in range the sum stays below 2^54, so it cannot
// overflow before min cuts it.
int64_t Add(int64_t total, int64_t more) {
    return std::min(kCounterMax, total + std::clamp<int64_t>(more, 0, kCounterMax));
}

// The keys here must stay the same as those ModeFromJson asks for.
nlohmann::ordered_json ModeToJson(const ModeStats& m) {
    return {{"played", m.played},         {"best", m.best},
            {"totalScore", m.totalScore}, {"lines", m.lines},
            {"longestRun", m.longestRun}, {"timeMs", m.timeMs},
            {"hintGames", m.hintGames},   {"fairGames", m.fairGames},
            {"lastScores", m.lastScores}, {"histogram", m.histogram}};
}

// Reads a whole array of bounded numbers into `out`.
template <class Out>
void ReadNumbers(JsonFields& fields, const char* key, size_t minSize, size_t maxSize, int64_t max, Out& out) {
    const nlohmann::json* array = fields.Array(key, maxSize);
    if (!array) return;
    // For the histogram minSize and maxSize are both 13, so a short array is refused rather than
    // leaving its last buckets at zero.
    if (array->size() < minSize) {
        fields.Fail(fields.Path(key) + ": fewer than " + std::to_string(minSize) + " entries");
        return;
    }
    for (size_t k = 0; k < array->size(); ++k) {
        const int64_t v = fields.WholeAt((*array)[k], fields.Path(key) + "[" + std::to_string(k) + "]", 0, max);
        // A vector grows by push_back, while a fixed array is filled by index, so for an array
        // maxSize must not exceed its length.
        if constexpr (requires { out.push_back(v); })
            out.push_back(v);
        else
            out[k] = v;
    }
}

std::optional<ModeStats> ModeFromJson(const nlohmann::json& value, const std::string& where, std::string& reason) {
    JsonFields f(value, where);
    ModeStats m;
    m.played = f.Whole("played", 0, kCounterMax);
    m.best = f.Whole("best", 0, model::kMaxScore);
    m.totalScore = f.Whole("totalScore", 0, kCounterMax);
    m.lines = f.Whole("lines", 0, kCounterMax);
    m.longestRun = f.Whole("longestRun", 0, kCounterMax);
    m.timeMs = f.Whole("timeMs", 0, kCounterMax);
    m.hintGames = f.Whole("hintGames", 0, kCounterMax);
    m.fairGames = f.Whole("fairGames", 0, kCounterMax);
    ReadNumbers(f, "lastScores", 0, kLastScores, model::kMaxScore, m.lastScores);
    ReadNumbers(f, "histogram", m.histogram.size(), m.histogram.size(), kCounterMax, m.histogram);
    // One check covers all the reads above: if any of them failed, the half-filled `m` is dropped.
    if (!f.Ok()) {
        reason = f.Error();
        return std::nullopt;
    }
    return m;
}

std::optional<DailyDays> DaysFromJson(const nlohmann::json& value, std::string& reason) {
    JsonFields f(value, "days");
    DailyDays d;
    // A JSON null is what StatsToText writes when there is no last day, so it is passed over
    // without a failure.
    if (const nlohmann::json* last = f.Member("last"); last && !last->is_null()) {
        const std::string text = f.Text("last", 10);
        if (f.Ok()) {
            model::DateParse parsed = model::ParseDailyDate(text);
            if (parsed.date)
                d.last = parsed.date;
            else
                f.Fail("days.last: " + parsed.reason);
        }
    }
    d.lastBest = f.Whole("lastBest", 0, model::kMaxScore);
    d.streak = f.Whole("streak", 0, kMaxStreak);
    d.longestStreak = f.Whole("longestStreak", 0, kMaxStreak);
    if (!f.Ok()) {
        reason = f.Error();
        return std::nullopt;
    }
    return d;
}

}  // namespace

// Finds the last floor not above the score, which needs the floors in rising order. For 1500 the
// floors 0, 500 and 1000 pass and 2000 does not, giving bucket 2; exactly 500 gives bucket 1. A
// score below 0 falls into bucket 0.
size_t HistogramBucket(int64_t score) {
    size_t bucket = 0;
    for (size_t k = 0; k < kHistogramFloors.size(); ++k)
        if (score >= kHistogramFloors[k]) bucket = k;
    return bucket;
}

// Searches only the remembered ids, so a game more than 32 counted games back reads as not
// counted.
bool StatsRecord::Counted(const GameId& id) const {
    return std::find(recent.begin(), recent.end(), id.Text()) != recent.end();
}

// `tally` must come from the same replay: lines and the longest run are taken from it, the rest
// from the replay itself.
FinishedGame SummaryOf(const Replay& replay, const model::GameTally& tally) {
    FinishedGame out;
    out.id = replay.Id();
    out.kind = replay.Kind();
    out.score = replay.log.score;
    out.lines = tally.lines;
    out.longestRun = tally.longestRun;
    out.timeMs = replay.log.ms;
    out.hinted = replay.log.hints > 0;
    out.fair = replay.log.setup.deal == model::DealChoice::Fair;
    const std::optional<model::DailyDate>& day = replay.log.setup.daily;
    const auto started = std::chrono::system_clock::time_point(std::chrono::milliseconds(replay.startedMs));
    // A challenge for 2024-05-01 started at midnight UTC on 2024-05-02 gets no onDay, so ApplyGame
    // adds it to the daily kind's numbers but does not pass it to CountDay.
    if (day && model::UtcDateOf(started) == *day) out.onDay = day;
    return out;
}

bool ApplyGame(StatsRecord& record, const FinishedGame& game) {
    // This comes before any change, so applying the same game twice in a row leaves the record as
    // the first call made it.
    if (record.Counted(game.id)) return false;
    ModeStats& m = record.Of(game.kind);
    // Clamped once and used for the best, the total, the last scores and the histogram, so they
    // agree and ParseStats accepts them again.
    const int64_t score = std::clamp<int64_t>(game.score, 0, model::kMaxScore);
    m.played = Add(m.played, 1);
    m.best = std::max(m.best, score);
    m.totalScore = Add(m.totalScore, score);
    m.lines = Add(m.lines, game.lines);
    m.longestRun = std::max(m.longestRun, std::clamp<int64_t>(game.longestRun, 0, kCounterMax));
    m.timeMs = Add(m.timeMs, game.timeMs);
    if (game.hinted) m.hintGames = Add(m.hintGames, 1);
    if (game.fair) m.fairGames = Add(m.fairGames, 1);
    m.lastScores.push_back(score);
    // The oldest scores are at the front and go first: with 51 entries one is erased and 50 stay.
    if (m.lastScores.size() > kLastScores)
        m.lastScores.erase(m.lastScores.begin(), m.lastScores.end() - static_cast<std::ptrdiff_t>(kLastScores));
    int64_t& bucket = m.histogram[HistogramBucket(score)];
    bucket = Add(bucket, 1);
    if (game.onDay) CountDay(record.days, *game.onDay, score);
    record.games = Add(record.games, 1);
    // The id goes in together with the counts; without it the next call with this game would count
    // it again.
    record.recent.push_back(game.id.Text());
    if (record.recent.size() > kRememberedGames)
        record.recent.erase(record.recent.begin(), record.recent.end() - static_cast<std::ptrdiff_t>(kRememberedGames));
    return true;
}

std::string StatsToText(const StatsRecord& record) {
    nlohmann::ordered_json modes = nlohmann::ordered_json::object();
    for (const PlayKind kind : kPlayKinds) modes[std::string(KindName(kind))] = ModeToJson(record.Of(kind));
    const DailyDays& d = record.days;
    const nlohmann::ordered_json days = {{"last", d.last ? nlohmann::ordered_json(model::ToString(*d.last)) : nullptr},
                                         {"lastBest", d.lastBest},
                                         {"streak", d.streak},
                                         {"longestStreak", d.longestStreak}};
    const nlohmann::ordered_json top = {{"version", kStatsVersion},
                                        {"games", record.games},
                                        {"recent", record.recent},
                                        {"modes", modes},
                                        {"days", days}};
    // Written on one line. The replace handler puts a substitute character where an id is not
    // valid UTF-8; the default handler would throw.
    return top.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<StatsRecord> ParseStats(std::string_view text, std::string* reason) {
    auto fail = [reason](std::string why) -> std::optional<StatsRecord> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    std::string parseError;
    const std::optional<nlohmann::json> parsed = tess::ParseJson(text, &parseError, 1 << 20, 8);
    if (!parsed) return fail("not JSON: " + parseError);
    JsonFields top(*parsed, "");
    const int64_t version = top.Whole("version", 0, INT_MAX);
    // Checked before the other fields, so a record of an unknown version is refused for its
    // version and not for some field that differs. If the version itself could not be read, the
    // top.Ok() check below reports it.
    if (top.Ok() && (version < kOldestStatsVersion || version > kStatsVersion))
        return fail("version " + std::to_string(version) + ", not " + std::to_string(kOldestStatsVersion) + " to " +
                    std::to_string(kStatsVersion));
    StatsRecord record;
    record.games = top.Whole("games", 0, kCounterMax);
    if (const nlohmann::json* recent = top.Array("recent", kRememberedGames))
        for (size_t k = 0; k < recent->size(); ++k) {
            const nlohmann::json& id = (*recent)[k];
            // The type is tested first because get_ref throws on a value that is not a string.
            if (!id.is_string() || id.get_ref<const std::string&>().size() > 64) {
                top.Fail("recent[" + std::to_string(k) + "]: expected a game id, got " + TypeText(id));
                break;
            }
            record.recent.push_back(id.get<std::string>());
        }
    const nlohmann::json* modes = top.Member("modes");
    // Must come before `modes` is dereferenced; it also catches failures in the version, `games`
    // and `recent`.
    if (!top.Ok()) return fail(top.Error());
    JsonFields byKind(*modes, "modes");
    for (const PlayKind kind : kPlayKinds) {
        const std::string name(KindName(kind));
        const nlohmann::json* value = byKind.Member(name.c_str());
        // Asked before `value` is dereferenced, and one kind that fails refuses the whole record.
        if (!byKind.Ok()) return fail(byKind.Error());
        std::string why;
        std::optional<ModeStats> m = ModeFromJson(*value, byKind.Path(name), why);
        if (!m) return fail(why);
        record.Of(kind) = std::move(*m);
    }
    // A version 1 record keeps the default days; StatsToText writes kStatsVersion, so its next
    // save is in version 2.
    if (version >= 2) {
        const nlohmann::json* days = top.Member("days");
        if (!top.Ok()) return fail(top.Error());
        std::string why;
        std::optional<DailyDays> read = DaysFromJson(*days, why);
        if (!read) return fail(why);
        record.days = *read;
    }
    return record;
}

StatsRecord ReadStats(const tess::PrefStore& prefs) {
    // A missing key is no failure and logs nothing. Text that cannot be read also gives an empty
    // record, but it stays under the key until the next WriteStats replaces it.
    if (!prefs.HasKey(kStatsKey)) return {};
    std::string reason;
    if (std::optional<StatsRecord> record = ParseStats(prefs.GetString(kStatsKey), &reason)) return *record;
    tess::Log::Warning(std::string("statistics under ") + kStatsKey + " cannot be read (" + reason +
                       "); they start again from the replays kept");
    return {};
}

void WriteStats(tess::PrefStore& prefs, const StatsRecord& record) { prefs.SetString(kStatsKey, StatsToText(record)); }

}  // namespace progress
