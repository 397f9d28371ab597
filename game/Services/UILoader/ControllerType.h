#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "game/Services/UILoader/IBaseUIController.h"

namespace QuorvexGames::Ramfold::Services::UILoader {

// A controller class named in a loader request. A controller matches when it is
// an instance of the class or of a class derived from it.
class ControllerType {
public:
    template <class T>
    static ControllerType Of() {
        static_assert(std::is_base_of_v<IBaseUIController, T>, "a controller class implements IBaseUIController");
        return ControllerType(typeid(T), [](const IBaseUIController& controller) {
            return dynamic_cast<const T*>(&controller) != nullptr;
        });
    }

    bool Matches(const IBaseUIController& controller) const { return _matches(controller); }
    // "QuorvexGames.Ramfold.MVC.Screens.Shop.ShopController".
    std::string FullName() const;

private:
    using Matcher = bool (*)(const IBaseUIController&);
    ControllerType(const std::type_info& type, Matcher matches) : _type(&type), _matches(matches) {}

    const std::type_info* _type;
    Matcher _matches;
};

// Namespace and class joined by dots, as the log messages name classes.
std::string FullClassName(const std::type_info& type);

}  // namespace QuorvexGames::Ramfold::Services::UILoader
