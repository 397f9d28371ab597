/*
 * Checks how enum names are read from text and how a random element is drawn from a list. The
 * throwing parser ignores letter case; the try variant is case-sensitive and reports failure by
 * its return value. List draws use the shared random generator, so a seed fixes their sequence.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Random/Random.h"
#include "game/CoreUtilities/EnumUtils.h"
#include "game/CoreUtilities/ListUtils.h"
#include "game/Signals/TutorialStepStartSignal.h"
#include "game/Signals/UIBlockerState.h"

using QuorvexGames::Ramfold::CoreUtilities::EnumUtils;
using QuorvexGames::Ramfold::CoreUtilities::ListUtils;
using QuorvexGames::Ramfold::Signals::UIBlockerState;
using Screen = QuorvexGames::Ramfold::Signals::TutorialStepStartSignal::TutorialScreenSignal;

namespace {

TEST(EnumUtils, ParseIgnoresLetterCase) {
    EXPECT_EQ(EnumUtils::ParseEnum<UIBlockerState>("Transparent"), UIBlockerState::Transparent);
    EXPECT_EQ(EnumUtils::ParseEnum<UIBlockerState>("transparent"), UIBlockerState::Transparent);
    EXPECT_EQ(EnumUtils::ParseEnum<UIBlockerState>("SPINNER"), UIBlockerState::Spinner);
    EXPECT_EQ(EnumUtils::ParseEnum<Screen>("preGame"), Screen::PreGame);
}

TEST(EnumUtils, ParseOfUnknownNameThrowsArgumentError) {
    // A name has to match in full: a prefix, a longer word, a leading blank and a number are
    // refused alike.
    for (const char* text : {"", "Spinners", "Spin", " Spinner", "1"}) {
        EXPECT_THROW(EnumUtils::ParseEnum<UIBlockerState>(text), std::invalid_argument) << '"' << text << '"';
    }
}

TEST(EnumUtils, TryParseIsCaseSensitiveAndGivesZeroOnFailure) {
    Screen screen = Screen::MainMenu;
    EXPECT_TRUE(EnumUtils::TryParseEnum("PreGame", screen));
    EXPECT_EQ(screen, Screen::PreGame);
    EXPECT_FALSE(EnumUtils::TryParseEnum("pregame", screen));
    // The PreGame from the earlier success is overwritten by the failed call, so a default placed
    // in the output variable does not survive.
    EXPECT_EQ(screen, Screen::Gameplay);
    EXPECT_FALSE(EnumUtils::TryParseEnum("", screen));
}

TEST(ListUtils, DrawsWithTheSharedGeneratorOverTheWholeList) {
    const std::vector<std::string> list{"a", "b", "c"};
    Engine::Random::InitState(42);
    // A second generator with the same seed predicts each pick. This holds only while GetRandom
    // makes one Range(0, 3) draw per call.
    Engine::RandomGenerator reference(42);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        const auto drawn = ListUtils::GetRandom(list);
        ASSERT_EQ(drawn, list[static_cast<std::size_t>(reference.Range(0, 3))]);
        ++seen[drawn];
    }
    EXPECT_EQ(seen.size(), 3U);
    EXPECT_EQ(ListUtils::GetRandom(std::vector<int>{9}), 9);
}

TEST(ListUtils, EmptyListIsAnIndexError) {
    EXPECT_THROW(ListUtils::GetRandom(std::vector<int>{}), std::out_of_range);
}

}  // namespace
