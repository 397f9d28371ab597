/*
 * Checks the settings popup with its real controller and view against fakes for the mixer, the
 * user record, the configuration and the analytics. Tests open it through the UI loader and press
 * the view's own buttons, then compare what reached the mixer, the saved record, stored settings,
 * the match's pause and the recorded events. Haptics, stored settings and the link opener are
 * process-wide, so the fixture resets them before and after a test. The match and the leave-match
 * popup come from the base fixture, because closing or leaving settings changes who holds the
 * pause.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device/Clipboard.h"
#include "engine/Device/Url.h"
#include "engine/Storage/StoredSettings.h"
#include "game/Haptic/HapticVibration.h"
#include "engine/UI/AnimationComponents.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "game/MVC_UI/Popups/Settings/SettingsController.h"
#include "game/MVC_UI/Screens/Game/ISettingsController.h"
#include "game/Services/Configs/Interfaces/ISettingsViewConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/SettingsViewConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "tests/engine/StorageTempDir.h"
#include "tests/game/MVC_UI/ComponentTestSupport.h"
#include "tests/game/MVC_UI/Popups/NetworkPopupFixture.h"

namespace {

using namespace RamfoldTests::NetworkPopups;
using QuorvexGames::Ramfold::GamePlay::Data::MatchPauseReason;
using QuorvexGames::Ramfold::Haptic::HapticVibration;
using QuorvexGames::Ramfold::Services::Audio::AudioType;
using Popups::SettingsController;
using ButtonType = Popups::SettingsView::ButtonType;
namespace LocalConfig = QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig;

// Mixer levels by group, muted at -80 dB, as the audio service keeps them.
class MixerAudio final : public ComponentTesting::FakeAudio {
public:
    float GetVolumeByType(AudioType type) override { return levels[type]; }
    // Muting is read from the level itself; there is no separate flag that could disagree with it.
    bool IsMutedByType(AudioType type) override { return levels[type] <= -80.0F; }
    // Unmuting gives 0 dB whatever the level was before, so a group at -10 dB comes back at 0
    // after a mute and an unmute.
    void SetMuteByType(AudioType type, bool muted) override { levels[type] = muted ? -80.0F : 0.0F; }
    std::map<AudioType, float> levels{{AudioType::Master, 0.0F}, {AudioType::Sfx, 0.0F}, {AudioType::Music, 0.0F}};
};

// The saved record of a new player; counts the writes asked for.
class CountingUserService final : public Services::User::IUserService {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "UserService"; }
    std::shared_ptr<Services::User::Data::IUserData> GetData() const override { return inner->GetData(); }
    // Nothing is written here: the call is counted and reported as successful, which lets a test
    // tell one save from two.
    bool FlushUserData() override {
        ++flushes;
        return true;
    }
    void ResetUserData() override {}
    Engine::Reactive::Event<>& UserDataSaving() override { return inner->saving; }
    Engine::Reactive::Event<>& UserDataSaved() override { return inner->saved; }
    // Holds the data and both events. The record belongs to this service and not to the
    // controller, so it survives when a test builds a second controller.
    std::shared_ptr<ProgressionFakes::UserService> inner = ProgressionFakes::UserService::NewPlayer();
    int flushes = 0;
};

// Keeps toggles and popup openings in the order they were sent, and fails the running test if
// either arrives with enrich set.
class SettingsAnalytics final : public RecordingAnalytics {
public:
    struct Toggle {
        std::string name;
        bool value;
        // Lets a whole list of toggles be compared in one expectation, including its order.
        bool operator==(const Toggle&) const = default;
    };
    void SettingsToggled(std::string_view name, bool value, bool enrich) override {
        EXPECT_FALSE(enrich);
        toggles.push_back({std::string(name), value});
    }
    void SettingsPopUpShown(std::string_view source, bool enrich) override {
        EXPECT_FALSE(enrich);
        shownFrom.emplace_back(source);
    }
    std::vector<Toggle> toggles;
    std::vector<std::string> shownFrom;
};

// The settings popup over the match service, the leave-match popup and the shipped element states.
struct SettingsTest : ::testing::Test, NetworkPopupFixture {
    SettingsTest() {
        // The popup's switches play on an animator; its element states are game components.
        animation.Tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
        animation.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        animation.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        // A registry of its own: the built-in components, then the animation ones, then the
        // game's. The animation services are filled in above before they are handed to it.
        auto withAnimation = Engine::UI::MakeBuiltinRegistry();
        Engine::UI::RegisterAnimationComponents(*withAnimation, animation);
        QuorvexGames::Ramfold::MVC::Components::RegisterComponentTypes(*withAnimation, {animation, bus, audio});
        // Comes before the popups are made below, so that their views are built from templates
        // that know these component types.
        Engine::Scene::InstallViewTemplates(*assets, scenes, withAnimation);
        // Drops values cached by an earlier test. Members are constructed before this body runs,
        // so the temporary directory already exists when the settings are read again.
        HapticVibration::Reset();
        Engine::Storage::StoredSettings::Reload();
        // Links end up in a list instead of being opened. The callback holds this fixture's
        // address, so the destructor has to replace it.
        Engine::Device::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        auto viewConfig = std::make_shared<LocalConfig::ConfigData::SettingsViewConfigData>();
        viewConfig->SetData(LocalConfig::LocalAssetJson::Load<LocalConfig::ScriptableData::SettingsViewSettings>());
        // The provider ignores its argument and hands out the same configuration object on each
        // request.
        configs->Provide<Configs::ISettingsViewConfig>(
            [viewConfig](int) -> std::shared_ptr<Configs::ISettingsViewConfig> { return viewConfig; });
        MakeExitGame();
        settings = std::make_unique<SettingsController>(canvas->Ref(), uiLoader, assetLoader, audio, users, configs, match,
                                                        settingsAnalytics, nullptr);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(Finish(settings->InitializeAsync()).IsCompletedSuccessfully());
    }
    ~SettingsTest() override {
        // The controller is disposed while the services it was given and the UI loader still
        // exist; members are destroyed after this body.
        settings->Dispose();
        Engine::Device::SetUrlOpener({});
        HapticVibration::Reset();
        Engine::Storage::StoredSettings::Reload();
    }

    Popups::SettingsView& View() const { return *settings->View(); }
    bool SettingsShown() const { return View().GetNode().ActiveSelf(); }
    bool ExitShown() const { return exitGame->View()->GetNode().ActiveSelf(); }
    // Goes through the button in the view, so the link from button to controller is tested too,
    // unlike a direct call of OnButtonClicked.
    void Press(ButtonType type) {
        auto* button = View().ButtonOf(type);
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    // Through the UI loader by the interface the header and the match screen know it by.
    void Open(const std::string& source) {
        // Asking by the interface must give this very controller. On a mismatch the ASSERT ends
        // Open, not the test that called it.
        ASSERT_EQ(uiLoader->ShowPopup<QuorvexGames::Ramfold::MVC::Screens::Game::ISettingsController>(source),
                  settings.get());
        Frame();
    }
    // The path starts below the popup's root node and must exist, since the result of Find is used
    // unchecked.
    bool ElementActive(const char* path) const { return View().GetNode().Find(path)->ActiveSelf(); }
    std::string UserId() const { return *users->GetData()->Profile()->UserId(); }

    StorageTesting::TempDir dir;
    Engine::UI::AnimationServices animation;
    std::shared_ptr<MixerAudio> audio = std::make_shared<MixerAudio>();
    std::shared_ptr<CountingUserService> users = std::make_shared<CountingUserService>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<SettingsAnalytics> settingsAnalytics = std::make_shared<SettingsAnalytics>();
    std::unique_ptr<SettingsController> settings;
    std::vector<std::string> opened;
};

TEST_F(SettingsTest, EveryButtonSendsItsClickFirstWithTheSettingsContext) {
    const std::vector<std::pair<ButtonType, std::string>> names{
        {ButtonType::Sfx, "sfx_button"},       {ButtonType::Music, "music_button"},
        {ButtonType::Vibro, "vibro_button"},   {ButtonType::Close, "close_button"},
        {ButtonType::PrivacyPolicy, "privacypolicy_button"}, {ButtonType::TermsOfUse, "termsofuse_button"},
        {ButtonType::Leave, "leave_button"},   {ButtonType::ContactUs, "contactus_button"},
        {ButtonType::CopyId, "copyid_button"}};
    for (const auto& [type, name] : names) {
        EXPECT_EQ(SettingsController::ClickedObjectName(type), name);
        // Opened anew on each turn, because the close and leave buttons of an earlier turn hide
        // the popup.
        Open("Topbar_MainMenu");
        // Clears the clicks of earlier turns, so that the front entry below belongs to this
        // button.
        settingsAnalytics->clicks.clear();
        settings->OnButtonClicked(type);
        // Must stop the test when nothing was recorded: front() on an empty vector is undefined.
        ASSERT_FALSE(settingsAnalytics->clicks.empty()) << name;
        EXPECT_EQ(settingsAnalytics->clicks.front(), (RamfoldTests::NullAnalytics::Shown{name, "Settings", true}));
        // The leave button brings up the leave-match popup; it is put away before the next turn
        // opens settings again.
        exitGame->Hide();
    }
    // The table above has nine buttons, and 9 is not the value of one of them. It has to throw
    // rather than send a click with no name.
    EXPECT_THROW(settings->OnButtonClicked(static_cast<ButtonType>(9)), std::out_of_range);
    // Master has a level in the mixer but no switch in this popup.
    EXPECT_THROW(settings->AudioMuteChangedByType(AudioType::Master), std::out_of_range);
}

// Off and on again, per switch: the mixer, the saved record (written at once), the view's look and
// the analytics value (sound: true = muted; vibration: true = on).
TEST_F(SettingsTest, SwitchesRoundTripThroughMixerRecordViewAndAnalytics) {
    Open("Topbar_MainMenu");
    const auto record = users->GetData()->Settings();
    auto* animator = View().Animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("SOUND_ON"));
    EXPECT_TRUE(animator->GetBool("VIBRATE_ON"));

    Press(ButtonType::Sfx);
    EXPECT_EQ(audio->levels[AudioType::Sfx], -80.0F);
    EXPECT_EQ(record->VolumeSfx(), -80.0F);
    // One press, one write: the mute is saved when it happens and not when the popup closes.
    EXPECT_EQ(users->flushes, 1);
    EXPECT_FALSE(animator->GetBool("SOUND_ON"));
    // The animator's flag flips with the press, but the On and Off nodes change as the switch's
    // animation plays, hence the frames before they are checked.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(ElementActive("Panel/SfxButton/Switch/Off"));
    EXPECT_FALSE(ElementActive("Panel/SfxButton/Switch/On"));
    Press(ButtonType::Sfx);
    EXPECT_EQ(record->VolumeSfx(), 0.0F);
    EXPECT_TRUE(animator->GetBool("SOUND_ON"));

    Press(ButtonType::Music);
    EXPECT_EQ(record->VolumeMusic(), -80.0F);
    // Muting the music must leave the sound level alone; it is still at the 0 dB that the second
    // sound press restored.
    EXPECT_EQ(record->VolumeSfx(), 0.0F);
    EXPECT_FALSE(animator->GetBool("MUSIC_ON"));
    Press(ButtonType::Music);

    Press(ButtonType::Vibro);
    EXPECT_FALSE(HapticVibration::IsHapticEnabled());
    // The fallback is the opposite of the expected value, here and after the second press, so a
    // missing key cannot pass for a stored one.
    EXPECT_EQ(Engine::Storage::StoredSettings::GetInt("HapticVibration", 1), 0);
    EXPECT_FALSE(animator->GetBool("VIBRATE_ON"));
    Press(ButtonType::Vibro);
    EXPECT_EQ(Engine::Storage::StoredSettings::GetInt("HapticVibration", 0), 1);

    // Two sound and two music presses make four. The vibration presses add none, as that switch
    // lives in the stored settings and not in the user record.
    EXPECT_EQ(users->flushes, 4);
    using Toggle = SettingsAnalytics::Toggle;
    EXPECT_EQ(settingsAnalytics->toggles, (std::vector<Toggle>{{"sfx", true}, {"sfx", false}, {"music", true},
                                                                {"music", false}, {"vibro", false}, {"vibro", true}}));
}

// A new model (the next start) reads what the mixer and the stored setting hold.
TEST_F(SettingsTest, ANewStartShowsTheSwitchesAsStored) {
    // Set in the mixer alone, past the saved record, so a new controller can know of it just by
    // asking the mixer.
    audio->levels[AudioType::Music] = -80.0F;
    HapticVibration::SetHapticEnableStatus(false);
    // Forgets the value in memory and reads the store again, as a restart would; otherwise the
    // flag set a moment ago would answer.
    HapticVibration::Reset();
    Engine::Storage::StoredSettings::Reload();
    // The right side of the assignment is built before the old controller is destroyed, so the old
    // one is disposed explicitly first and two are not active at once.
    settings->Dispose();
    settings = std::make_unique<SettingsController>(canvas->Ref(), uiLoader, assetLoader, audio, users, configs, match,
                                                    settingsAnalytics, nullptr);
    ASSERT_TRUE(Finish(settings->InitializeAsync()).IsCompletedSuccessfully());
    Open("Topbar_MainMenu");
    EXPECT_TRUE(View().Animator()->GetBool("SOUND_ON"));
    EXPECT_FALSE(View().Animator()->GetBool("MUSIC_ON"));
    EXPECT_FALSE(View().Animator()->GetBool("VIBRATE_ON"));
}

// Closing gives back the pause as it was found: the popup's own hold goes, one held by the
// match's states or the network stays.
TEST_F(SettingsTest, CloseRestoresThePauseItFound) {
    struct Case {
        const char* name;
        std::optional<MatchPauseReason> heldBefore;
        bool pausedAfter;
    };
    // In the first case the popup's own hold is the only one, so closing resumes the match. In the
    // last the same reason was held before opening, and closing must not take it away.
    const std::vector<Case> cases{{"nothing held", std::nullopt, false},
                                  {"match states", MatchPauseReason::MatchState, true},
                                  {"network", MatchPauseReason::Network, true},
                                  {"settings already", MatchPauseReason::Settings, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hold is placed before the popup opens, since opening is when the controller notes
        // what it found.
        if (c.heldBefore) match->SetPaused(*c.heldBefore, true);
        Open("Topbar_MainMenu");
        EXPECT_TRUE(match->Paused().Value());
        EXPECT_TRUE(match->IsPausedBy(MatchPauseReason::Settings));
        Press(ButtonType::Close);
        EXPECT_FALSE(SettingsShown());
        // For the network case: Network is held, opening adds Settings, closing removes Settings,
        // and Network keeps the match paused.
        EXPECT_EQ(match->Paused().Value(), c.pausedAfter);
        if (c.heldBefore) EXPECT_TRUE(match->IsPausedBy(*c.heldBefore));
        // Releases the case's own hold, so the next turn, with the same controller and match,
        // starts unpaused.
        if (c.heldBefore) match->SetPaused(*c.heldBefore, false);
        EXPECT_FALSE(match->Paused().Value());
    }
}

// Shown twice before a close, the first show's finding counts; a close before the configuration
// answered leaves no pause behind.
TEST_F(SettingsTest, RepeatedAndEarlyClosedShowsLeaveNoPauseBehind) {
    Open("Topbar_MainMenu");
    // At this second show the match is already paused by the first. Were that taken as the state
    // to restore, the close would leave the match paused for good.
    Open("Topbar_MainMenu");
    Press(ButtonType::Close);
    EXPECT_FALSE(match->Paused().Value());

    configs->DelayOf<Configs::ISettingsViewConfig>(500);
    // Show is called directly and no frame is run, so the close comes while the configuration is
    // still 500 ms away.
    settings->Show("Game");
    Press(ButtonType::Close);
    // Passes the 500 ms mark, so the late answer does arrive. It must neither bring the popup back
    // nor pause the match.
    loop.AdvanceTime(1000);
    EXPECT_FALSE(SettingsShown());
    EXPECT_FALSE(match->Paused().Value());
}

// Leave hands the pause to the leave-match popup; the game-over popup's hide leaves it as it is.
TEST_F(SettingsTest, LeaveAndOutsideHidesKeepThePause) {
    match->SetIsGameStarted(true);
    Open("Game");
    Press(ButtonType::Leave);
    EXPECT_FALSE(SettingsShown());
    EXPECT_TRUE(ExitShown());
    // The one impression is that of settings itself; the leave-match popup reports to the base
    // fixture's recorder, checked next.
    EXPECT_EQ(settingsAnalytics->impressions.size(), 1U);
    EXPECT_EQ(recorder->impressions.back(), (RamfoldTests::NullAnalytics::Shown{"Exit_Game", "Settings", true}));
    EXPECT_TRUE(match->IsPausedBy(MatchPauseReason::Settings));
    // Staying in the match ends the hold that the settings popup handed over, although that popup
    // is long hidden.
    exitGame->View()->StayButton()->Press();
    EXPECT_FALSE(match->Paused().Value());

    Open("Game");
    // A plain Hide, not the close button: the popup goes away but its hold on the pause remains.
    settings->Hide();
    EXPECT_TRUE(match->IsPausedBy(MatchPauseReason::Settings));
}

// The element states follow whether a match runs at the moment of opening.
TEST_F(SettingsTest, ElementsFollowWhereItOpensAndTheShowIsReported) {
    const std::vector<const char*> menuOnly{"Panel/PrivacyPolicy", "Panel/TermsOfUse", "Panel/ContactUsButton",
                                            "Panel/CopyIdButton"};
    // The second menu round shows that what the match round switched off comes back, so the states
    // are set on each opening and not once.
    for (const bool inGame : {false, true, false}) {
        SCOPED_TRACE(inGame ? "game" : "menu");
        match->SetIsGameStarted(inGame);
        Open(inGame ? "Game" : "Topbar_MainMenu");
        EXPECT_EQ(ElementActive("Panel/LeaveButton"), inGame);
        for (const char* path : menuOnly) EXPECT_EQ(ElementActive(path), !inGame) << path;
        // Closed before the match flag changes, so each round is a real opening.
        Press(ButtonType::Close);
    }
    // The source given to Open arrives unchanged, and one opening makes one entry.
    EXPECT_EQ(settingsAnalytics->shownFrom, (std::vector<std::string>{"Topbar_MainMenu", "Game", "Topbar_MainMenu"}));
    EXPECT_EQ(settingsAnalytics->impressions.front(),
              (RamfoldTests::NullAnalytics::Shown{"Settings", "Topbar_MainMenu", true}));
}

TEST_F(SettingsTest, IdTextHasThePrefixWhileTheClipboardGetsTheBareId) {
    Open("Topbar_MainMenu");
    // With an empty id the comparisons below could hold without showing anything.
    ASSERT_FALSE(UserId().empty());
    EXPECT_EQ(View().CopyIdText()->GetText(), "ID: " + UserId());
    Press(ButtonType::CopyId);
    EXPECT_EQ(Engine::Device::ClipboardText(), UserId());
}

TEST_F(SettingsTest, LinksAndMailGoToTheOpenerAndBadOnesAreRefused) {
    Open("Topbar_MainMenu");
    // Starts after the popup is open, so the check for errors covers the three presses alone.
    Engine::Log::Capture capture;
    Press(ButtonType::PrivacyPolicy);
    Press(ButtonType::TermsOfUse);
    Press(ButtonType::ContactUs);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://quorvex.games/ramfold/privacy",
                                                "https://quorvex.games/ramfold/terms",
                                                "mailto:support@quorvex.games?subject=&body="}));
    EXPECT_TRUE(capture.Errors().empty());

    opened.clear();
    // The model is changed while the popup is open; the next press must use the new values and not
    // ones kept from the opening.
    settings->Model()->PrivacyPolicyUrl.clear();
    settings->Model()->TermsOfUseUrl = "file:///etc/passwd";
    Press(ButtonType::PrivacyPolicy);
    Press(ButtonType::TermsOfUse);
    // Neither press may reach the opener: the empty address is reported as missing, and the file
    // address is refused by its own message.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(capture.Contains("Privacy policy url is empty or null"));
    EXPECT_TRUE(capture.Contains("refused to open a link"));
}

}  // namespace
