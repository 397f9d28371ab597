/*
 * Stores one progress value and notifies after each write, even of an equal value; the setter does
 * not clamp, so callers must keep the range.
 */
#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Loading {

// The loading bar's value, 0 to 1.
class LoadingModel : public BaseUIModel {
public:
    float LoadingProgress() const { return _loadingProgress; }
    void SetLoadingProgress(float progress) {
        _loadingProgress = progress;
        ModelUpdated();
    }

private:
    float _loadingProgress = 0.0F;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Loading
