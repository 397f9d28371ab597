#pragma once

#include <memory>
#include <utility>

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC {

// Lets a popup be found by an interface its callers know it by (the UI loader looks controllers
// up by type). The popup base already implements the controller interface, some of it final, so
// this side hands those members to the base's: the popup overrides the two Entry members.
template <typename Interface>
class ControllerInterfaceEntry : public Interface {
public:
    bool IsInitialized() const final { return EntryIsInitialized(); }
    bool IsNeedCheckInternet() const final { return false; }
    void SetModel(std::shared_ptr<BaseUIModel> model) final { EntrySetModel(std::move(model)); }

protected:
    virtual bool EntryIsInitialized() const = 0;
    virtual void EntrySetModel(std::shared_ptr<BaseUIModel> model) = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC
