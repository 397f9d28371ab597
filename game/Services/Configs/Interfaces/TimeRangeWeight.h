#pragma once

namespace QuorvexGames::Ramfold::Services::Configs {

// One weighted range of bot think time, in whole seconds.
struct TimeRangeWeight {
    int Min = 0;
    int Max = 0;
    int Weight = 0;

    bool operator==(const TimeRangeWeight&) const = default;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
