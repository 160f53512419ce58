#pragma once
// The menu's entry for the daily challenge: today's best and the streak of consecutive days played,
// from the statistics record, on the card that starts the day's game.
#include <string>

#include "Scripts/model/Daily.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class StatsBook;

namespace tess {
class Text;
}

class DailyEntry : public tess::Component {
public:
    // What shows before a game today.
    static constexpr const char* NOT_PLAYED = "\u2013";  // an en dash

    tess::Ref<StatsBook> book;
    tess::Ref<tess::Text> todayValue, streakValue;

    void Start() override { Refresh(); }
    // Reads the record again and writes today's best and the streak.
    void Refresh();
    // The day the texts are for.
    model::DailyDate Day() const { return day_; }

private:
    model::DailyDate day_;
};
