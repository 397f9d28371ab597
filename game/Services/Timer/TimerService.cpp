#include "game/Services/Timer/TimerService.h"

#include <string>
#include <utility>

#include "engine/Device/Clock.h"
#include "engine/Loop/FrameLoop.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Timer/ClockRange.h"

namespace QuorvexGames::Ramfold::Services::Timer {

using Engine::Device::Clock;

TimerService::TimerService(std::shared_ptr<User::IUserService> userService) : _userService(std::move(userService)) {
    if (_userService) _userDataSaving = _userService->UserDataSaving().Subscribe([this] { OnUserDataSaving(); });
}

Engine::Tasks::Task<void> TimerService::InitializeAsync() {
    StartClock();
    co_return;
}

void TimerService::StartClock() {
    _currentTimeTicks = Clock::Now();
    const auto data = _userService ? _userService->GetData() : nullptr;
    std::int64_t saved = data ? data->LastExitTimeTicks() : 0;
    if (saved < 0 || saved > LAST_CLOCK_TICKS) {
        DebugManager::WriteError("[TimerService] : the saved exit time " + std::to_string(saved) +
                                 " ticks is outside the clock's range; the time away counts from now.");
        saved = 0;
    }
    // No saved exit: a first start has no time away.
    _lastExitTimeTicks = saved != 0 ? saved : _currentTimeTicks;
    _running = true;
    _initTimersHandler.Raise();
}

void TimerService::SaveTimers() {
    if (const auto data = _userService ? _userService->GetData() : nullptr) {
        data->SetLastExitTimeTicks(Clock::Now());
    }
    _running = false;
    _saveTimersHandler.Raise();
}

void TimerService::OnUserDataSaving() {
    // A record written while playing is what a kill leaves behind: its exit time must be the
    // moment the flock refill's countdown in the same write was taken, or the next start
    // credits the time since the last pause again. Once saved, the pause's values stand.
    if (!_running) return;
    if (const auto data = _userService ? _userService->GetData() : nullptr) data->SetLastExitTimeTicks(Clock::Now());
}

double TimerService::GetSecondsSinceLastLogin() const {
    const std::int64_t away = _currentTimeTicks - _lastExitTimeTicks;
    if (away <= 0) return 0.0;
    return static_cast<double>(away) / static_cast<double>(Clock::TICKS_PER_SECOND);
}

bool TimerService::IsNewDayStarted() const {
    return Clock::DatePart(_currentTimeTicks) > Clock::DatePart(_lastExitTimeTicks);
}

double TimerService::GetSecondsUntilNextDayStarts() const {
    const std::int64_t now = Clock::Now();
    const std::int64_t nextMidnight = Clock::DatePart(now + Clock::TICKS_PER_DAY);
    return static_cast<double>(nextMidnight - now) / static_cast<double>(Clock::TICKS_PER_SECOND);
}

void TimerService::Tick(float deltaTime) {
    const auto* loop = Engine::Loop::FrameLoop::Current();
    const float dt = loop ? loop->UnscaledDeltaTime() : deltaTime;
    _currentTimeTicks += static_cast<std::int64_t>(dt * static_cast<float>(Clock::TICKS_PER_SECOND));
}

}  // namespace QuorvexGames::Ramfold::Services::Timer
