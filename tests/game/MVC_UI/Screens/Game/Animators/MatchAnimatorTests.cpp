/*
 * Drives the match HUD by setting values and raising events on the match service, then reads back
 * animator states, slider values, published clip lengths and log entries. Values set before Build
 * are what the HUD finds when it starts, while values set later reach it as changes. Time passes
 * only when a test calls Frame or Seconds, so each test picks the moment inside a clip or slider
 * step at which it looks. The last two tests set up their own fixture, one with the component
 * types registered without match services and one with the HUD nested in another template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Scene/ViewTemplate.h"
#include "engine/Settings/ContentDirectory.h"
#include "tests/game/MVC_UI/Screens/Game/Animators/MatchHudFixture.h"

namespace {

using namespace RamfoldTests::Hud;

// GoogleTest builds a new instance for every test, so the match, the clock and the log start
// afresh each time. Loops inside one test share them and have to undo what the next round must not
// see.
struct MatchAnimatorTest : ::testing::Test, MatchHudFixture {
    void State(MatchState state) { match->GameState().SetValue(state); }
    // A new move of `user` or the bot, through Switch as the match states do it.
    void Move(bool user, MatchState state) {
        // The side changes while the match is in Switch, so whatever reacts to the final state
        // already finds the new active player.
        State(MatchState::Switch);
        user ? UserMoves() : BotMoves();
        State(state);
        Frame();
    }
    Engine::Scene::Node& TurnText(const std::string& which) { return Find("FieldArea/TurnText" + which); }
};

// The HUD writes its clip lengths into the time service that the fixture shares with it, so after
// Build they can be compared with the clips themselves.
TEST_F(MatchAnimatorTest, PublishesTheLengthsOfItsOwnClips) {
    Build();
    ASSERT_TRUE(Animator().IsStarted());
    auto& field = AnimatorAt("FieldArea");
    EXPECT_FLOAT_EQ(times->TransitionDelay, field.GetClipLength("Player_to_Opponent"));
    EXPECT_FLOAT_EQ(times->HitAnimationsDelay, AnimatorAt("TopBar").GetClipLength("ReloadBlue"));
    // These lengths are whole milliseconds: the end-of-game test waits 1.5 s for the 1500 here,
    // and the start-of-game callout is hidden after 1.7 s, just past the 1600.
    EXPECT_EQ(times->PlayerCallOutAnimationLength, 1500);
    EXPECT_EQ(times->CalloutFieldChangeAnimationLength, 1000);
    EXPECT_EQ(times->GameStartTimeInMilliSeconds, 1600);
    // The comparisons above would also hold if both sides were 0, so the lengths must be positive
    // too.
    EXPECT_GT(times->TransitionDelay, 0.0F);
    EXPECT_GT(times->HitAnimationsDelay, 0.0F);
    // Only one side of each pair is measured: the other must last as long.
    EXPECT_FLOAT_EQ(field.GetClipLength("Opponent_to_Player"), times->TransitionDelay);
    EXPECT_FLOAT_EQ(AnimatorAt("TopBar").GetClipLength("ReloadRed"), times->HitAnimationsDelay);
    EXPECT_FLOAT_EQ(AnimatorAt("Callouts").GetClipLength("GameStartPlayerTurn"),
                    AnimatorAt("Callouts").GetClipLength("GameStartOpponentTurn"));
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The view sits on a plain node instead of the HUD template, so it has no animators to ask and
// each length has to come back as 0.
TEST_F(MatchAnimatorTest, AViewWithoutAnimatorsMeasuresNothing) {
    auto& bare = scene->CreateRoot("Bare", true).AddComponent<Game::MatchAnimatorView>();
    EXPECT_EQ(bare.GetTransitionAnimationLength(), 0.0F);
    EXPECT_EQ(bare.GetCounterPlateAnimationLength(), 0.0F);
    EXPECT_EQ(bare.GetPlayerCallOutAnimationLength(), 0);
    EXPECT_EQ(bare.GetCalloutFieldChangeAnimationLength(), 0);
    EXPECT_EQ(bare.GetPregameAnimationLength(), 0);
}

// Everything is set before Build, so no change arrives afterwards and the HUD has to read the
// current values itself. With 20 of 30 seconds left the user's bar ends at 0.667, and the waiting
// side's bar stays at 1.
TEST_F(MatchAnimatorTest, StartTakesTheCurrentValues) {
    UserMoves();
    match->OwnSheeps().SetValue(5);
    match->OpponentSheeps().SetValue(4);
    match->MoveTimeLeft().SetValue(20);
    State(MatchState::ExtraMove);
    Build();
    EXPECT_EQ(StateOf("TopBar/PlayerCounter"), "Damage");
    EXPECT_EQ(StateOf("TopBar/OpponentCounter"), "Damage");
    // The extra move filled both bars; the counters' renders then set the user's
    // bar off towards the current fraction again.
    Seconds(1.1);
    EXPECT_NEAR(PlayerSlider(), 20.0F / 30.0F, 1e-4F);
    EXPECT_FLOAT_EQ(OpponentSlider(), 1.0F);
    EXPECT_EQ(Animator().Model()->TimeMax, 30);
    EXPECT_EQ(Animator().Model()->TimeLeft, 20);
    EXPECT_TRUE(Animator().Model()->IsPlayerTurn);
}

// The field that comes into view is that of the side which does not start: the user's start shows
// the opponent's field and a blue plate, the bot's start the reverse.
TEST_F(MatchAnimatorTest, PreGameCalloutPlaysOnTheStartingPlayerAndOnTheCountdown) {
    struct Case {
        bool userStarts;
        const char* field;
        const char* plate;
        const char* callout;
    };
    for (const Case c : {Case{true, "ShowOpponentField", "OpenBlue", "PreparePlayer"},
                         Case{false, "ShowPlayerField", "OpenRed", "PrepareOpponent"}}) {
        SCOPED_TRACE(c.userStarts ? "user starts" : "bot starts");
        Build();
        c.userStarts ? UserMoves() : BotMoves();
        match->InitFirstPlayer(match->ActivePlayerId());
        Frame();
        EXPECT_EQ(StateOf("FieldArea"), c.field);
        EXPECT_EQ(StateOf("TopBar"), c.plate);
        EXPECT_EQ(StateOf("Callouts"), c.callout);
        Seconds(1.0);
        // The plate must have left its opening state by now, otherwise the same check after the
        // countdown would pass without a second play.
        EXPECT_NE(StateOf("TopBar"), c.plate);
        // The countdown start plays the same callout again.
        match->PrepareCallout(3);
        Frame();
        EXPECT_EQ(StateOf("FieldArea"), c.field);
        EXPECT_EQ(StateOf("TopBar"), c.plate);
        EXPECT_EQ(StateOf("Callouts"), c.callout);
        EXPECT_EQ(TopBarView().TimerOwnText()->GetText(), "3");
        // The fixture keeps hold of one HUD only, so this one is destroyed, and a frame run,
        // before the next round builds another.
        Hud()->Destroy();
        Frame();
    }
}

// The height comes from the topmost tile row, here 900, and is halfway between that row and the
// top bar: a bar at 1000 would put both texts at 950. Only Y may change, so X is noted before the
// callout.
TEST_F(MatchAnimatorTest, StartOfGameCalloutPlacesTheTurnTextsBelowTheTopBar) {
    Build();
    UserFieldWithTiles({900.0F, 780.0F, 660.0F});
    const float x = TurnText("Player").Position().X;
    const float barY = Find("TopBar").Position().Y;
    UserMoves();
    State(MatchState::ShowCallout);
    Frame();
    EXPECT_EQ(StateOf("Callouts"), "GameStartPlayerTurn");
    EXPECT_FLOAT_EQ(Animator().Model()->TopTilePositionY, 900.0F);
    for (const char* which : {"Player", "Opponent"}) {
        EXPECT_FLOAT_EQ(TurnText(which).Position().Y, (900.0F + barY) / 2.0F) << which;
        EXPECT_FLOAT_EQ(TurnText(which).Position().X, x) << which;
    }
    // The callout lasts the published 1600 ms, so 1.7 s is just enough for it to be hidden again.
    Seconds(1.7);
    EXPECT_EQ(StateOf("Callouts"), "Hidden");

    BotMoves();
    // The match is still in ShowCallout from the first half, so another state has to come between
    // for the second ShowCallout to be a change.
    State(MatchState::Pause);
    State(MatchState::ShowCallout);
    Frame();
    EXPECT_EQ(StateOf("Callouts"), "GameStartOpponentTurn");
}

TEST_F(MatchAnimatorTest, AFieldWithoutTileViewsLeavesTheTurnTextsInPlace) {
    Build();
    UserFieldWithTiles({900.0F});
    const float before = TurnText("Player").Position().Y;
    // The tiles stay in the field and lose only their views, so the field is not empty but offers
    // no height to measure.
    for (const auto& tile : match->FieldDatas().front()->Tiles) tile->TileTransform.reset();
    UserMoves();
    State(MatchState::ShowCallout);
    Frame();
    EXPECT_TRUE(log.Contains("no tile views"));
    // A top height taken over no tiles could come out infinite or NaN. This check names that
    // failure before the position is compared.
    EXPECT_TRUE(std::isfinite(TurnText("Player").Position().Y));
    EXPECT_FLOAT_EQ(TurnText("Player").Position().Y, before);
    // Still the start-of-game callout.
    EXPECT_EQ(StateOf("Callouts"), "GameStartPlayerTurn");
}

TEST_F(MatchAnimatorTest, TurnsAndExtraTurnsDriveTheFieldAreaAndTheCounterPlate) {
    Build();
    UserMoves();
    match->InitFirstPlayer(match->UserId());
    // One second lets the opening clips run out, so the states below are the resting ones from
    // which the turns start.
    Seconds(1.0);
    EXPECT_EQ(StateOf("FieldArea"), "OpponentFieldIdle");
    EXPECT_EQ(StateOf("TopBar"), "ReadyBlue");

    // The first move is an extra move of the starter: a pulse, no callout.
    Move(true, MatchState::ExtraMove);
    EXPECT_EQ(StateOf("TopBar"), "StartBlue");
    Seconds(1.0);
    // 15 of 30 seconds sends the user's bar towards 0.5. It has to be below full here, or the
    // refill expected after the change of side would prove nothing.
    match->MoveTimeLeft().SetValue(15);
    Seconds(1.0);
    ASSERT_LT(PlayerSlider(), 1.0F);

    Move(false, MatchState::Move);
    EXPECT_EQ(StateOf("FieldArea"), "Opponent_to_Player");
    EXPECT_EQ(StateOf("TopBar"), "BlueToRed");
    EXPECT_FLOAT_EQ(PlayerSlider(), 1.0F);
    EXPECT_FALSE(Animator().Model()->IsPlayerTurn);
    Seconds(1.0);
    EXPECT_EQ(StateOf("FieldArea"), "PlayerFieldIdle");
    EXPECT_EQ(StateOf("TopBar"), "Red");

    // The bot moves again, so the plate reloads in red while the field area stays where it is.
    Move(false, MatchState::ExtraMove);
    EXPECT_EQ(StateOf("TopBar"), "ReloadRed");
    EXPECT_EQ(StateOf("FieldArea"), "PlayerFieldIdle");
    // 0.4 s falls inside the ReloadRed clip, while the extra turn label is faded in.
    Seconds(0.4);
    EXPECT_GT(Find("TopBar/ExtraTurn").GetComponent<Engine::UI::CanvasGroup>()->Alpha, 0.9F);
    Seconds(1.0);
    EXPECT_EQ(StateOf("TopBar"), "Red");

    Move(true, MatchState::Move);
    EXPECT_EQ(StateOf("FieldArea"), "Player_to_Opponent");
    EXPECT_EQ(StateOf("TopBar"), "RedToBlue");
    // An extra turn during the switch plays once the plate has turned.
    Move(true, MatchState::ExtraMove);
    Seconds(0.5);
    EXPECT_EQ(StateOf("TopBar"), "ReloadBlue");
    // Every trigger the view fires is one its animators know.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(MatchAnimatorTest, EveryChangeOfASheepCountShakesThatCounter) {
    // Both counts are known before the HUD starts. Starting plays the shake as well, so the test
    // waits a second for Idle before it changes anything.
    match->OwnSheeps().SetValue(7);
    match->OpponentSheeps().SetValue(7);
    Build();
    Seconds(1.0);
    ASSERT_EQ(StateOf("TopBar/PlayerCounter"), "Idle");
    match->OpponentSheeps().SetValue(6);
    Frame();
    EXPECT_EQ(StateOf("TopBar/OpponentCounter"), "Damage");
    EXPECT_EQ(StateOf("TopBar/PlayerCounter"), "Idle");
    Seconds(1.0);
    // Both counters are given the value they already hold, 6 and 7. That is no change, so neither
    // may shake.
    match->OpponentSheeps().SetValue(6);
    match->OwnSheeps().SetValue(7);
    Frame();
    EXPECT_EQ(StateOf("TopBar/OpponentCounter"), "Idle");
    EXPECT_EQ(StateOf("TopBar/PlayerCounter"), "Idle");
    // A new match sets the counts back: both shake.
    match->OwnSheeps().SetValue(8);
    match->OpponentSheeps().SetValue(8);
    Frame();
    EXPECT_EQ(StateOf("TopBar/PlayerCounter"), "Damage");
    EXPECT_EQ(StateOf("TopBar/OpponentCounter"), "Damage");
}

// Each tick moves the bar of the side to move towards the time left divided by the limit of 30,
// and takes one second to get there.
TEST_F(MatchAnimatorTest, TheActiveSliderCountsDownOneStepPerSecond) {
    Build();
    Move(false, MatchState::Move);
    // 30 of 30 is a full bar, which is where it already stands, so no slide may start.
    match->MoveTimeLeft().SetValue(30);
    EXPECT_FLOAT_EQ(OpponentSlider(), 1.0F);
    EXPECT_FALSE(AnimatorView().IsSliderAnimating());
    match->MoveTimeLeft().SetValue(29);
    Seconds(0.5);
    // Halfway from 1 to 0.9667 is 0.9833. The tolerance of 0.01 is smaller than the 0.0167 to
    // either end, so a bar that jumped or never moved fails.
    EXPECT_NEAR(OpponentSlider(), (1.0F + 29.0F / 30.0F) / 2.0F, 0.01F);
    Seconds(0.6);
    EXPECT_NEAR(OpponentSlider(), 29.0F / 30.0F, 1e-4F);
    EXPECT_FLOAT_EQ(PlayerSlider(), 1.0F);

    // 0 leaves both bars as they are.
    match->MoveTimeLeft().SetValue(0);
    Seconds(1.0);
    EXPECT_NEAR(OpponentSlider(), 29.0F / 30.0F, 1e-4F);

    // A pause stops the bar where it is; the next tick moves it again.
    match->MoveTimeLeft().SetValue(27);
    Seconds(0.5);
    State(MatchState::Pause);
    const float paused = OpponentSlider();
    EXPECT_LT(paused, 29.0F / 30.0F);
    EXPECT_GT(paused, 27.0F / 30.0F);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(OpponentSlider(), paused);
    // The slide resumes from the paused position and ends at 26/30, about 0.867, within one
    // second.
    match->MoveTimeLeft().SetValue(26);
    Seconds(1.1);
    EXPECT_NEAR(OpponentSlider(), 26.0F / 30.0F, 1e-4F);
}

// The bar's value is the time left divided by the limit, so a limit of 0 or no configuration at
// all gives nothing to divide by. The HUD must still start, and only the missing configuration is
// logged.
TEST_F(MatchAnimatorTest, WithoutAUsableMoveLimitTheBarsStayFull) {
    struct Case {
        const char* name;
        bool configured;
        int limit;
    };
    // The order matters: Forget removes the configuration for the rest of the test, so the case
    // that needs it runs first.
    for (const Case c : {Case{"limit 0", true, 0}, Case{"no game configuration", false, 0}}) {
        SCOPED_TRACE(c.name);
        // The log is shared by both rounds, and the check for the missing configuration must see
        // only its own.
        log.Clear();
        if (c.configured) {
            gameConfig = std::make_shared<GameConfig>(c.limit);
        } else {
            configs->Forget<Configs::IGameConfig>();
        }
        Build();
        Move(true, MatchState::Move);
        match->MoveTimeLeft().SetValue(12);
        Seconds(1.5);
        EXPECT_FLOAT_EQ(PlayerSlider(), 1.0F);
        EXPECT_FLOAT_EQ(OpponentSlider(), 1.0F);
        EXPECT_EQ(log.Contains("IGameConfig is missing"), !c.configured);
        EXPECT_TRUE(Animator().IsStarted());
        Hud()->Destroy();
        Frame();
        // Setting the time back makes the 12 of the next round a change again.
        match->MoveTimeLeft().SetValue(0);
    }
}

TEST_F(MatchAnimatorTest, OnlyAWinnerSeesTheEndOfGameCallout) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Build();
        UserMoves();
        match->InitFirstPlayer(match->UserId());
        Seconds(1.0);
        // This starts the user's bar moving, so that the winner's callout has a slide to stop.
        match->MoveTimeLeft().SetValue(10);
        Data::GameOverData result;
        result.IsWinner = won;
        // The result has to be in place before the event is raised, because it decides whether the
        // callout plays.
        match->SetGameOverData(result);
        match->StartEndGameCallout().Raise();
        Frame();
        // Comparing with `won` covers both rounds: the winner must be in this state and the loser
        // must not.
        EXPECT_EQ(StateOf("FieldArea") == "PlayerCallOutAnimation", won);
        if (won) EXPECT_FALSE(AnimatorView().IsSliderAnimating());
        Seconds(1.5);
        match->EndGameCalloutChangeField().Raise();
        Frame();
        EXPECT_EQ(StateOf("FieldArea") == "CalloutFieldChange", won);
        // The field change clip lasts 1000 ms, so after 1.2 s the winner has reached the closing
        // state, while the loser's field never left its idle state.
        Seconds(1.2);
        EXPECT_EQ(StateOf("FieldArea"), won ? "CallOutEnd" : "OpponentFieldIdle");
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        Hud()->Destroy();
        Frame();
    }
}

TEST_F(MatchAnimatorTest, DisposeResetsTheViewAndStopsListening) {
    Build();
    UserMoves();
    match->InitFirstPlayer(match->UserId());
    Move(true, MatchState::Move);
    match->OwnSheeps().SetValue(3);
    match->MoveTimeLeft().SetValue(10);
    Seconds(0.5);
    // Animators and slider are fetched while the HUD is alive and read back before the next Frame,
    // after which its node is gone and these references with it.
    auto& playerCounter = AnimatorAt("TopBar/PlayerCounter");
    auto& opponentCounter = AnimatorAt("TopBar/OpponentCounter");
    auto& plate = AnimatorAt("TopBar");
    auto* slider = AnimatorView().PlayerBarSlider();
    ASSERT_LT(slider->Value(), 1.0F);
    Animator().Dispose();
    EXPECT_EQ(playerCounter.CurrentStateName(), "Empty");
    EXPECT_EQ(opponentCounter.CurrentStateName(), "Empty");
    EXPECT_EQ(plate.CurrentStateName(), "Empty");
    EXPECT_FLOAT_EQ(slider->Value(), 1.0F);
    Frame();
    EXPECT_EQ(Hud(), nullptr);
    // The match goes on without the HUD.
    match->MoveTimeLeft().SetValue(9);
    // Nothing is expected of these changes except that they pass without harm: a subscription left
    // behind would call into a destroyed HUD.
    State(MatchState::Switch);
    State(MatchState::ExtraMove);
    match->InitFirstPlayer(match->UserId());
    match->StartEndGameCallout().Raise();
    Frame();
}

}  // namespace

namespace {

using namespace RamfoldTests::Hud;

// The component types are registered again without the function that supplies the match services,
// and the templates are installed anew with that registry before Build. Both controllers then log
// the lack and do not start, so no clip length is published.
TEST(MatchHudWithoutServicesTest, AHudBuiltWithoutTheMatchServicesSaysSoAndStaysStill) {
    MatchHudFixture f;
    auto bare = Engine::UI::MakeBuiltinRegistry(f.animation);
    QuorvexGames::Ramfold::MVC::Components::RegisterComponentTypes(*bare, {f.animation, f.bus, f.audio});
    Engine::Scene::InstallViewTemplates(*f.assets, f.scenes, bare);
    f.Build();
    EXPECT_TRUE(f.log.Contains("MatchAnimatorController has no match service"));
    EXPECT_TRUE(f.log.Contains("MatchTopBarController has no match service"));
    EXPECT_FALSE(f.Animator().IsStarted());
    EXPECT_EQ(f.times->TransitionDelay, 0.0F);
    f.match->MoveTimeLeft().SetValue(5);
    f.Frame();
}

}  // namespace

namespace {

using namespace RamfoldTests::Hud;

// The HUD is built as a child through the template lookup and not by the fixture's Build. It is
// therefore found from the built root, and the fixture's own Hud() stays null.
TEST(MatchHudNestedTest, PlacedInsideAnotherTemplateTheHudBindsAndStarts) {
    MatchHudFixture f;
    const Engine::Scene::ViewTemplate::Lookup lookup = [](const std::string& key) -> std::optional<nlohmann::json> {
        // A key is read as ui/<key>.json in the content folder, so "MatchHud" becomes
        // ui/MatchHud.json. A file that does not open yields no template.
        std::ifstream in(Engine::Settings::ContentDirectory() / "ui" / (key + ".json"));
        if (!in) return std::nullopt;
        return nlohmann::json::parse(in);
    };
    auto built = Engine::Scene::ViewTemplate::Build(nlohmann::json::parse(R"({"name":"GameView","children":[
        {"name":"Hud","template":"MatchHud","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}}]})"),
                                                    "GameView", *f.registry, lookup);
    EXPECT_EQ(built.Errors, 0);
    f.Frame();
    Engine::Scene::Node* hud = built.Root->Find("Hud");
    ASSERT_NE(hud, nullptr);
    auto* controller = hud->GetComponent<Game::MatchAnimatorController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsStarted());
    EXPECT_TRUE(hud->Find("TopBar")->GetComponent<Game::MatchTopBarController>()->IsStarted());
    EXPECT_GT(f.times->TransitionDelay, 0.0F);
    EXPECT_TRUE(f.log.Errors().empty()) << f.log.Errors().front();
}

}  // namespace
