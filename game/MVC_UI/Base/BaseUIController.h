#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/Scene/Node.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Base/UIBaseSupport.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Analytics/ContextScreen.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/AssetLoader/AssetLoaderExceptions.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/UILoader/IBaseUIController.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace QuorvexGames::Ramfold::MVC {

// A screen's view template could not be made: its start-up step fails with this.
class ViewTemplateMissingException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The controller of a screen: created once by the container, registered with
// the UI loader from then on; InitializeAsync makes its view from the template
// named after the view class and its model, and every Show sends an impression.
// A concrete screen supplies CreateModelAsync, CreateViewAsync (as a rule
// `co_return co_await std::move(load)` of InstantiateViewAsync) and its
// constructor; overrides call the base operation (InitializeAsync first,
// Dispose last). Main thread only; the controller must outlive its tasks.
template <class TModel, class TView>
class BaseUIController : public Services::UILoader::IBaseUIController, public Engine::Reactive::IDisposable {
    static_assert(std::is_base_of_v<BaseUIModel, TModel>, "a controller's model is a BaseUIModel");
    static_assert(std::is_base_of_v<BaseUIView<TModel>, TView>, "a controller's view is a BaseUIView of its model");

public:
    BaseUIController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                     std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                     std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                     std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                     Services::Analytics::ContextScreen contextScreen)
        : _contextScreen(contextScreen),
          _assetLoader(std::move(assetLoader)),
          _uiLoader(std::move(uiLoader)),
          _analytics(std::move(analytics)),
          _userDataEventListener(std::move(userDataEventListener)),
          _canvasParent(canvasParent) {
        if (!_uiLoader || !_assetLoader || !_analytics) {
            throw std::invalid_argument("BaseUIController needs the UI loader, the asset loader and analytics");
        }
        _uiLoader->AddScreen(*this);
    }
    // The loader keeps a plain pointer: never leave it dangling, disposed or not.
    ~BaseUIController() override { _uiLoader->RemoveScreen(*this); }
    BaseUIController(const BaseUIController&) = delete;
    BaseUIController& operator=(const BaseUIController&) = delete;

    bool IsInitialized() const final { return View() != nullptr; }
    bool IsNeedCheckInternet() const final { return false; }
    // The concrete class's short name, for the start-up step.
    std::string_view ClassName() const override {
        if (_className.empty()) _className = Detail::ShortClassName(typeid(*this));
        return _className;
    }

    // A model of another type is refused: an error line, and no model (nor
    // rendering) until the next SetModel.
    void SetModel(std::shared_ptr<BaseUIModel> model) final {
        _model = std::dynamic_pointer_cast<TModel>(std::move(model));
        // Follow the model now held, so the old one's updates no longer draw.
        ListenTo(_model);
        if (_model) {
            OnModelUpdated();
        } else {
            Detail::ReportModelMismatch(typeid(TModel));
        }
    }

    // The current model; null before InitializeAsync made it or after a refused SetModel.
    const std::shared_ptr<TModel>& Model() const { return _model; }
    // Null until InitializeAsync made it, and once it is destroyed.
    TView* View() const { return _view.Get(); }

    // View first (created and initialised), then the model, then the view goes
    // into the canvas and draws once. A missing template fails the task.
    Engine::Tasks::Task<void> InitializeAsync() override {
        auto createView = CreateViewAsync();
        TView* view = co_await std::move(createView);
        if (view == nullptr) throw ViewTemplateMissingException(Detail::MissingViewMessage(typeid(TView)));
        _view = view;
        view->Initialize();
        auto createModel = CreateModelAsync();
        std::shared_ptr<TModel> model = co_await std::move(createModel);
        _model = std::move(model);
        if (TView* placed = View()) placed->SetParent(_canvasParent.Get());
        ListenTo(_model);
        OnModelUpdated();
    }

    // Activates the view's object directly (the view's own Show is for component controllers).
    void Show(const std::string& source) override {
        TView* view = View();
        if (view == nullptr) return;
        view->GetNode().SetActive(true);
        _analytics->Impression(Services::Analytics::ContextScreenName(_contextScreen), source, true);
        view->OnShown.Raise();
    }

    void Hide() override {
        TView* view = View();
        if (view == nullptr) return;
        view->GetNode().SetActive(false);
        view->OnHide.Raise();
    }

    // Unregisters, stops listening, then releases and destroys the view.
    void Dispose() override {
        _uiLoader->RemoveScreen(*this);
        _modelSubscription.Dispose();
        TView* view = View();
        if (view == nullptr) {
            Detail::ReportMissingView();
            return;
        }
        _assetLoader->ReleaseInstance(_viewInstance);
        _viewInstance.reset();
        view->Dispose();
    }

    Engine::Tasks::Task<void> Prepare() override { co_return; }

protected:
    virtual Engine::Tasks::Task<std::shared_ptr<TModel>> CreateModelAsync() = 0;
    virtual Engine::Tasks::Task<TView*> CreateViewAsync() = 0;
    virtual void OnModelUpdated() {
        TView* view = View();
        if (view != nullptr && _model) view->UpdateView(*_model);
    }

    // What every screen's CreateViewAsync does: instantiates the template keyed
    // by the view class's short name under the canvas and gives its view (added
    // to the template's root unless the template carries one), or logs
    // "You need to add <view class> prefab to addressables" and gives null.
    Engine::Tasks::Task<TView*> InstantiateViewAsync() {
        std::shared_ptr<Engine::Assets::GameObject> instance;
        try {
            Engine::Scene::Node* canvas = _canvasParent.Live();
            auto parent = canvas != nullptr ? Engine::Scene::NodeObject::Wrap(*canvas) : nullptr;
            auto create = _assetLoader->CreateInstanceAsync(Detail::ShortClassName(typeid(TView)), std::move(parent));
            instance = co_await std::move(create);
        } catch (const Services::AssetLoader::AssetLoadException&) {
            instance.reset();
        } catch (const Services::AssetLoader::AssetNotFoundException&) {
            instance.reset();
        }
        Engine::Scene::Node* root = Detail::NodeOf(instance);
        if (root == nullptr) {
            DebugManager::WriteError(Detail::MissingViewMessage(typeid(TView)));
            co_return nullptr;
        }
        _viewInstance = instance;
        TView* view = root->GetComponent<TView>();
        if (view == nullptr) view = &root->AddComponent<TView>();
        co_return view;
    }

    const Services::Analytics::ContextScreen _contextScreen;
    std::shared_ptr<Services::AssetLoader::IAssetLoader> _assetLoader;
    std::shared_ptr<Services::UILoader::IUILoader> _uiLoader;
    std::shared_ptr<Services::Analytics::IAnalytics> _analytics;
    // For subclasses; the base does not use it.
    std::shared_ptr<Services::User::IUserDataEventListener> _userDataEventListener;
    Engine::Scene::NodeRef _canvasParent;

private:
    void ListenTo(const std::shared_ptr<TModel>& model) {
        _modelSubscription.Dispose();
        if (model) _modelSubscription = model->OnUpdated.Subscribe([this] { OnModelUpdated(); });
    }

    std::shared_ptr<TModel> _model;
    Engine::Scene::ComponentRef<TView> _view;
    // The handle the asset system made the view from, given back on Dispose.
    std::shared_ptr<Engine::Assets::GameObject> _viewInstance;
    Engine::Reactive::Event<>::Subscription _modelSubscription;
    mutable std::string _className;
};

}  // namespace QuorvexGames::Ramfold::MVC
