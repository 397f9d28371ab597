#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC {

// Lets a popup be found by an interface its callers know it by (the UI loader looks controllers
// up by type). The popup base already implements the controller interface, some of it final, so
// the interface's side hands those members to the base's.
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

// A popup on the popup base (Popup) that the UI loader also finds by Interface. Calls that both
// bases carry go to the popup base; the popup still overrides its own lifecycle members.
template <typename Popup, typename Interface>
class PopupFoundAs : public Popup, public ControllerInterfaceEntry<Interface> {
public:
    using Popup::Popup;
    using Popup::IsInitialized;
    using Popup::SetModel;
    Engine::Tasks::Task<void> Prepare() override { return Popup::Prepare(); }
    std::string_view ClassName() const override { return Popup::ClassName(); }

private:
    bool EntryIsInitialized() const final { return Popup::IsInitialized(); }
    void EntrySetModel(std::shared_ptr<BaseUIModel> model) final { Popup::SetModel(std::move(model)); }
};

}  // namespace QuorvexGames::Ramfold::MVC
