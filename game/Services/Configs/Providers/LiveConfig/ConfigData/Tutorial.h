/*
 * Models the tutorial as a list of read-only steps, each made of a mentor part and a hand part.
 * Tutorial fills the list in AcquireData and hands the steps out as shared pointers to const,
 * either all together or one by id. A step contains its two parts by value, so they live exactly
 * as long as the step does.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Services/Configs/Interfaces/ITutorialConfig.h"
#include "game/Services/Configs/Interfaces/ITutorialHand.h"
#include "game/Services/Configs/Interfaces/ITutorialMentor.h"
#include "game/Services/Configs/Interfaces/ITutorialStep.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The mentor's share of a step record; the values are passed on as downloaded, with no range
// check.
class TutorialMentor : public ITutorialMentor {
public:
    TutorialMentor(int mentorId, float mentorYPosition, std::string mentorText)
        : _mentorId(mentorId), _mentorYPosition(mentorYPosition), _mentorText(std::move(mentorText)) {}
    int MentorId() const override { return _mentorId; }
    float MentorYPosition() const override { return _mentorYPosition; }
    std::string MentorText() const override { return _mentorText; }

private:
    int _mentorId;
    float _mentorYPosition;
    std::string _mentorText;
};

// The pointing hand's share of a step record, together with the flag for a forced action.
class TutorialHand : public ITutorialHand {
public:
    TutorialHand(bool isNeedShowHand, float handAnimInterval, bool forceAction)
        : _isNeedShowHand(isNeedShowHand), _handAnimInterval(handAnimInterval), _forceAction(forceAction) {}
    bool IsNeedShowHand() const override { return _isNeedShowHand; }
    float HandAnimInterval() const override { return _handAnimInterval; }
    bool ForceAction() const override { return _forceAction; }

private:
    bool _isNeedShowHand;
    float _handAnimInterval;
    bool _forceAction;
};

// Immutable once built: the fields are set in the constructor and exposed only through const
// getters.
class TutorialStep : public ITutorialStep {
public:
    // Takes the mentor by value and moves it in, which spares a copy of its text; the hand holds
    // only plain values, so copying it costs nothing extra.
    TutorialStep(int stepId, std::string stepName, bool isActive, TutorialMentor mentor, TutorialHand hand)
        : _stepId(stepId), _stepName(std::move(stepName)), _isActive(isActive), _mentor(std::move(mentor)), _hand(hand) {}
    int StepId() const override { return _stepId; }
    std::string StepName() const override { return _stepName; }
    bool IsActive() const override { return _isActive; }
    // Refers to a part stored inside this step, as Hand does, so keep the step's shared pointer
    // for as long as the reference is used.
    const ITutorialMentor& Mentor() const override { return _mentor; }
    const ITutorialHand& Hand() const override { return _hand; }

private:
    int _stepId;
    std::string _stepName;
    bool _isActive;
    TutorialMentor _mentor;
    TutorialHand _hand;
};

// The tutorial steps in record order.
class Tutorial : public ITutorialConfig, public Providers::LiveConfig::ILiveConfig {
public:
    // Meant to be called once per object; LiveConfigProvider does so right after creating it. The
    // level plays no part in the result.
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    const std::vector<std::shared_ptr<const ITutorialStep>>& Steps() const override { return _steps; }
    // Logged and null when no step has the id.
    std::shared_ptr<const ITutorialStep> GetTutorialStepById(int stepId) const override;

private:
    std::vector<std::shared_ptr<const ITutorialStep>> _steps;
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
