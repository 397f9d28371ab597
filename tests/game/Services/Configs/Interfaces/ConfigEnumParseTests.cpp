/*
 * Checks that ParseEnum turns configured names into enum members whatever their letter case and
 * throws for a name no member has.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/CoreUtilities/EnumUtils.h"
#include "game/Services/Configs/Interfaces/BoosterName.h"
#include "game/Services/Configs/Interfaces/Complexity.h"
#include "game/Services/Configs/Interfaces/HeaderViewType.h"

using QuorvexGames::Ramfold::CoreUtilities::EnumUtils;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;

// Configured names reach the game through the parsing helpers: every
// configuration enum must be parseable by its member names.
TEST(ConfigEnumParse, ConfiguredNamesParseIgnoringCase) {
    EXPECT_EQ(EnumUtils::ParseEnum<Configs::BoosterName>("mowmentum"), Configs::BoosterName::MowMentum);
    EXPECT_EQ(EnumUtils::ParseEnum<Configs::Complexity>("Hard"), Configs::Complexity::Hard);
    // Name and value both come from the table's second entry, so this stays right if that entry is
    // renamed.
    EXPECT_EQ(EnumUtils::ParseEnum<Configs::ScriptableData::HeaderViewType>(
                  Configs::ScriptableData::HeaderViewTypeNames[1].Name),
              Configs::ScriptableData::HeaderViewTypeNames[1].Value);
    // Throws instead of returning a default member.
    EXPECT_THROW(EnumUtils::ParseEnum<Configs::BoosterName>("Hammer"), std::invalid_argument);
}
