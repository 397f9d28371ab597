/*
 * Changes the values of a match object and reads back what the HUD's top bar then displays: texts,
 * sprite keys and node activity. Each test calls Build first, because the reading helpers go
 * through the bar's view. A test then sets sheep counts, seconds or a game state and compares
 * right after, with no frame in between, so the bar has to react within the SetValue call. Only
 * the destruction test steps frames itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/MVC_UI/Screens/Game/Animators/MatchHudFixture.h"

namespace {

using namespace RamfoldTests::Hud;

struct MatchTopBarTest : ::testing::Test, MatchHudFixture {
    std::string Own() const { return TopBarView().OwnSheepsText()->GetText(); }
    std::string Opponent() const { return TopBarView().OpponentSheepsText()->GetText(); }
    std::string TimerOwn() const { return TopBarView().TimerOwnText()->GetText(); }
    std::string TimerOpponent() const { return TopBarView().TimerOpponentText()->GetText(); }
    // True only if not one listed object is active. On an empty list both this and Shown return
    // true, so the visibility test first asserts that the list has entries.
    bool Hidden() const {
        bool all = true;
        for (const auto& ref : TopBarView().ObjectsToBeHidden()) all = all && !ref.Get()->ActiveSelf();
        return all;
    }
    bool Shown() const {
        bool all = true;
        for (const auto& ref : TopBarView().ObjectsToBeHidden()) all = all && ref.Get()->ActiveSelf();
        return all;
    }
    // Unlike the reading overload above, this one puts a player into the provider. An empty key
    // leaves that player without an avatar texture. The tests then move GameState to Match to have
    // the bar pick the player up.
    void Opponent(const std::string& avatarKey) {
        auto bot = std::make_shared<QuorvexGames::Ramfold::Player::Player>();
        bot->SetUserId("bot");
        if (!avatarKey.empty()) {
            auto texture = std::make_shared<Engine::Render::Texture>();
            texture->Id = avatarKey;
            bot->SetAvatar(texture);
        }
        factory->provider->opponent = bot;
    }
};

TEST_F(MatchTopBarTest, CountersShowTheSheepLeftOfTheTotal) {
    Build();
    ASSERT_TRUE(TopBar().IsStarted());
    EXPECT_EQ(Own(), "0/0");
    match->MaxSheeps().SetValue(7);
    match->OpponentMaxSheeps().SetValue(7);
    match->OwnSheeps().SetValue(7);
    match->OpponentSheeps().SetValue(7);
    EXPECT_EQ(Own(), "7/7");
    EXPECT_EQ(Opponent(), "7/7");
    // The user finds two of the opponent's sheep.
    match->OpponentSheeps().SetValue(6);
    match->OpponentSheeps().SetValue(5);
    EXPECT_EQ(Opponent(), "5/7");
    EXPECT_EQ(Own(), "7/7");
    // A smaller fixed board beside the user's field: each counter shows its own total.
    match->OpponentMaxSheeps().SetValue(4);
    match->OpponentSheeps().SetValue(4);
    EXPECT_EQ(Opponent(), "4/4");
    EXPECT_EQ(Own(), "7/7");
}

TEST_F(MatchTopBarTest, BothTimersShowTheSecondsLeftAndANegativeValueChangesNothing) {
    Build();
    // Emptied by the view, then the first render writes the current 0.
    EXPECT_EQ(TimerOwn(), "0");
    // The active player goes user, bot, user over the three values, yet both timers must show the
    // same seconds each time.
    for (const int seconds : {30, 29, 7}) {
        match->SetActivePlayerId(seconds == 29 ? "bot" : match->UserId());
        match->MoveTimeLeft().SetValue(seconds);
        EXPECT_EQ(TimerOwn(), std::to_string(seconds));
        EXPECT_EQ(TimerOpponent(), std::to_string(seconds));
    }
    // The last value of the loop was 7, so 7 has to survive the -1 in both texts.
    match->MoveTimeLeft().SetValue(-1);
    EXPECT_EQ(TimerOwn(), "7");
    EXPECT_EQ(TimerOpponent(), "7");
}

TEST_F(MatchTopBarTest, HiddenObjectsShowFromTheFirstMatchOnAndStay) {
    Build();
    ASSERT_FALSE(TopBarView().ObjectsToBeHidden().empty());
    EXPECT_TRUE(Hidden());
    for (const MatchState state : {MatchState::PreGame, MatchState::ShowCallout, MatchState::Pause}) {
        match->GameState().SetValue(state);
        EXPECT_TRUE(Hidden());
    }
    match->GameState().SetValue(MatchState::ExtraMove);
    EXPECT_TRUE(Shown());
    // Neither the end of a match nor the return to None may hide the objects again.
    match->GameState().SetValue(MatchState::Ended);
    match->GameState().SetValue(MatchState::None);
    EXPECT_TRUE(Shown());
}

TEST_F(MatchTopBarTest, TheMatchStartShowsTheOpponentsAvatarWhenThereIsOne) {
    Build();
    auto* avatar = TopBarView().OpponentAvatarImage();
    const std::string templatePicture = avatar->SpriteKey;
    const std::string ownPicture = TopBarView().OwnAvatarImage()->SpriteKey;

    // No opponent yet: an error line, the picture kept, the bar shown all the same.
    match->GameState().SetValue(MatchState::Match);
    EXPECT_TRUE(log.Contains("There is no opponent"));
    EXPECT_EQ(avatar->SpriteKey, templatePicture);
    EXPECT_TRUE(Shown());

    // An opponent without a picture keeps the last one.
    Opponent("");
    // GameState already holds Match from the step above; going through Ended makes the next Match
    // a real change of value.
    match->GameState().SetValue(MatchState::Ended);
    match->GameState().SetValue(MatchState::Match);
    EXPECT_EQ(avatar->SpriteKey, templatePicture);

    Opponent("avatars/goat");
    match->GameState().SetValue(MatchState::Ended);
    match->GameState().SetValue(MatchState::Match);
    EXPECT_EQ(avatar->SpriteKey, "avatars/goat");
    EXPECT_EQ(TopBarView().OwnAvatarImage()->SpriteKey, ownPicture);
}

TEST_F(MatchTopBarTest, DestroyedHudStopsListening) {
    Build();
    Hud()->Destroy();
    Frame();
    ASSERT_EQ(Hud(), nullptr);
    // No expectation follows these changes: the test passes if setting them after the HUD is gone
    // runs through without touching a destroyed view.
    match->MoveTimeLeft().SetValue(12);
    match->OwnSheeps().SetValue(3);
    match->GameState().SetValue(MatchState::Match);
    Frame();
}

}  // namespace
