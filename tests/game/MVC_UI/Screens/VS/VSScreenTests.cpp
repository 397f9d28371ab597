#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GamePlay/Data/MatchState.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/Services/User/BalanceChangeReason.h"
#include "tests/game/MVC_UI/Screens/PreGame/PreGameFixture.h"

namespace PreGameTests {
namespace {

using QuorvexGames::Ramfold::GamePlay::Data::MatchState;
using Services::User::BalanceChangeReason;

// From the pre-game screen's Ready to the versus screen, no tutorial running.
void PressReady(PreGameScreens& s) {
    s.ui->ShowScreen<PreGameUI::PreGameScreenController>("Main_Menu");
    s.Click(s.PreView()->ReadyButton());
}

// Frames until the find animation has ended (it lasts 1.6 s).
void UntilAnimationEnds(PreGameScreens& s) { s.Frames(60 * 2 + 10); }

int EnteredGameReports(const PreGameScreens& s) {
    int n = 0;
    for (const auto& d : s.sheepChanges) {
        if (d.Reason == BalanceChangeReason::EnteredGame && d.Source == "VS_Screen") ++n;
    }
    return n;
}

}  // namespace

// Ready opens the versus screen; the match found, the animation plays, then the match is counted
// once, its sheep are charged once and the game screen opens.
TEST(VSScreen, AFoundMatchIsCountedAndChargedOnceAndOpensTheGame) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    const int flock = s.Flock();
    const auto played = s.Played();
    ASSERT_GE(flock, s.MatchSheep());
    PressReady(s);
    ASSERT_TRUE(s.VsShown());
    EXPECT_FALSE(s.PreGameShown());
    const auto handed = s.preGame->CurrentPreGameData();
    ASSERT_NE(handed, nullptr);

    ASSERT_TRUE(s.UntilMatchStart());
    // The match exists: the pre-game field is used up, but nothing is charged before the animation.
    EXPECT_EQ(s.preGame->CurrentPreGameData(), nullptr);
    EXPECT_EQ(s.Played(), played);
    EXPECT_EQ(s.Flock(), flock);
    EXPECT_TRUE(s.VsShown());
    EXPECT_EQ(s.VsView()->ViewAnimator()->Animator()->CurrentStateName(0), "Found");

    UntilAnimationEnds(s);
    EXPECT_EQ(s.Played(), played + 1);
    EXPECT_EQ(s.Flock(), flock - s.MatchSheep());
    EXPECT_EQ(EnteredGameReports(s), 1);
    EXPECT_EQ(s.goneToGame, 1);
    EXPECT_TRUE(s.GameShown());
    EXPECT_FALSE(s.VsShown());
    int impressions = 0;
    impressions += PreGameScreens::Impressions("VS_Screen", "Pregame");
    EXPECT_EQ(impressions, 1);

    // Later events of this match do not reach the hidden versus screen: nothing is charged again.
    s.Frames(60 * 3);
    EXPECT_EQ(s.Played(), played + 1);
    EXPECT_EQ(s.Flock(), flock - s.MatchSheep());
    EXPECT_EQ(EnteredGameReports(s), 1);
}

// Cancel during the search, and Cancel during the find animation: one click each, back on the
// pre-game screen with the game view inactive and the match stopped, nothing charged, no match opened.
TEST(VSScreen, CancelDuringTheSearchOrTheAnimationChargesNothing) {
    for (const bool duringAnimation : {false, true}) {
        SCOPED_TRACE(duringAnimation ? "during the animation" : "during the search");
        PreGameScreens s;
        ASSERT_TRUE(s.initialized && s.ready);
        const int flock = s.Flock();
        const auto played = s.Played();
        PressReady(s);
        const auto field = s.preGame->CurrentPreGameData();
        if (duringAnimation) {
            ASSERT_TRUE(s.UntilMatchStart());
            s.Frames(30);  // half-way through the animation
        } else {
            s.Frames(30);  // the local search lasts at least 1.5 s
        }
        s.Click(s.VsView()->CancelButton());
        EXPECT_EQ(s.Clicks(), (std::vector<std::string>{"ready@pregame", "cancel_match@vs_screen"}));
        EXPECT_TRUE(s.PreGameShown());
        EXPECT_FALSE(s.VsShown());
        EXPECT_FALSE(s.GameShown());

        s.Frames(60 * 6);  // long past the search and the animation
        EXPECT_EQ(s.match->GameState().Value(), MatchState::None);
        EXPECT_EQ(s.Played(), played);
        EXPECT_EQ(s.Flock(), flock);
        EXPECT_EQ(EnteredGameReports(s), 0);
        EXPECT_EQ(s.goneToGame, 0);
        EXPECT_FALSE(s.GameShown());
        EXPECT_TRUE(s.PreGameShown());
        // A cancelled search keeps the field; a match that existed used it up, so the next showing reshuffles.
        if (!duringAnimation) EXPECT_EQ(s.preGame->CurrentPreGameData(), field);
        EXPECT_NE(s.preGame->CurrentPreGameData(), nullptr);
    }
}

