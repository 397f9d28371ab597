/*
 * Tutorial progress by step name and number, with the time spent in seconds at a step's end; no
 * flag for common parameters.
 */
#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::Services::Analytics {

class ITutorialAnalytics {
public:
    virtual ~ITutorialAnalytics() = default;
    virtual void TutorialStepStarted(std::string_view stepName, int stepId) = 0;
    virtual void TutorialStepEnded(std::string_view stepName, int stepId, float stepDurationSeconds) = 0;
    virtual void TutorialCompleted() = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
