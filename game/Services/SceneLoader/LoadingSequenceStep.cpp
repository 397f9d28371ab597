/*
 * Builds the launcher's unit of work, either from a plain function or from a SequenceGroup member
 * whose service is to be initialised. Both ways end in the first constructor, so a step always has
 * something to call.
 */
#include "game/Services/SceneLoader/LoadingSequenceStep.h"

#include <stdexcept>
#include <utility>

namespace QuorvexGames::Ramfold::Services::SceneLoader {

LoadingSequenceStep::LoadingSequenceStep(StepFunction step, std::string ownerName, bool isNeedCheckInternet,
                                         bool executeOnMainThread)
    : _step(std::move(step)),
      _ownerName(std::move(ownerName)),
      _isNeedCheckInternet(isNeedCheckInternet),
      _executeOnMainThread(executeOnMainThread) {
    // Refused here, where the step is made; an empty function would otherwise throw only once the
    // launcher calls it.
    if (!_step) throw std::invalid_argument("LoadingSequenceStep needs work to run");
}

namespace {
const std::shared_ptr<IInitialize>& Checked(const SequenceGroup& member) {
    if (!member.InitializeMethod()) throw std::invalid_argument("SequenceGroup without a service");
    return member.InitializeMethod();
}
}  // namespace

LoadingSequenceStep::LoadingSequenceStep(const SequenceGroup& member)
    : LoadingSequenceStep([service = Checked(member)] { return service->InitializeAsync(); },
                          std::string(Checked(member)->ClassName()), Checked(member)->IsNeedCheckInternet(),
                          member.InitializeOnMainThread()) {}

}  // namespace QuorvexGames::Ramfold::Services::SceneLoader
