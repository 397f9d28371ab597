/*
 * Asks the factory for a flow under different tutorial conditions and checks which concrete
 * provider type comes back. The parameter rows feed one test body, which builds a new fixture,
 * tutorial stub and factory for each row, so rows share no state. A request for the tutorial flow
 * is answered with the local one when no tutorial service is given, when it is unavailable, or
 * when the step is past the lesson.
 */
#include <gtest/gtest.h>

#include "game/GamePlay/GameFlowProviderFactory.h"
#include "tests/game/GamePlay/GameFlowProvider/TutorialFlowFixture.h"

namespace {

using namespace TutorialFlowTests;
namespace Play = QuorvexGames::Ramfold::GamePlay;
using FlowType = QuorvexGames::Ramfold::Signals::GameplayFlowProviderType;

struct Tutorial final : QuorvexGames::Ramfold::Services::Tutorial::ITutorial {
    bool IsTutorialAvailable() const override { return available; }
    bool IsGameplayTutorialFirstPartFinished() const override { return false; }
    bool IsTutorialFinished() const override { return false; }
    bool available = true;
};

// stepId goes into the fixture, not the stub. With bound false the stub is not handed to the
// factory, so available then has no effect.
struct FactoryCase {
    const char* name;
    bool bound;
    bool available;
    int stepId;
    FlowType asked;
    bool tutorialFlow;
};

class FlowChoice : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(FlowChoice, TutorialFlowOnlyWhenTheTutorialCanRunItsMatch) {
    const FactoryCase& c = GetParam();
    TutorialFlowFixture f(c.stepId, false);
    auto tutorial = std::make_shared<Tutorial>();
    tutorial->available = c.available;
    Play::GameFlowProviderFactory factory(f.users, f.bots, f.configs, f.times, f.clock, f.bus,
                                          c.bound ? tutorial : nullptr);
    const auto provider = factory.Create(c.asked);
    ASSERT_NE(provider, nullptr);
    // Checking both casts makes a provider of neither type fail, whichever answer the row expects.
    EXPECT_EQ(std::dynamic_pointer_cast<Flow::TutorialGameFlowProvider>(provider) != nullptr, c.tutorialFlow);
    EXPECT_EQ(std::dynamic_pointer_cast<Flow::LocalGameFlowProvider>(provider) != nullptr, !c.tutorialFlow);
    provider->Dispose();
}

// Steps 14 and 15 pin the boundary: 14 still gets the tutorial flow, 15 the local one. Row names
// end up in the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Factory, FlowChoice,
    ::testing::Values(FactoryCase{"NoTutorialBound", false, true, 0, FlowType::Tutorial, false},
                      FactoryCase{"FirstMatch", true, true, 0, FlowType::Tutorial, true},
                      FactoryCase{"OnTheWayToTheLesson", true, true, 10, FlowType::Tutorial, true},
                      FactoryCase{"Lesson", true, true, 14, FlowType::Tutorial, true},
                      FactoryCase{"TutorialOver", true, true, 15, FlowType::Tutorial, false},
                      FactoryCase{"NotAvailable", true, false, 0, FlowType::Tutorial, false},
                      FactoryCase{"LocalAsked", true, true, 0, FlowType::Local, false}),
    [](const ::testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.name); });

}  // namespace
