/*
 * Supplies a model, a view and controllers with just enough behaviour to trace the base classes. A
 * new count goes from SetCount through ModelUpdated to the controller listening, which has the
 * view draw it and note the value. One controller template serves screens and popups by taking the
 * base class as a parameter, while the widget controller makes only its model and works on a view
 * assigned from outside. The journal belongs to the test and has to outlive the controllers and
 * views that write to it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/TemplateBinder.h"
#include "engine/UI/Graphic.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Base/BaseUIController.h"

// The smallest screen triad, for tests: a count drawn into the "Count" text of
// content/ui/TestCounterView.json. Every step notes itself in a journal.
namespace RamfoldTests::Counter {

using Journal = std::vector<std::string>;
using QuorvexGames::Ramfold::MVC::BaseUIModel;
using QuorvexGames::Ramfold::Services::Analytics::ContextScreen;

class TestCounterModel : public BaseUIModel {
public:
    int Count() const { return _count; }
    // Notifies even when the count is unchanged, so each call causes one draw if a controller is
    // listening.
    void SetCount(int count) {
        _count = count;
        ModelUpdated();
    }

private:
    int _count = 0;
};

// A model of another type, for refused SetModel calls.
class OtherModel : public BaseUIModel {};

class TestCounterView : public QuorvexGames::Ramfold::MVC::BaseUIView<TestCounterModel> {
public:
    void UpdateView(const TestCounterModel& model) override {
        // The text is null until OnAwake has bound it. The note is written regardless, so a count
        // of 3 gives "UpdateView 3" even without a text.
        if (_count != nullptr) _count->SetText(std::to_string(model.Count()));
        Note("UpdateView " + std::to_string(model.Count()));
    }
    void Initialize() override { Note("View.Initialize"); }

    Engine::UI::Text* CountText() const { return _count; }
    Journal* journal = nullptr;  // handed over by the controller

protected:
    // Binds the text by its node name, so the name here and the one in the template must agree.
    void OnAwake() override {
        Engine::Scene::TemplateBinder binder(GetNode(), "TestCounterView");
        _count = binder.Require<Engine::UI::Text>("Count");
    }

private:
    // Does nothing without a journal, so the view can also be used untraced.
    void Note(const std::string& what) {
        if (journal != nullptr) journal->push_back(what);
    }
    Engine::UI::Text* _count = nullptr;
};

// Bundles the services so that the screen, the popup and the missing-view controller can be built
// from the same fixture call.
struct CounterServices {
    std::shared_ptr<QuorvexGames::Ramfold::Services::UILoader::IUILoader> uiLoader;
    std::shared_ptr<QuorvexGames::Ramfold::Services::AssetLoader::IAssetLoader> assetLoader;
    std::shared_ptr<QuorvexGames::Ramfold::Services::Analytics::IAnalytics> analytics;
};

// A screen (Base = BaseUIController) or a popup (Base = BasePopupController).
template <template <class, class> class Base>
class CounterControllerOf : public Base<TestCounterModel, TestCounterView> {
public:
    CounterControllerOf(Engine::Scene::NodeRef canvas, const CounterServices& services, ContextScreen context,
                        Journal& journal, int startCount = 1)
        : Base<TestCounterModel, TestCounterView>(canvas, services.uiLoader, services.assetLoader, services.analytics,
                                                  nullptr, context),
          _journal(journal),
          _startCount(startCount) {}

protected:
    Engine::Tasks::Task<std::shared_ptr<TestCounterModel>> CreateModelAsync() override {
        // The base depends on a template parameter, so its members are found only through this.
        const auto* view = this->View();
        const auto* parent = view != nullptr ? view->GetNode().Parent() : nullptr;
        // Records the view's parent at this moment, which shows whether the view already exists
        // and whether it has been moved yet.
        _journal.push_back("CreateModel, view under " + (parent != nullptr ? parent->Name() : std::string("nothing")));
        auto model = std::make_shared<TestCounterModel>();
        // Set before the model is returned, while nobody listens, so the start count causes no
        // draw of its own.
        model->SetCount(_startCount);
        co_return model;
    }
    Engine::Tasks::Task<TestCounterView*> CreateViewAsync() override {
        // Noted before the load begins, so the entry is there even if the load fails.
        _journal.push_back("CreateView");
        auto load = this->InstantiateViewAsync();
        TestCounterView* view = co_await std::move(load);
        // Has to happen before the controller initializes the view, or the "View.Initialize" entry
        // would be lost.
        if (view != nullptr) view->journal = &_journal;
        co_return view;
    }

private:
    // A reference to the caller's list, so clearing that list between stages also affects what
    // this controller appends to.
    Journal& _journal;
    int _startCount;
};

using TestCounterController = CounterControllerOf<QuorvexGames::Ramfold::MVC::BaseUIController>;
using TestCounterPopupController = CounterControllerOf<QuorvexGames::Ramfold::MVC::BasePopupController>;

// A screen whose template does not exist.
class MissingView : public QuorvexGames::Ramfold::MVC::BaseUIView<TestCounterModel> {
public:
    void UpdateView(const TestCounterModel&) override {}
};
class MissingViewController : public QuorvexGames::Ramfold::MVC::BaseUIController<TestCounterModel, MissingView> {
public:
    MissingViewController(Engine::Scene::NodeRef canvas, const CounterServices& services)
        : BaseUIController(canvas, services.uiLoader, services.assetLoader, services.analytics, nullptr,
                           ContextScreen::Not_Set) {}

protected:
    // Succeeds on purpose, so that the view is the only part of this start-up that can fail.
    Engine::Tasks::Task<std::shared_ptr<TestCounterModel>> CreateModelAsync() override {
        co_return std::make_shared<TestCounterModel>();
    }
    Engine::Tasks::Task<MissingView*> CreateViewAsync() override {
        auto load = InstantiateViewAsync();
        // Catches nothing, so a failed load reaches whoever awaits this task.
        co_return co_await std::move(load);
    }
};

// The same triad as a widget placed on a template.
class TestCounterComponentController
    : public QuorvexGames::Ramfold::MVC::BaseComponentController<TestCounterModel, TestCounterView> {
public:
    // Exposes the source kept by the base class, which tests have no other way to read here.
    const std::string& Source() const { return _source; }

protected:
    Engine::Tasks::Task<std::shared_ptr<TestCounterModel>> CreateModelAsync() override {
        auto model = std::make_shared<TestCounterModel>();
        // A fixed count that differs from the model's initial 0, so a drawn 7 proves that this
        // model was used. No journal entry is made here.
        model->SetCount(7);
        co_return model;
    }
};

}  // namespace RamfoldTests::Counter
