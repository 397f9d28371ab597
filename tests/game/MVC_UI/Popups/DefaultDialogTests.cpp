/*
 * Shows the default dialog through the UI loader, taps its buttons and checks what is visible and
 * which callbacks ran. A test fills a model, Open shows the dialog and then sets that model, a tap
 * follows, and the journal is compared with the expected entries in the order they ran. One dialog
 * object serves a whole test unless the test replaces it, so tests that open it repeatedly also
 * check that nothing lingers from the previous model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/MVC_UI/Popups/PopupFixture.h"

namespace {

using namespace RamfoldTests::Popups;
using QuorvexGames::Ramfold::MVC::Components::ButtonColorData;
using QuorvexGames::Ramfold::Services::Configs::ButtonColor;
using Model = Popups::DefaultDialogModel;
using Journal = std::vector<std::string>;

// The PopupFixture base is built before the members, so MakeDialog can use it while the dialog
// member is initialised, and the dialog is destroyed before the fixture.
struct DialogTest : ::testing::Test, PopupFixture {
    std::unique_ptr<Popups::DefaultDialogController> dialog = MakeDialog();
    Journal journal;

    bool Shown() { return dialog->View()->GetNode().ActiveSelf(); }
    // As callers do: show through the loader, then hand over a fresh model.
    void Open(std::shared_ptr<Model> model, const std::string& source = "Shop") {
        auto* shown = uiLoader->ShowPopup<Popups::DefaultDialogController>(source);
        // A failed ASSERT leaves Open but not the calling test, so tests that need the dialog
        // visible check Shown() themselves.
        ASSERT_EQ(shown, dialog.get());
        shown->SetModel(std::move(model));
    }
    // A callback that notes its name and whether the dialog was still shown.
    std::function<void()> Note(const std::string& name) {
        // Shown() is evaluated when the callback runs, not when it is made. A plain "accept"
        // therefore proves the dialog was hidden first.
        return [this, name] { journal.push_back(name + (Shown() ? " (shown)" : "")); };
    }
    Engine::Scene::Node& Accept() { return dialog->View()->AcceptButton()->GetNode(); }
    Engine::Scene::Node& Decline() { return dialog->View()->DeclineButton()->GetNode(); }
    Engine::Scene::Node& Cross() { return dialog->View()->CloseButton()->GetNode(); }
    Engine::Scene::Node& Header(const char* name) { return *dialog->View()->GetNode().Find(std::string("Panel/Header/") + name); }
    std::string Title() { return dialog->View()->GetNode().Find("Panel/Title")->GetComponent<Engine::UI::Text>()->GetText(); }
    std::string Picture(Engine::Scene::Node& button) { return button.GetComponent<Engine::UI::Image>()->SpriteKey; }
};

TEST_F(DialogTest, StartsEmptyWithOnlyTheCross) {
    uiLoader->ShowPopup<Popups::DefaultDialogController>("Shop");
    Frame();
    EXPECT_TRUE(Cross().ActiveSelf());
    EXPECT_FALSE(Accept().ActiveSelf());
    EXPECT_FALSE(Decline().ActiveSelf());
    for (auto* name : {"HappySheep", "SadSheep", "PushNotificationSheep"}) EXPECT_FALSE(Header(name).ActiveSelf()) << name;
    Tap(Cross());
    EXPECT_FALSE(Shown());
}

TEST_F(DialogTest, ButtonsHideTheDialogThenRunTheirCallbacks) {
    // The rows share one dialog, so the decline button shown in the third row must be gone again
    // in the fourth. No expected entry carries "(shown)", so the table checks hiding before
    // callbacks as well as their order.
    const struct {
        const char* name;
        bool accept, decline, close;
        const char* tap;
        Journal expected;
    } cases[] = {
        {"accept", true, true, true, "accept", {"accept"}},
        {"decline runs decline before close", true, true, true, "decline", {"decline", "close"}},
        {"cross, like decline", true, true, true, "cross", {"decline", "close"}},
        {"cross of an accept-only dialog", true, false, true, "cross", {"close"}},
        {"cross without any callback", false, false, false, "cross", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto model = std::make_shared<Model>();
        // A flag left false keeps that callback empty, which hides the accept or decline button.
        // CloseAction has no such effect: the cross stays visible without it.
        if (c.accept) model->AcceptAction = Note("accept");
        if (c.decline) model->DeclineAction = Note("decline");
        if (c.close) model->CloseAction = Note("close");
        Open(model);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Accept().ActiveSelf(), c.accept);
        EXPECT_EQ(Decline().ActiveSelf(), c.decline);
        EXPECT_TRUE(Cross().ActiveSelf());

        Engine::Scene::Node& target = std::string(c.tap) == "accept" ? Accept() : std::string(c.tap) == "decline" ? Decline() : Cross();
        Tap(target);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(Shown());
        // A callback still armed after hiding would add a second entry here, such as accept,
        // accept.
        Tap(target);
        EXPECT_EQ(journal, c.expected) << "a hidden dialog's buttons do nothing";
    }
}

TEST_F(DialogTest, ACallbackThatOpensTheNextDialogKeepsItOpen) {
    auto second = std::make_shared<Model>();
    second->HeaderText = "Second";
    second->AcceptAction = Note("second accept");
    auto first = std::make_shared<Model>();
    first->HeaderText = "First";
    // Capturing by reference works because this runs inside the tap below, while second is still
    // in scope.
    first->DeclineAction = [&] {
        journal.push_back("first decline");
        Open(second, "chain");
    };
    first->CloseAction = Note("first close");
    Open(first);

    Tap(Decline());

    // The tap hides the dialog, the decline callback reopens it with the second model, and then
    // the first model's close callback runs while it is visible, hence "(shown)". No hide may
    // follow the callbacks, or the second dialog would vanish.
    EXPECT_EQ(journal, (Journal{"first decline", "first close (shown)"}));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Title(), "Second");
    EXPECT_FALSE(Decline().ActiveSelf());
    Tap(Accept());
    EXPECT_EQ(journal, (Journal{"first decline", "first close (shown)", "second accept"}));
    EXPECT_FALSE(Shown());
}

TEST_F(DialogTest, ShowingAgainWithoutANewModelKeepsTheTextButNeverRerunsCallbacks) {
    auto model = std::make_shared<Model>();
    model->HeaderText = "Buy?";
    model->HideCloseCross = true;
    model->AcceptAction = Note("accept");
    model->DeclineAction = Note("decline");
    Open(model);
    Tap(Accept());
    ASSERT_EQ(journal, Journal{"accept"});

    // Calling the loader directly skips the SetModel that Open would do, so the old model is what
    // comes back.
    uiLoader->ShowPopup<Popups::DefaultDialogController>("again");
    Frame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Title(), "Buy?");
    EXPECT_FALSE(Accept().ActiveSelf());
    EXPECT_FALSE(Decline().ActiveSelf());
    EXPECT_TRUE(Cross().ActiveSelf()) << "spent buttons leave the cross to close it";
    // Tapping by position checks that a click where the hidden button lies does not reach its
    // spent callback.
    TapAt(Accept().WorldRect().Center().X, Accept().WorldRect().Center().Y);
    Tap(Cross());
    EXPECT_EQ(journal, Journal{"accept"});
    EXPECT_FALSE(Shown());
}

TEST_F(DialogTest, RefillingOrRedrawingWhileShownRunsTheLatestCallbackOncePerClick) {
    auto first = std::make_shared<Model>();
    first->AcceptAction = Note("first");
    Open(first);
    auto second = std::make_shared<Model>();
    second->AcceptAction = Note("second");
    Open(second);
    // Redrawing must not stack click handlers: after four SetModel calls in this test, one tap
    // still gives a single "second".
    dialog->SetModel(second);
    dialog->SetModel(second);

    Tap(Accept());

    EXPECT_EQ(journal, Journal{"second"});
    EXPECT_FALSE(Shown());
    // The two trips through the loader are counted, while the two bare SetModel calls add nothing.
    EXPECT_EQ(analytics->impressions.size(), 2U);
    EXPECT_EQ(analytics->impressions.back(), (RamfoldTests::NullAnalytics::Shown{"Not_Set", "Shop", true}));
}

TEST_F(DialogTest, ThereIsAlwaysAWayToClose) {
    // The cross is expected when it is not hidden, or when there is neither accept nor decline. So
    // HideCloseCross is ignored in the first row and obeyed in the next two.
    const struct {
        const char* name;
        bool hideCross, accept, decline;
        bool cross;
    } cases[] = {
        {"hidden cross, no callbacks: the cross stays", true, false, false, true},
        {"hidden cross, accept closes", true, true, false, false},
        {"hidden cross, decline closes", true, false, true, false},
        {"cross shown", false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_shared<Model>();
        model->HideCloseCross = c.hideCross;
        // An empty lambda still makes the std::function non-empty, so the button appears.
        if (c.accept) model->AcceptAction = [] {};
        if (c.decline) model->DeclineAction = [] {};
        Open(model);
        EXPECT_EQ(Cross().ActiveSelf(), c.cross);
        EXPECT_TRUE(Cross().ActiveSelf() || Accept().ActiveSelf() || Decline().ActiveSelf());
        dialog->Hide();
    }
}

TEST_F(DialogTest, DrawsTextsHeaderPictureAndButtonColours) {
    const struct {
        Model::SheepHeaderType sheep;
        const char* picture;
    } headers[] = {{Model::SheepHeaderType::None, nullptr},
                   {Model::SheepHeaderType::Happy, "HappySheep"},
                   {Model::SheepHeaderType::Sad, "SadSheep"},
                   {Model::SheepHeaderType::PushNotification, "PushNotificationSheep"}};
    // The dialog is not hidden between passes, so going from Happy to Sad also checks that the
    // previous picture is switched off.
    for (const auto& h : headers) {
        auto model = std::make_shared<Model>();
        model->SheepType = h.sheep;
        model->HeaderText = "Title";
        model->ContextText = "Message";
        model->AcceptText = "Yes";
        model->DeclineText = "No";
        model->AcceptAction = [] {};
        model->DeclineAction = [] {};
        model->AcceptButtonColor = ButtonColor::green;
        Open(model);
        for (auto* name : {"HappySheep", "SadSheep", "PushNotificationSheep"}) {
            // The null check must come first, because building a std::string from a null pointer
            // is undefined.
            EXPECT_EQ(Header(name).ActiveSelf(), h.picture != nullptr && std::string(h.picture) == name) << name;
        }
    }
    auto& root = dialog->View()->GetNode();
    EXPECT_EQ(Title(), "Title");
    EXPECT_EQ(root.Find("Panel/Message")->GetComponent<Engine::UI::Text>()->GetText(), "Message");
    EXPECT_EQ(root.Find("Panel/Buttons/AcceptButton/Label")->GetComponent<Engine::UI::Text>()->GetText(), "Yes");
    EXPECT_EQ(root.Find("Panel/Buttons/DeclineButton/Label")->GetComponent<Engine::UI::Text>()->GetText(), "No");
    EXPECT_EQ(Picture(Accept()), "buttons/button_green");
    EXPECT_EQ(Picture(Decline()), "buttons/button_orange") << "an unset colour is orange";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DialogTest, AColourMissingFromTheTableLeavesThatButtonWithoutAPicture) {
    // The new dialog is built before the assignment destroys the old one, so the old one is
    // disposed first. Open then asserts that the loader returns the new one.
    dialog->Dispose();
    dialog = MakeDialog(std::make_shared<ButtonColorDatabase>(
        std::vector<ButtonColorData>{{ButtonColor::orange, "buttons/button_orange"}}));
    auto model = std::make_shared<Model>();
    model->AcceptAction = Note("accept");
    model->AcceptButtonColor = ButtonColor::blue;
    model->DeclineAction = [] {};
    Open(model);

    EXPECT_TRUE(log.Contains("You need to add color/sprite data in ButtonColorDatabase for color = blue"));
    EXPECT_EQ(Picture(Accept()), "");
    EXPECT_EQ(Picture(Decline()), "buttons/button_orange");
    Tap(Accept());
    EXPECT_EQ(journal, Journal{"accept"}) << "the button still works";
}

}  // namespace
