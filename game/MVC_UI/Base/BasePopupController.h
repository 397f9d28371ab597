#pragma once

#include "game/MVC_UI/Base/BaseUIController.h"

namespace QuorvexGames::Ramfold::MVC {

// A screen controller whose view comes to the front every time it is shown,
// so a popup opened over another one is drawn on top.
template <class TModel, class TView>
class BasePopupController : public BaseUIController<TModel, TView> {
public:
    using BaseUIController<TModel, TView>::BaseUIController;

    void Show(const std::string& source) override {
        BaseUIController<TModel, TView>::Show(source);
        if (TView* view = this->View()) view->SetAsLastSibling();
    }
};

}  // namespace QuorvexGames::Ramfold::MVC
