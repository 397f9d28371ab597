/*
 * Keeps at most one development build for the whole process, null until one is registered.
 */
#include "game/Environment/DevelopmentBuild.h"

#include <memory>
#include <utility>

namespace QuorvexGames::Ramfold::Environment {

namespace {
std::unique_ptr<DevelopmentBuild>& Registered() {
    static std::unique_ptr<DevelopmentBuild> build;
    return build;
}
}  // namespace

// Registering again destroys the previous object, so pointers returned earlier become invalid.
void RegisterDevelopmentBuild(DevelopmentBuild build) { Registered() = std::make_unique<DevelopmentBuild>(std::move(build)); }

const DevelopmentBuild* GetDevelopmentBuild() { return Registered().get(); }

}  // namespace QuorvexGames::Ramfold::Environment
