#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/DI/Factory.h"
#include "engine/DI/Hooks.h"
#include "engine/DI/MemoryPool.h"
#include "engine/DI/SignalBus.h"
#include "engine/DI/TypeName.h"

namespace Engine::Loop {
class FrameLoop;
}  // namespace Engine::Loop

namespace Engine::DI {

class DiContainer;

namespace Detail {

struct Created {
    std::shared_ptr<void> object;  // points at the concrete class
    std::shared_ptr<IInitializable> initializable;
    std::shared_ptr<ITickable> tickable;
    std::shared_ptr<IDisposable> disposable;
};

struct Provider {
    std::string concreteName;
    const std::type_info* concreteType = nullptr;
    bool single = true;
    bool nonLazy = false;
    bool hasHooks = false;  // initializable or tickable: created at Start
    std::function<Created(DiContainer&)> create;
    Created instance;  // single bindings, once made
    bool resolving = false;
};

template <typename C>
Created MakeCreated(std::shared_ptr<C> object) {
    Created created;
    if constexpr (std::is_base_of_v<IInitializable, C>) created.initializable = object;
    if constexpr (std::is_base_of_v<ITickable, C>) created.tickable = object;
    if constexpr (std::is_base_of_v<IDisposable, C>) created.disposable = object;
    created.object = std::move(object);
    return created;
}

template <typename C>
constexpr bool HAS_START_HOOKS = std::is_base_of_v<IInitializable, C> || std::is_base_of_v<ITickable, C>;

}  // namespace Detail

// Options of one binding, set right after it is made.
class BindingHandle {
public:
    explicit BindingHandle(std::shared_ptr<Detail::Provider> provider) : _provider(std::move(provider)) {}
    // One shared instance per container (the default).
    BindingHandle& AsSingle() {
        _provider->single = true;
        return *this;
    }
    // A new instance for every request; the container keeps none and runs no hooks on it.
    BindingHandle& AsTransient() {
        _provider->single = false;
        return *this;
    }
    // Created when the container starts, in binding order, even if nobody asks.
    BindingHandle& NonLazy() {
        _provider->nonLazy = true;
        return *this;
    }

private:
    std::shared_ptr<Detail::Provider> _provider;
};

template <typename... Contracts>
class BindingBuilder {
    static_assert(sizeof...(Contracts) > 0, "Bind needs at least one contract type");

public:
    explicit BindingBuilder(DiContainer& container) : _container(container) {}

    // The factory names the constructor and resolves its collaborators.
    template <typename C>
    BindingHandle To(std::function<std::shared_ptr<C>(DiContainer&)> factory);

    template <typename C>
        requires std::is_default_constructible_v<C>
    BindingHandle To() {
        return To<C>([](DiContainer&) { return std::make_shared<C>(); });
    }

private:
    DiContainer& _container;
};

// Creates and wires the long-lived objects. Single bindings give one instance
// per container; one object bound under several contracts resolves to the same
// instance under each. A sub-container sees its parent's bindings and prefers
// its own; a parent's binding is always built in the parent.
//
// Start(): eager instances in binding order; then every single binding that
// implements IInitializable or ITickable is built (so these are never lazy),
// Initialize() runs on them in binding order, and the tickables join one tick
// on the frame loop in binding order. Bind before Start; binding after it is
// an error. Transient bindings get no hooks: their owner disposes them.
// Dispose() or destruction: IDisposable instances in reverse creation order,
// then the instances are released in that order (instance bindings count as
// created when bound). Main thread only; dispose a container before its frame
// loop and a child before its parent. A child holds its parent alive, so
// objects of a parent that keep child containers (pooled objects built in
// sub-containers) form a cycle that only an explicit Dispose() breaks.
class DiContainer : public std::enable_shared_from_this<DiContainer> {
public:
    explicit DiContainer(std::shared_ptr<DiContainer> parent = nullptr);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // The container must be owned by a shared_ptr.
    std::shared_ptr<DiContainer> CreateSubContainer();
    const std::shared_ptr<DiContainer>& Parent() const { return _parent; }

    void Install(IInstaller& installer) { installer.InstallBindings(*this); }
    template <typename TInstaller, typename... A>
    void Install(A&&... args) {
        TInstaller installer(std::forward<A>(args)...);
        installer.InstallBindings(*this);
    }

    template <typename... Contracts>
    [[nodiscard]] BindingBuilder<Contracts...> Bind() {
        return BindingBuilder<Contracts...>(*this);
    }

    // Binds an existing object; with no contracts listed, under its own class.
    template <typename... Contracts, typename T>
    BindingHandle BindInstance(std::shared_ptr<T> instance) {
        if (!instance) throw std::logic_error("DiContainer: BindInstance of a null " + TypeName<T>());
        auto provider = NewProvider<T>();
        provider->instance = Detail::MakeCreated<T>(instance);
        provider->create = [instance](DiContainer&) { return Detail::MakeCreated<T>(instance); };
        if constexpr (sizeof...(Contracts) == 0) {
            AddContract<T, T>(provider);
        } else {
            (AddContract<Contracts, T>(provider), ...);
        }
        _created.push_back(provider);
        return BindingHandle(provider);
    }

    // Binds Factory<T, Args...>: Create(args...) calls the method for a new T.
    template <typename T, typename... Args>
    BindingHandle BindFactory(typename Factory<T, Args...>::Method method) {
        using F = Factory<T, Args...>;
        return Bind<F>().template To<F>([method = std::move(method)](DiContainer& c) {
            return std::make_shared<F>(c, method, c._alive);
        });
    }

