/*
 * Routes type-erased signals to the nearest bus in the parent chain that has a channel for the
 * type. Subscribing adds a slot to that channel, firing calls the slots in subscription order, and
 * removal works by id. Slots are shared pointers, so a delivery in progress and a removal see the
 * same alive flag.
 */
#include "engine/DI/SignalBus.h"

#include "engine/Log/Log.h"

namespace Engine::DI {

std::shared_ptr<SignalBus::Channel> SignalBus::FindChannel(const std::type_index& type) const {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->_parent.get()) {
        if (auto it = bus->_channels.find(type); it != bus->_channels.end()) return it->second;
    }
    return nullptr;
}

SignalSubscriptionId SignalBus::SubscribeErased(const std::type_index& type, const std::string& name,
                                                std::function<void(const void*)> fn) {
    auto channel = FindChannel(type);
    if (!channel) {
        Log::Error("[SignalBus] : " + name + " is not declared; the subscription is ignored.");
        return 0;
    }
    // Ids come from the bus that owns the channel, so any bus in the chain can unsubscribe them.
    SignalBus* owner = this;
    while (owner->_channels.find(type) == owner->_channels.end()) owner = owner->_parent.get();
    // Ids are unique per owning bus, starting at 1, which leaves 0 free to mean no subscription.
    const SignalSubscriptionId id = owner->_nextId++;
    channel->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(fn)}));
    return id;
}

void SignalBus::FireErased(const std::type_index& type, const void* signal) {
    auto channel = FindChannel(type);
    if (!channel || channel->slots.empty()) return;
    // Callbacks may subscribe or unsubscribe and so change slots; the copy keeps the iteration
    // valid.
    const auto snapshot = channel->slots;
    for (const auto& slot : snapshot) {
        if (slot->alive && slot->fn) slot->fn(signal);
    }
}

Reactive::Disposable SignalBus::Scoped(const std::type_index& type, SignalSubscriptionId id) {
    if (id == 0) return {};
    // The weak pointer lets the handle outlive the channel, in which case disposing it does
    // nothing.
    return Reactive::Disposable([weak = std::weak_ptr<Channel>(FindChannel(type)), id] {
        if (auto channel = weak.lock()) Remove(*channel, id);
    });
}

void SignalBus::Remove(Channel& channel, SignalSubscriptionId id) {
    for (auto it = channel.slots.begin(); it != channel.slots.end(); ++it) {
        // The flag is cleared before erasing because a running delivery may still hold this slot
        // in its snapshot.
        if ((*it)->id == id) {
            (*it)->alive = false;
            channel.slots.erase(it);
            return;
        }
    }
}

}  // namespace Engine::DI
