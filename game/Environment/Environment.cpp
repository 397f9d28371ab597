/*
 * Settles whether the game runs as Dev or Prod and publishes the result. The constructor weighs
 * the request against the build, so a development build has to be registered before it runs.
 * InitializeAsync then stores the choice in the shared static, activates the debug console and
 * sets the log switch, so the console callback must be set before that call.
 */
#include "game/Environment/Environment.h"

#include <string>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Environment/DevelopmentBuild.h"

namespace QuorvexGames::Ramfold::Environment {

using Type = ::QuorvexGames::Ramfold::Environment::EnvironmentType;

std::string_view ToString(Type type) { return type == Type::Dev ? "Dev" : "Prod"; }

std::optional<Type> ParseEnvironmentType(std::string_view text) {
    if (text == "Prod") return Type::Prod;
    if (text == "Dev") return Type::Dev;
    return std::nullopt;
}

Type Environment::BuildEnvironment() {
    return BUILD_ENVIRONMENT == Type::Dev || GetDevelopmentBuild() != nullptr ? Type::Dev : Type::Prod;
}

Environment::Environment(std::optional<Type> requested, bool isNeedShowLogs)
    : Environment(requested, isNeedShowLogs, BuildEnvironment()) {}

Environment::Environment(std::optional<Type> requested, bool isNeedShowLogs, Type build)
    : _build(build), _environmentType(requested.value_or(build)), _isNeedShowLogs(isNeedShowLogs) {
    if (_build == Type::Prod && _environmentType == Type::Dev) {
        DebugManager::WriteError("[Environment] : Dev was requested, but this is a Prod build; running Prod.");
        _environmentType = Type::Prod;
    }
    // Logging depends on the build and not on the chosen environment: a Dev build asked to run
    // Prod keeps its informational logs.
    if (_build == Type::Prod && _isNeedShowLogs) {
        DebugManager::WriteError("[Environment] : informational logs stay off in a Prod build.");
        _isNeedShowLogs = false;
    }
}

Engine::Tasks::Task<void> Environment::InitializeAsync() {
    _current.store(_environmentType);
    if (_environmentType == Type::Dev && _build == Type::Dev) {
        // The flag is set even when no console callback was given.
        _isDebugConsoleActive = true;
        if (_debugConsole) _debugConsole();
    }
    DebugManager::EnableLogs = _isNeedShowLogs;
    DebugManager::WriteLog("Current environment is " + std::string(ToString(_environmentType)) + "  !!!");
    co_return;
}

}  // namespace QuorvexGames::Ramfold::Environment
