/*
 * Resolves, builds, starts and disposes the objects of a container tree. A request finds entries
 * by contract type, moves to the container that owns the binding, and there reuses the stored
 * instance or runs the provider's create function, which may resolve further types recursively.
 * Single instances are recorded in _created as they are built, and Dispose walks that list
 * backwards. Dispose also drops the _alive token, which makes factories and growing pools throw
 * from then on.
 */
#include "engine/DI/DiContainer.h"

#include <exception>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"

namespace Engine::DI {

// Parent and child share one resolve stack, so an error chain stays whole when a child's request
// continues in the parent. _parent is initialised before _stack, which reads it.
DiContainer::DiContainer(std::shared_ptr<DiContainer> parent)
    : _parent(std::move(parent)), _stack(_parent ? _parent->_stack : std::make_shared<ResolveStack>()) {}

DiContainer::~DiContainer() { Dispose(); }

std::shared_ptr<DiContainer> DiContainer::CreateSubContainer() {
    return std::make_shared<DiContainer>(shared_from_this());
}

// The first call binds the bus and later calls only resolve it. A first call after Start throws,
// because NewProvider no longer accepts bindings.
std::shared_ptr<SignalBus> DiContainer::InstallSignalBus() {
    auto it = _entries.find(std::type_index(typeid(SignalBus)));
    if (it == _entries.end()) {
        Bind<SignalBus>().To<SignalBus>([](DiContainer& c) {
            return std::make_shared<SignalBus>(c._parent ? c._parent->TryResolve<SignalBus>() : nullptr);
        });
    }
    return Resolve<SignalBus>();
}

std::pair<DiContainer*, const std::vector<DiContainer::Entry>*> DiContainer::FindEntries(
    const std::type_index& type) const {
    // The nearest container with a binding wins outright: one binding here hides two in the
    // parent, and the request is not ambiguous.
    for (const DiContainer* c = this; c != nullptr; c = c->_parent.get()) {
        if (auto it = c->_entries.find(type); it != c->_entries.end() && !it->second.empty()) {
            return {const_cast<DiContainer*>(c), &it->second};
        }
    }
    return {nullptr, nullptr};
}

std::string DiContainer::Chain(const std::type_info& last) const {
    std::string chain;
    for (const auto* type : _stack->types) chain += Demangle(*type) + " -> ";
    return chain + Demangle(last);
}

std::shared_ptr<void> DiContainer::ResolveErased(const std::type_info& type, bool required) {
    if (_disposed) throw std::logic_error("DiContainer: resolving " + Demangle(type) + " from a disposed container");
    auto [owner, entries] = FindEntries(type);
    if (entries == nullptr) {
        if (!required) return nullptr;
        throw std::logic_error("DiContainer: no binding for " + Demangle(type) +
                               (_stack->types.empty() ? std::string() : " (resolving " + Chain(type) + ")"));
    }
    if (entries->size() > 1) {
        throw std::logic_error("DiContainer: " + std::to_string(entries->size()) + " bindings for " +
                               Demangle(type) + "; resolve them with ResolveAll");
    }
    // The create function receives the owner, not the asking container, so a parent's object
    // cannot pick up a child's override.
    return owner->Get(entries->front(), type);
}

std::vector<std::shared_ptr<void>> DiContainer::ResolveAllErased(const std::type_info& type) {
    if (_disposed) throw std::logic_error("DiContainer: resolving " + Demangle(type) + " from a disposed container");
    std::vector<DiContainer*> lineage;
    for (DiContainer* c = this; c != nullptr; c = c->_parent.get()) lineage.insert(lineage.begin(), c);
    std::vector<std::shared_ptr<void>> result;
    for (DiContainer* c : lineage) {
        auto it = c->_entries.find(std::type_index(type));
        if (it == c->_entries.end()) continue;
        // A copy: building one may not add bindings, but keep the loop independent of the map.
        const auto entries = it->second;
        for (const auto& entry : entries) result.push_back(c->Get(entry, type));
    }
    return result;
}

// The stored pointer addresses the concrete object. With multiple inheritance the contract's part
// may sit at another address, so upcast must run before Resolve casts the void pointer to the
// contract.
std::shared_ptr<void> DiContainer::Get(const Entry& entry, const std::type_info& type) {
    if (entry.provider->single) return entry.upcast(Instance(entry.provider, type).object);
    return entry.upcast(Make(*entry.provider, type).object);
}

Detail::Created& DiContainer::Instance(const std::shared_ptr<Detail::Provider>& provider, const std::type_info& type) {
    if (_disposed) throw std::logic_error("DiContainer: resolving " + Demangle(type) + " from a disposed container");
    if (!provider->instance.object) {
        provider->instance = Make(*provider, type);
        // Recorded after Make returns, so collaborators built inside it come first: if A resolves
        // B, the list reads B, A and A is disposed before B. If Make throws, nothing is stored and
        // the next request tries again.
        _created.push_back(provider);
    }
    return provider->instance;
}

Detail::Created DiContainer::Make(Detail::Provider& provider, const std::type_info& type) {
    // The flag is set only while this provider's own create is running further up the call chain:
    // A needs B needs A throws with the chain A -> B -> A.
    if (provider.resolving) {
        throw std::logic_error("DiContainer: cyclic dependency " + Chain(type));
    }
    // Also unwinds when create throws; a flag left set would make the next request report a false
    // cycle.
    struct Guard {
        Detail::Provider& provider;
        ResolveStack& stack;
        ~Guard() {
            provider.resolving = false;
            stack.types.pop_back();
        }
    };
    provider.resolving = true;
    _stack->types.push_back(&type);
    Guard guard{provider, *_stack};
    return provider.create(*this);
}

void DiContainer::ResolveRoots() {
    const auto providers = _providers;
    for (const auto& provider : providers) {
        if (provider->nonLazy) {
            if (provider->single) {
                Instance(provider, *provider->concreteType);
            } else {
                Make(*provider, *provider->concreteType);
            }
        }
    }
}

void DiContainer::Start() { Start(Loop::FrameLoop::Current()); }

void DiContainer::Start(Loop::FrameLoop* loop) {
    if (_started || _disposed) {
        Log::Error("[DiContainer] : Start called on a container that already started; ignored.");
        return;
    }
    // Set before anything is built, so a factory or Initialize that tries to bind gets an
    // exception.
    _started = true;
    ResolveRoots();
    const auto providers = _providers;
    for (const auto& provider : providers) {
        if (provider->single && provider->hasHooks) Instance(provider, *provider->concreteType);
    }
    // A separate pass, so the first Initialize already finds the other hooked singles built.
    for (const auto& provider : providers) {
        if (provider->single && provider->instance.initializable) provider->instance.initializable->Initialize();
    }
    for (const auto& provider : providers) {
        if (provider->single && provider->instance.tickable) _tickables.push_back(provider->instance.tickable);
    }
    if (_tickables.empty()) return;
    if (loop == nullptr) {
        Log::Error("[DiContainer] : no frame loop is current; " + std::to_string(_tickables.size()) +
                   " tickable services will not tick.");
        return;
    }
    _loop = loop;
    _tickId = loop->AddTick([this](float deltaTime) { TickAll(deltaTime); });
}

void DiContainer::TickAll(float deltaTime) {
    // A tick may dispose the container, which clears _tickables; the copy keeps this loop valid
    // and the check below ends it early.
    const auto tickables = _tickables;
    for (const auto& tickable : tickables) {
        if (_disposed) return;
        tickable->Tick(deltaTime);
    }
}

void DiContainer::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_loop != nullptr) _loop->RemoveTick(_tickId);
    _loop = nullptr;
    _tickables.clear();
    _alive.reset();
    auto created = std::move(_created);
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        if (auto& disposable = (*it)->instance.disposable) {
            try {
                disposable->Dispose();
            } catch (const std::exception& e) {
                // Every other object still gets its disposal.
                Log::Error("[DiContainer] : disposing " + (*it)->concreteName + " failed: " + e.what());
            }
        }
    }
    // Released only after the disposal pass, so a Dispose can still reach collaborators that were
    // disposed before it. The instance is cleared explicitly because a BindingHandle may still
    // hold the provider.
    for (auto it = created.rbegin(); it != created.rend(); ++it) (*it)->instance = {};
    _entries.clear();
    _providers.clear();
}

}  // namespace Engine::DI
