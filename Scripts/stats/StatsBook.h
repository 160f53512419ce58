#pragma once
// The statistics record as a scene's screens read it: the menu's daily entry and the statistics
// screen share one, so a damaged record is reported once (one log line) however often it is shown.
// The record is read again whenever its stored text has changed.
#include <functional>
#include <optional>
#include <string>

#include "Scripts/model/Daily.h"
#include "Scripts/progress/Stats.h"
#include "engine/scene/Component.h"

class StatsBook : public tess::Component {
public:
    // Today's date for the daily challenge; the UTC date by the system clock unless a test sets it.
    std::function<model::DailyDate()> today;

    // The stored record; empty when absent or unreadable.
    const progress::StatsRecord& Current();
    // Whether the stored text, when there is one, could be read.
    bool Readable();
    model::DailyDate Today() const;

private:
    std::optional<std::string> text_;  // the text read last; nullopt before the first read or when absent
    bool read_ = false;
    bool readable_ = true;
    progress::StatsRecord record_;
};
