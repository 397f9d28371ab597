#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string_view>

#include "game/Environment/EnvironmentType.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Environment {

// Selects the running environment and switches the development aids (the debug console and
// informational logging). The build decides what can be reached: RAMFOLD_DEFAULT_ENV is the
// build's environment, a Dev executable that registered its development build is a Dev build
// too, and only a Dev build can run Dev; a Prod build refuses a Dev request (logged) and keeps
// every development aid off.
class Environment : public Services::IInitialize {
public:
    static constexpr ::QuorvexGames::Ramfold::Environment::EnvironmentType BUILD_ENVIRONMENT =
        std::string_view(RAMFOLD_DEFAULT_ENV) == "Dev" ? ::QuorvexGames::Ramfold::Environment::EnvironmentType::Dev
                                                       : ::QuorvexGames::Ramfold::Environment::EnvironmentType::Prod;

    // BUILD_ENVIRONMENT, or Dev once a Dev executable registered its development build.
    static ::QuorvexGames::Ramfold::Environment::EnvironmentType BuildEnvironment();

    // `requested` is the app's --env choice; none runs the build's environment.
    explicit Environment(std::optional<::QuorvexGames::Ramfold::Environment::EnvironmentType> requested = std::nullopt,
                         bool isNeedShowLogs = false);

    // The running environment for the whole system; Prod until InitializeAsync sets it.
    static ::QuorvexGames::Ramfold::Environment::EnvironmentType EnvironmentType() { return _current.load(); }

    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "Environment"; }
    Engine::Tasks::Task<void> InitializeAsync() override;

    // The environment this instance will publish.
    ::QuorvexGames::Ramfold::Environment::EnvironmentType SelectedEnvironment() const { return _environmentType; }
    // Called when the debug console's object is activated (Dev only).
    void SetDebugConsole(std::function<void()> activate) { _debugConsole = std::move(activate); }
    bool IsDebugConsoleActive() const { return _isDebugConsoleActive; }

protected:
    // The build is a parameter here only so tests can exercise both kinds of build.
    Environment(std::optional<::QuorvexGames::Ramfold::Environment::EnvironmentType> requested, bool isNeedShowLogs,
                ::QuorvexGames::Ramfold::Environment::EnvironmentType build);

private:
    static inline std::atomic<::QuorvexGames::Ramfold::Environment::EnvironmentType> _current{
        ::QuorvexGames::Ramfold::Environment::EnvironmentType::Prod};

    ::QuorvexGames::Ramfold::Environment::EnvironmentType _build;
    ::QuorvexGames::Ramfold::Environment::EnvironmentType _environmentType;
    bool _isNeedShowLogs;
    bool _isDebugConsoleActive = false;
    std::function<void()> _debugConsole;
};

}  // namespace QuorvexGames::Ramfold::Environment