    // Binds MemoryPool<T, Args...>, filled with initialSize objects when first resolved.
    template <typename T, typename... Args>
    BindingHandle BindMemoryPool(std::size_t initialSize, typename MemoryPool<T, Args...>::CreateMethod create) {
        using P = MemoryPool<T, Args...>;
        return Bind<P>().template To<P>([create = std::move(create), initialSize](DiContainer& c) {
            return std::make_shared<P>(c, create, initialSize, c._alive);
        });
    }

    // Binds the pool and a Factory<T, Args...> whose Create spawns from it.
    template <typename T, typename... Args>
    void BindPooledFactory(std::size_t initialSize, typename MemoryPool<T, Args...>::CreateMethod create) {
        BindMemoryPool<T, Args...>(initialSize, std::move(create));
        BindFactory<T, Args...>([](DiContainer& c, Args... args) {
            return c.Resolve<MemoryPool<T, Args...>>()->Spawn(std::forward<Args>(args)...);
        });
    }

    // Gives this container its own signal bus, chained to the parent's.
    std::shared_ptr<SignalBus> InstallSignalBus();
    template <typename T>
    void DeclareSignal() {
        InstallSignalBus()->DeclareSignal<T>();
    }

    // A missing binding, several bindings, or a cycle is a std::logic_error naming the types.
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), true));
    }
    // Null when nothing is bound.
    template <typename T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), false));
    }
    // Every binding of T, the ancestors' first, each in binding order.
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> result;
        for (auto& object : ResolveAllErased(typeid(T))) {
            result.push_back(std::static_pointer_cast<T>(object));
        }
        return result;
    }
    template <typename T>
    bool HasBinding() const {
        return FindEntries(typeid(T)).second != nullptr;
    }

    // Creates the eager instances in binding order.
    void ResolveRoots();
    // ResolveRoots, the start-up hooks, then the tick list on the loop (by default the current one).
    void Start();
    void Start(Loop::FrameLoop* loop);
    void Dispose();

    bool IsStarted() const { return _started; }
    bool IsDisposed() const { return _disposed; }

private:
    template <typename... Contracts>
    friend class BindingBuilder;

    struct Entry {
        std::shared_ptr<Detail::Provider> provider;
        // Turns the concrete object into the contract's pointer (kept as void).
        std::shared_ptr<void> (*upcast)(const std::shared_ptr<void>&);
    };
    struct ResolveStack {
        std::vector<const std::type_info*> types;  // names are built only for errors
    };

    template <typename C>
    std::shared_ptr<Detail::Provider> NewProvider() {
        if (_started || _disposed) {
            throw std::logic_error("DiContainer: binding " + TypeName<C>() + " after the container started");
        }
        auto provider = std::make_shared<Detail::Provider>();
        provider->concreteName = TypeName<C>();
        provider->concreteType = &typeid(C);
        provider->hasHooks = Detail::HAS_START_HOOKS<C>;
        _providers.push_back(provider);
        return provider;
    }

    template <typename Contract, typename C>
    void AddContract(const std::shared_ptr<Detail::Provider>& provider) {
        static_assert(std::is_convertible_v<C*, Contract*>, "the bound class must implement every contract");
        _entries[std::type_index(typeid(Contract))].push_back(Entry{
            provider, [](const std::shared_ptr<void>& object) -> std::shared_ptr<void> {
                return std::shared_ptr<Contract>(std::static_pointer_cast<C>(object));
            }});
    }

    std::pair<DiContainer*, const std::vector<Entry>*> FindEntries(const std::type_index& type) const;
    std::shared_ptr<void> ResolveErased(const std::type_info& type, bool required);
    std::vector<std::shared_ptr<void>> ResolveAllErased(const std::type_info& type);
    std::shared_ptr<void> Get(const Entry& entry, const std::type_info& type);
    Detail::Created& Instance(const std::shared_ptr<Detail::Provider>& provider, const std::type_info& type);
    Detail::Created Make(Detail::Provider& provider, const std::type_info& type);
    std::string Chain(const std::type_info& last) const;
    void TickAll(float deltaTime);

    std::shared_ptr<DiContainer> _parent;
    std::shared_ptr<ResolveStack> _stack;
    std::vector<std::shared_ptr<Detail::Provider>> _providers;  // binding order
    std::unordered_map<std::type_index, std::vector<Entry>> _entries;
    std::vector<std::shared_ptr<Detail::Provider>> _created;        // every single, in creation order
    std::vector<std::shared_ptr<ITickable>> _tickables;
    Loop::FrameLoop* _loop = nullptr;
    std::uint64_t _tickId = 0;  // a Loop::TickId
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _started = false;
    bool _disposed = false;
};

template <typename... Contracts>
template <typename C>
BindingHandle BindingBuilder<Contracts...>::To(std::function<std::shared_ptr<C>(DiContainer&)> factory) {
    if (!factory) throw std::logic_error("DiContainer: binding " + TypeName<C>() + " without a factory");
    auto provider = _container.template NewProvider<C>();
    provider->create = [factory = std::move(factory)](DiContainer& c) {
        auto object = factory(c);
        if (!object) throw std::logic_error("DiContainer: the factory of " + TypeName<C>() + " returned null");
        return Detail::MakeCreated<C>(std::move(object));
    };
    (_container.template AddContract<Contracts, C>(provider), ...);
    return BindingHandle(provider);
}

}  // namespace Engine::DI
