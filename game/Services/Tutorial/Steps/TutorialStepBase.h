#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Reactive/Disposable.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Signals/TutorialStepStartSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial {
class TutorialModel;
}

namespace QuorvexGames::Ramfold::Services::UILoader {
class IUILoader;
}

namespace QuorvexGames::Ramfold::Services::Tutorial::Steps {

// One lesson of the tutorial. The tutorial service starts it when its screen asks and it is the
// current step, and awaits FinishStep when the screen reports the lesson done. The two callbacks
// come from the screen's start request and run once each.
class TutorialStepBase : public Engine::Reactive::IDisposable {
public:
    using ScreenSignalType = Signals::TutorialStepStartSignal::TutorialScreenSignal;
    using Token = std::uint64_t;

    explicit TutorialStepBase(std::shared_ptr<UILoader::IUILoader> uiLoader);
    ~TutorialStepBase() override = default;
    TutorialStepBase(const TutorialStepBase&) = delete;
    TutorialStepBase& operator=(const TutorialStepBase&) = delete;

    void Dispose() override;
    virtual ScreenSignalType ScreenSignal() const = 0;
    virtual int StepId() const = 0;
    // The class name: what analytics and the back end are told.
    virtual std::string_view ClassName() const = 0;
    virtual void StartStep() = 0;
    // Fades the step's panel out, then runs the finish callback.
    virtual Engine::Tasks::Task<void> FinishStep();

    bool IsActive() const { return _isActive; }
    void SetStepIsActive(bool isActive) { _isActive = isActive; }
    // Replace every callback held.
    void SetOnFinishEvent(std::function<void()> onFinish);
    void SetOnStepStartedEvent(std::function<void(int)> onStepStarted);
    // Add one beside those held; the token removes it again. Empty functions give token 0.
    Token SubscribeOnFinish(std::function<void()> onFinish);
    void UnsubscribeOnFinish(Token token);
    Token SubscribeOnStepStarted(std::function<void(int)> onStepStarted);
    void UnsubscribeOnStepStarted(Token token);

protected:
    // Run and clear: a callback never runs twice for one request.
    void PlayFinishedEvent();
    void PlayOnStepStartedEvent();
    // Shows the tutorial popup with the model; does not wait for the panel's fade-in.
    void OpenTutorialView(std::shared_ptr<MVC::Popups::Tutorial::TutorialModel> model, const std::string& source);
    // The model of this step's panel.
    std::shared_ptr<MVC::Popups::Tutorial::TutorialModel> CreateModel() const;
    // The usual start: this step's panel, nothing else.
    void OpenOwnPanel();

    std::shared_ptr<UILoader::IUILoader> _uiLoader;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;

private:
    template <class F>
    struct Callbacks {
        Token Add(F fn) {
            if (!fn) return 0;
            list.emplace_back(++next, std::move(fn));
            return next;
        }
        void Remove(Token token) { std::erase_if(list, [token](const auto& e) { return e.first == token; }); }
        std::vector<std::pair<Token, F>> Take() { return std::exchange(list, {}); }
        std::vector<std::pair<Token, F>> list;
        Token next = 0;
    };

    bool _isActive = false;
    Callbacks<std::function<void()>> _onFinish;
    Callbacks<std::function<void(int)>> _onStepStarted;
};

}  // namespace QuorvexGames::Ramfold::Services::Tutorial::Steps
