#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

// Why a rewarded ad failed to show.
enum class FailReasons : int {
    Undefined = 0,
    INTERNAL_ERROR = 1,
    FAILED_TO_LOAD = 2,
    NOT_IN_TEST_MODE = 3,
    ALREADY_OPEN = 4,
};

inline constexpr std::array<Services::Configs::EnumNameEntry<FailReasons>, 5> FailReasonsNames{{
    {"Undefined", FailReasons::Undefined},
    {"INTERNAL_ERROR", FailReasons::INTERNAL_ERROR},
    {"FAILED_TO_LOAD", FailReasons::FAILED_TO_LOAD},
    {"NOT_IN_TEST_MODE", FailReasons::NOT_IN_TEST_MODE},
    {"ALREADY_OPEN", FailReasons::ALREADY_OPEN},
}};

// The reason of a show failure from the ad network's error code: codes 0 to 3 are the
// reasons 1 to 4, every other code is Undefined.
constexpr FailReasons FailReasonOfErrorCode(int code) {
    return code >= 0 && code <= 3 ? static_cast<FailReasons>(code + 1) : FailReasons::Undefined;
}

}  // namespace QuorvexGames::Ramfold::Services::Advertisement

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Advertisement::FailReasons> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Advertisement::FailReasonsNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
