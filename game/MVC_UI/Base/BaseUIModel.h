#pragma once

#include "engine/Reactive/Event.h"

namespace QuorvexGames::Ramfold::MVC {

// A screen's data. Derived models store a value, then call ModelUpdated().
class BaseUIModel {
public:
    BaseUIModel() = default;
    // Virtual only so a controller can tell its own model type apart.
    virtual ~BaseUIModel() = default;
    BaseUIModel(const BaseUIModel&) = delete;
    BaseUIModel& operator=(const BaseUIModel&) = delete;

    Engine::Reactive::Event<> OnUpdated;

    void ModelUpdated() {
        if (OnUpdated.Count() > 0) OnUpdated.Raise();
    }
};

}  // namespace QuorvexGames::Ramfold::MVC
