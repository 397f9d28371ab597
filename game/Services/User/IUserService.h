#pragma once

#include <memory>

#include "engine/Reactive/Event.h"
#include "game/Services/IInitialize.h"
#include "game/Services/User/Data/IUserData.h"

namespace QuorvexGames::Ramfold::Services::User {

// Owns the saved user record for the whole run.
class IUserService : public IInitialize {
public:
    ~IUserService() override = default;

    // The record; null until the start-up has loaded or created it.
    virtual std::shared_ptr<Data::IUserData> GetData() const = 0;
    // Writes the record to the device store; nothing before the start-up ended. True when the
    // record reached the disk (or there was nothing to write yet).
    virtual bool FlushUserData() = 0;
    // Erases the device store's files and writes nothing more this run; nothing before the start-up ended.
    virtual void ResetUserData() = 0;
    // Raised just before the record is written (the auto-save, a pause, a quit), so what counts
    // time can put its current state into the same write.
    virtual Engine::Reactive::Event<>& UserDataSaving() = 0;
    // Raised once the record has reached the disk, whoever asked for the write.
    virtual Engine::Reactive::Event<>& UserDataSaved() = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User