// A flock smaller than the match needs: nothing is counted or charged, the player is told and
// is back on the pre-game screen.
TEST(VSScreen, TooFewSheepStartNothingAndReturnToThePreGameScreen) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    const auto played = s.Played();
    PressReady(s);
    s.Profile()->Energy()->SetAmount(s.MatchSheep() - 1);
    ASSERT_TRUE(s.UntilMatchStart());
    UntilAnimationEnds(s);

    EXPECT_EQ(s.Played(), played);
    EXPECT_EQ(s.Flock(), s.MatchSheep() - 1);
    EXPECT_EQ(EnteredGameReports(s), 0);
    EXPECT_EQ(s.goneToGame, 0);
    EXPECT_FALSE(s.GameShown());
    EXPECT_FALSE(s.VsShown());
    EXPECT_TRUE(s.PreGameShown());
    s.Frames(60);
    EXPECT_EQ(s.match->GameState().Value(), MatchState::None);
    auto* dialog = s.ui->GetPopup<QuorvexGames::Ramfold::MVC::Popups::DefaultDialogController>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->View(), nullptr);
    EXPECT_TRUE(dialog->View()->GetNode().ActiveSelf());
}

// Each showing searches anew: after a cancel, a second Ready finds and starts a match.
TEST(VSScreen, ASecondSearchAfterACancelStartsItsMatch) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    const int flock = s.Flock();
    PressReady(s);
    ASSERT_TRUE(s.UntilMatchStart());
    s.Click(s.VsView()->CancelButton());
    s.Frames(30);
    ASSERT_TRUE(s.PreGameShown());
    s.Click(s.PreView()->ReadyButton());
    ASSERT_TRUE(s.VsShown());
    // The animator starts from searching again.
    EXPECT_EQ(s.VsView()->ViewAnimator()->Animator()->CurrentStateName(0), "Searching");
    ASSERT_TRUE(s.UntilMatchStart());
    UntilAnimationEnds(s);
    EXPECT_TRUE(s.GameShown());
    EXPECT_EQ(s.Flock(), flock - s.MatchSheep());
    EXPECT_EQ(EnteredGameReports(s), 1);
}

// The versus screen hears the match only while shown: hidden before the match is found, it
// neither plays the find nor counts or charges the match.
TEST(VSScreen, EventsWhileHiddenAreNotHandled) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    const int flock = s.Flock();
    const auto played = s.Played();
    PressReady(s);
    s.vs->Hide();
    ASSERT_TRUE(s.UntilMatchStart());
    UntilAnimationEnds(s);
    // The opponent was never drawn.
    EXPECT_EQ(s.VsView()->OpponentName()->Value, "Opponent");
    EXPECT_EQ(s.Played(), played);
    EXPECT_EQ(s.Flock(), flock);
    EXPECT_EQ(s.goneToGame, 0);
    EXPECT_EQ(EnteredGameReports(s), 0);
}

}  // namespace PreGameTests

namespace PreGameTests {
namespace {

std::string ImageKeyAt(Engine::Scene::Node* root, const char* path) {
    Engine::Scene::Node* node = root != nullptr ? root->Find(path) : nullptr;
    const auto* image = node != nullptr ? node->GetComponent<Engine::UI::Image>() : nullptr;
    return image != nullptr ? image->SpriteKey : "<none>";
}

}  // namespace

// One player, one picture: the menu header, the versus screen and the match top bar all draw the
// saved profile's avatar through the avatar list, the new player's default and a changed one alike.
TEST(VSScreen, ThePlayersAvatarIsTheSavedOneOnEveryScreen) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    const auto menu = s.scene->Resolve<QuorvexGames::Ramfold::MVC::Screens::MainMenu::MainMenuController>();
    ASSERT_NE(menu->View(), nullptr);
    auto icon = std::const_pointer_cast<Engine::Reactive::ReactiveProperty<std::string>>(
        std::dynamic_pointer_cast<const Engine::Reactive::ReactiveProperty<std::string>>(s.Profile()->IconGUID()));
    ASSERT_NE(icon, nullptr);

    const struct {
        const char* id;
        const char* key;
    } cases[] = {
        {"", "avatars/lamb_smile"},  // the new player's own, as saved at the first start
        {"43e15462-ea35-4631-877d-c7f05ad60780", "avatars/ram"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        if (*c.id != '\0') icon->SetValue(c.id);
        s.Frames(5);  // the header loads its picture
        EXPECT_EQ(ImageKeyAt(&menu->View()->GetNode(), "UserHeader/Profile/Avatar"), c.key);
        EXPECT_EQ(ImageKeyAt(&s.View()->GetNode(), "Hud/TopBar/PlayerAvatar/Picture"), c.key);
        PressReady(s);
        ASSERT_TRUE(s.VsShown());
        EXPECT_EQ(s.VsView()->PlayerIcon()->SpriteKey, c.key);
        s.Click(s.VsView()->CancelButton());
        s.Frames(30);
    }
}

}  // namespace PreGameTests
