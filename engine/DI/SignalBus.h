#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/DI/TypeName.h"
#include "engine/Reactive/Disposable.h"

namespace Engine::DI {

using SignalSubscriptionId = std::uint64_t;

// Signals by type, delivered synchronously on the caller's thread (the main
// thread): every subscriber has run when Fire returns. Subscribers added
// during a delivery wait for the next one; subscribers removed during a
// delivery are skipped if they have not run yet.
//
// A bus may have a parent (a scene container's bus has the project's). A
// signal lives on the nearest bus that declares it: subscribing, unsubscribing
// and firing on a child for a signal declared only in an ancestor act on that
// ancestor, so a scene fires and hears project-wide signals; a signal declared
// in a child is unknown to its parent.
class SignalBus {
public:
    explicit SignalBus(std::shared_ptr<SignalBus> parent = nullptr) : _parent(std::move(parent)) {}
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <typename T>
    void DeclareSignal() {
        auto& channel = _channels[std::type_index(typeid(T))];
        if (!channel) channel = std::make_shared<Channel>(Channel{TypeName<T>(), {}});
    }

    template <typename T>
    bool IsDeclared() const {
        return FindChannel(typeid(T)) != nullptr;
    }

    // An undeclared signal is logged and gets id 0, which unsubscribes nothing.
    template <typename T>
    SignalSubscriptionId Subscribe(std::function<void(const T&)> callback) {
        return SubscribeErased(typeid(T), TypeName<T>(), [cb = std::move(callback)](const void* signal) {
            if (cb) cb(*static_cast<const T*>(signal));
        });
    }
    template <typename T>
    SignalSubscriptionId Subscribe(std::function<void()> callback) {
        return SubscribeErased(typeid(T), TypeName<T>(), [cb = std::move(callback)](const void*) {
            if (cb) cb();
        });
    }

    // Unsubscribes when disposed; safe to outlive the bus.
    template <typename T>
    [[nodiscard]] Reactive::Disposable SubscribeScoped(std::function<void(const T&)> callback) {
        const auto id = Subscribe<T>(std::move(callback));
        return Scoped(typeid(T), id);
    }

    // Not subscribed, or undeclared: nothing happens.
    template <typename T>
    void Unsubscribe(SignalSubscriptionId id) {
        if (auto channel = FindChannel(typeid(T))) Remove(*channel, id);
    }

    // Undeclared or without subscribers: nothing happens.
    template <typename T>
    void Fire(const T& signal) {
        FireErased(typeid(T), &signal);
    }
    template <typename T>
    void Fire() {
        const T signal{};
        FireErased(typeid(T), &signal);
    }

    template <typename T>
    std::size_t SubscriberCount() const {
        auto channel = FindChannel(typeid(T));
        return channel ? channel->slots.size() : 0;
    }

private:
    struct Slot {
        SignalSubscriptionId id;
        std::function<void(const void*)> fn;
        bool alive = true;
    };
    struct Channel {
        std::string name;
        std::vector<std::shared_ptr<Slot>> slots;
    };

    std::shared_ptr<Channel> FindChannel(const std::type_index& type) const;
    SignalSubscriptionId SubscribeErased(const std::type_index& type, const std::string& name,
                                         std::function<void(const void*)> fn);
    void FireErased(const std::type_index& type, const void* signal);
    Reactive::Disposable Scoped(const std::type_index& type, SignalSubscriptionId id);
    static void Remove(Channel& channel, SignalSubscriptionId id);

    std::shared_ptr<SignalBus> _parent;
    std::unordered_map<std::type_index, std::shared_ptr<Channel>> _channels;
    SignalSubscriptionId _nextId = 1;
};

}  // namespace Engine::DI
