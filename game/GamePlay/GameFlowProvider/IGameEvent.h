#pragma once

#include <memory>

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

// Marker of the flow events of a match. Listeners tell events apart by class.
class IGameEvent {
public:
    virtual ~IGameEvent() = default;

protected:
    IGameEvent() = default;
    IGameEvent(const IGameEvent&) = default;
    IGameEvent& operator=(const IGameEvent&) = default;
};

using GameEventPtr = std::shared_ptr<const IGameEvent>;

// The event as class T, or null when it is of another class.
template <class T>
const T* As(const GameEventPtr& gameEvent) {
    return dynamic_cast<const T*>(gameEvent.get());
}

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
