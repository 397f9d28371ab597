#pragma once

#include <utility>

#include "game/GamePlay/Data/FieldData.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

// Marker of the messages of an online match connection (no connection exists yet).
class ISocketEvent {
public:
    virtual ~ISocketEvent() = default;

protected:
    ISocketEvent() = default;
    ISocketEvent(const ISocketEvent&) = default;
    ISocketEvent& operator=(const ISocketEvent&) = default;
};

struct PlayerJoinedEvent final : ISocketEvent {
    explicit PlayerJoinedEvent(Data::FieldDataPtr fieldData) : FieldData(std::move(fieldData)) {}
    Data::FieldDataPtr FieldData;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
