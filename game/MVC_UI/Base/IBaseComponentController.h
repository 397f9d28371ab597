#pragma once

#include <string>

namespace QuorvexGames::Ramfold::MVC {

// A widget controller placed in a scene or inside a view template.
class IBaseComponentController {
public:
    virtual ~IBaseComponentController() = default;
    virtual void Show(const std::string& source) = 0;
    virtual void Hide() = 0;
    virtual void Dispose() = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC
