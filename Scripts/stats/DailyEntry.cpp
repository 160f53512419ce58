/*
 * Copies the day's standing from the statistics record into two texts and stores the day used, so
 * Day() still matches them after midnight.
 */
#include "Scripts/stats/DailyEntry.h"

#include "Scripts/stats/StatsBook.h"
#include "Scripts/stats/StatsText.h"
#include "engine/scene/ui/Text.h"

void DailyEntry::Refresh() {
    if (!book) return;
    day_ = book->Today();
    const progress::DailyStanding standing = progress::StandingOn(book->Current().days, day_);
    // The test is for a value being present, so a best score of 0 shows as a number.
    if (todayValue) todayValue->text = standing.todayBest ? stats::Grouped(*standing.todayBest) : NOT_PLAYED;
    if (streakValue) streakValue->text = stats::Grouped(standing.streak);
}
