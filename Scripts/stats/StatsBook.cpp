/*
 * Caches the parsed statistics record against the raw stored text, so repeated calls parse it
 * again only when that text differs.
 */
#include "Scripts/stats/StatsBook.h"

#include <chrono>

#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"

const progress::StatsRecord& StatsBook::Current() {
    const tess::PrefStore& prefs = GetEngine().prefs();
    std::optional<std::string> text;
    if (prefs.HasKey(progress::kStatsKey)) text = prefs.GetString(progress::kStatsKey);
    // read_ tells a first call with nothing stored from a remembered absence, since text_ is
    // nullopt in both.
    if (read_ && text == text_) return record_;
    read_ = true;
    text_ = text;
    // ReadStats logs an unreadable record; it is reached once per stored text.
    record_ = progress::ReadStats(prefs);
    readable_ = !text || progress::ParseStats(*text).has_value();
    return record_;
}

bool StatsBook::Readable() {
    Current();
    return readable_;
}

model::DailyDate StatsBook::Today() const {
    return today ? today() : model::UtcDateOf(std::chrono::system_clock::now());
}
