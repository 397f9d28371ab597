#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/Reactive/Disposable.h"
#include "engine/Scene/Node.h"
#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Base/IBaseComponentController.h"
#include "game/MVC_UI/Base/UIBaseSupport.h"
#include "game/Services/Analytics/ContextScreen.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/IInitialize.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC {

// The controller of a widget that is itself a component, with its view
// assigned where the widget is put together (SetView). It loads no view,
// registers nowhere and sends no impression. Its subclass calls Construct
// with the services and then starts InitializeAsync itself. Destroying the
// component disposes it. Main thread only.
template <class TModel, class TView>
class BaseComponentController : public Engine::Scene::Component,
                                public IBaseComponentController,
                                public Services::IInitialize,
                                public Engine::Reactive::IDisposable {
    static_assert(std::is_base_of_v<BaseUIModel, TModel>, "a controller's model is a BaseUIModel");
    static_assert(std::is_base_of_v<BaseUIView<TModel>, TView>, "a controller's view is a BaseUIView of its model");

public:
    bool IsNeedCheckInternet() const final { return false; }
    std::string_view ClassName() const override {
        if (_className.empty()) _className = Detail::ShortClassName(typeid(*this));
        return _className;
    }

    // The view on the widget's template or scene object.
    void SetView(TView* view) { _view = view; }
    const std::shared_ptr<TModel>& Model() const { return _model; }

    virtual void Construct(std::shared_ptr<Services::Audio::IAudioService> audioService,
                           std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                           std::shared_ptr<Services::User::IUserService> dataService,
                           std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                           std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener) {
        _audioService = std::move(audioService);
        _uiLoader = std::move(uiLoader);
        _dataService = std::move(dataService);
        _analytics = std::move(analytics);
        _userDataEventListener = std::move(userDataEventListener);
    }

    // The view is set up, the model made, listened to and drawn once.
    Engine::Tasks::Task<void> InitializeAsync() override {
        TView* view = _view.Get();
        if (view == nullptr) throw std::logic_error("[" + std::string(ClassName()) + "] : View does not set.");
        view->Initialize();
        auto createModel = CreateModelAsync();
        std::shared_ptr<TModel> model = co_await std::move(createModel);
        _model = std::move(model);
        _modelSubscription.Dispose();
        if (_model) _modelSubscription = _model->OnUpdated.Subscribe([this] { OnModelUpdated(); });
        OnModelUpdated();
    }

    void Show(const std::string& source) override {
        _source = source;
        if (TView* view = _view.Get()) view->Show();
    }

    void Hide() override {
        if (TView* view = _view.Get()) view->Hide();
    }

    void Dispose() override {
        _modelSubscription.Dispose();
        if (TView* view = _view.Get()) view->Dispose();
    }

    // Same rule and error line as the screen controllers, but the listening
    // stays on the first model: subclasses that want the new model's updates
    // subscribe to it themselves.
    virtual void SetModel(std::shared_ptr<BaseUIModel> model) {
        _model = std::dynamic_pointer_cast<TModel>(std::move(model));
        if (_model) {
            OnModelUpdated();
        } else {
            Detail::ReportModelMismatch(typeid(TModel));
        }
    }

protected:
    virtual Engine::Tasks::Task<std::shared_ptr<TModel>> CreateModelAsync() = 0;
    virtual void OnModelUpdated() {
        TView* view = _view.Get();
        if (view != nullptr && _model) view->UpdateView(*_model);
    }

    void OnDestroy() override { Dispose(); }

    TView* View() const { return _view.Get(); }

    std::shared_ptr<Services::Audio::IAudioService> _audioService;
    std::shared_ptr<Services::User::IUserService> _dataService;
    std::shared_ptr<Services::UILoader::IUILoader> _uiLoader;
    std::shared_ptr<Services::Analytics::IAnalytics> _analytics;
    std::shared_ptr<Services::User::IUserDataEventListener> _userDataEventListener;
    // The source text of the last Show.
    std::string _source;
    // Set by the few subclasses that report analytics themselves.
    Services::Analytics::ContextScreen _contextScreen = Services::Analytics::ContextScreen::Not_Set;

private:
    std::shared_ptr<TModel> _model;
    Engine::Scene::ComponentRef<TView> _view;
    Engine::Reactive::Event<>::Subscription _modelSubscription;
    mutable std::string _className;
};

}  // namespace QuorvexGames::Ramfold::MVC
