#include "engine/Reactive/Disposable.h"

namespace Engine::Reactive {

Disposable& Disposable::operator=(Disposable&& other) noexcept {
    if (this != &other) {
        Dispose();
        _onDispose = std::exchange(other._onDispose, nullptr);
    }
    return *this;
}

void Disposable::Dispose() {
    // Cleared before the call so a re-entrant Dispose from the action is a no-op.
    if (auto action = std::exchange(_onDispose, nullptr)) action();
}

void Disposable::AddTo(CompositeDisposable& group) { group.Add(std::move(*this)); }

void CompositeDisposable::Add(Disposable item) {
    if (item.IsDisposed()) return;
    Add(std::make_shared<Disposable>(std::move(item)));
}

void CompositeDisposable::Add(std::shared_ptr<IDisposable> item) {
    if (!item) return;
    if (_disposed) {
        item->Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
    if (_disposed) return;
    _disposed = true;
    DisposeAll(std::exchange(_items, {}));
}

void CompositeDisposable::Clear() { DisposeAll(std::exchange(_items, {})); }

void CompositeDisposable::DisposeAll(std::vector<std::shared_ptr<IDisposable>> items) {
    // The list is taken out first: an item's dispose may add to or clear this group.
    for (auto& item : items) item->Dispose();
}

}  // namespace Engine::Reactive
