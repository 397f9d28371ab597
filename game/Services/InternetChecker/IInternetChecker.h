#pragma once

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::InternetChecker {

// Whether the internet can be reached, with the user's retry latch on top.
class IInternetChecker : public IInitialize {
public:
    ~IInternetChecker() override = default;

    // Whether the network is usable: raised on a status change and on every retry press.
    virtual Engine::Reactive::Event<bool>& InternetStatus() = 0;
    // The latch and the raw status both set: what every waiting caller tests.
    virtual bool IsAvailable() const = 0;
    // The raw status of the last decided check, regardless of the latch.
    virtual bool IsInternetAvailable() const = 0;
    // One check with the given retry budget; ends at once when a check is already running.
    virtual Engine::Tasks::Task<void> CheckInternet(int retryAmount) = 0;
    // The user's retry.
    virtual void SetRetryInternetAvailability(bool isClicked) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::InternetChecker
