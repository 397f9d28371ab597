#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Reactive {

class CompositeDisposable;

// Something that releases what it holds. Dispose must be idempotent.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Runs an action once, on Dispose or on destruction, whichever comes first.
// Move-only, so a subscription has exactly one owner; drop it to unsubscribe.
class Disposable final : public IDisposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose) : _onDispose(std::move(onDispose)) {}
    Disposable(Disposable&& other) noexcept : _onDispose(std::exchange(other._onDispose, nullptr)) {}
    Disposable& operator=(Disposable&& other) noexcept;
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() override { Dispose(); }

    void Dispose() override;
    bool IsDisposed() const { return !_onDispose; }
    // Hands ownership to the group; the group disposes it.
    void AddTo(CompositeDisposable& group);

private:
    std::function<void()> _onDispose;
};

// A group disposed together. Items added after the group was disposed are
// disposed at once, so late subscriptions never leak past their owner.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override { Dispose(); }

    void Add(Disposable item);
    void Add(std::shared_ptr<IDisposable> item);
    void Add(std::function<void()> onDispose) { Add(Disposable(std::move(onDispose))); }

    // Disposes every item in the order added; the group stays disposed.
    void Dispose() override;
    // Disposes every item but keeps the group usable (views that re-subscribe on show).
    void Clear();

    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    static void DisposeAll(std::vector<std::shared_ptr<IDisposable>> items);

    std::vector<std::shared_ptr<IDisposable>> _items;
    bool _disposed = false;
};

}  // namespace Engine::Reactive
