#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/User/Data/ITutorialData.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

// Saved tutorial progress. The two max step ids are set by the tutorial service at every start.
class TutorialData final : public ITutorialData {
public:
    Engine::Reactive::Event<>& TutorialStepIdChanged() override { return _tutorialStepIdChanged; }
    bool GameplayFirstPartActive() const override { return _tutorialGameplayFirstPartMaxStepId >= _tutorialStepId; }
    int StepId() const override { return _tutorialStepId; }
    void SetStepId(int value) override {
        _tutorialStepId = value;
        _tutorialStepIdChanged.Raise();
    }
    int TutorialGameplayFirstPartMaxStepId() const override { return _tutorialGameplayFirstPartMaxStepId; }
    void SetTutorialGameplayFirstPartMaxStepId(int value) override { _tutorialGameplayFirstPartMaxStepId = value; }

    int TutorialMaxStepId() const { return _tutorialMaxStepId; }
    void SetTutorialMaxStepId(int value) { _tutorialMaxStepId = value; }
    // The tutorial is being played: it locks the pre-game booster slots and marks the game-over popup.
    bool IsActive() const {
        return _isFeatureActive && _isInProgress && _tutorialMaxStepId >= _tutorialStepId;
    }
    // Set by the tutorial service whenever the current step moves; not saved. False until then,
    // so a player the tutorial never reaches (stars owned, no step played) keeps the boosters.
    bool IsInProgress() const { return _isInProgress; }
    void SetIsInProgress(bool value) { _isInProgress = value; }

    const std::optional<std::string>& TutorialVersion() const { return _tutorialVersion; }
    void SetTutorialVersion(std::optional<std::string> value) { _tutorialVersion = std::move(value); }
    bool IsFeatureActive() const { return _isFeatureActive; }
    void SetIsFeatureActive(bool value) { _isFeatureActive = value; }
    // The main menu's three free stars of an unfinished tutorial: given once per player.
    bool IsFreeStarsGranted() const { return _isFreeStarsGranted; }
    void SetIsFreeStarsGranted(bool value) { _isFreeStarsGranted = value; }

private:
    friend void to_json(Json& j, const TutorialData& t);
    friend void from_json(const Json& j, TutorialData& t);

    int _tutorialStepId = 0;
    std::optional<std::string> _tutorialVersion;
    bool _isFeatureActive = false;
    bool _isFreeStarsGranted = false;
    bool _isInProgress = false;
    int _tutorialMaxStepId = 0;
    int _tutorialGameplayFirstPartMaxStepId = 0;
    Engine::Reactive::Event<> _tutorialStepIdChanged;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
