#pragma once

namespace QuorvexGames::Ramfold::Signals {

// A booster drag of the tutorial's booster lesson started (true) or ended.
class BoosterDragSignal {
public:
    BoosterDragSignal(int stepId, bool isDragStarted) : StepId(stepId), IsDragStarted(isDragStarted) {}

    const int StepId;
    const bool IsDragStarted;
};

}  // namespace QuorvexGames::Ramfold::Signals
