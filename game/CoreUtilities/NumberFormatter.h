#pragma once

#include <cstdint>
#include <string>

namespace QuorvexGames::Ramfold::CoreUtilities {

// Short counter texts: 950, 1,234, 12.3K, 1000K, 1M. The decimal separator is
// always "." so texts do not depend on the process locale.
class NumberFormatter {
public:
    static std::string FormatNumber(std::int64_t number);
    static std::string FormatNumber(int number);
    // Suffix for a digit count: "" below 5, "K" 5-6, "M" 7-9, "B" 10-12, "T" from 13.
    static std::string GetPrefix(double digitCount);
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
