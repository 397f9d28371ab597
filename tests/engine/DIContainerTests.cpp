/*
 * Exercises the dependency container through small services that write each construction,
 * initialisation and disposal into a shared journal. An installer binds the services, Start builds
 * them and runs their hooks, and the end of the container's scope disposes them; tests then
 * compare the journal with the exact expected order. Other fixtures count constructions, form a
 * dependency cycle or live in a pool. The tests also cover lifetimes, error texts, parent and
 * child containers, and disposal when one service throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "engine/Loop/FrameLoop.h"

using Engine::DI::DiContainer;
using Engine::DI::Factory;
using Engine::DI::IInstaller;
using Engine::DI::MemoryPool;

namespace Fixture {

// Records what the container does to the services, in order.
using Journal = std::vector<std::string>;

class IClock {
public:
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
class IPausable {
public:
    virtual ~IPausable() = default;
    virtual void Pause() = 0;
};

// Implements two contracts and all three lifecycle hooks, so one object can show both that
// contracts share an instance and that the hooks reach it.
class Clock final : public IClock,
                    public IPausable,
                    public Engine::DI::IInitializable,
                    public Engine::DI::ITickable,
                    public Engine::DI::IDisposable {
public:
    // Logging goes through the member because the parameter has been moved from by then.
    explicit Clock(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) { _journal->push_back("new Clock"); }
    int Now() const override { return _ticks; }
    void Pause() override {}
    void Initialize() override { _journal->push_back("init Clock"); }
    // Ignores the elapsed time and counts calls, so Now() equals the number of frames ticked.
    void Tick(float) override { ++_ticks; }
    void Dispose() override { _journal->push_back("dispose Clock"); }

private:
    std::shared_ptr<Journal> _journal;
    int _ticks = 0;
};

// Exposes the injected clock so that a test can compare it with the one the container hands out.
class IRefill {
public:
    virtual ~IRefill() = default;
    virtual std::shared_ptr<IClock> Clock() const = 0;
};
// Takes the clock in its constructor, so Clock has to exist before Refill, whichever was bound
// first.
class Refill final : public IRefill, public Engine::DI::IDisposable, public Engine::DI::IInitializable {
public:
    Refill(std::shared_ptr<IClock> clock, std::shared_ptr<Journal> journal)
        : _clock(std::move(clock)), _journal(std::move(journal)) {
        _journal->push_back("new Refill");
    }
    std::shared_ptr<IClock> Clock() const override { return _clock; }
    void Initialize() override { _journal->push_back("init Refill"); }
    void Dispose() override { _journal->push_back("dispose Refill"); }

private:
    std::shared_ptr<IClock> _clock;
    std::shared_ptr<Journal> _journal;
};

class Services final : public IInstaller {
public:
    explicit Services(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}
    void InstallBindings(DiContainer& c) override {
        // Makes the journal resolvable, so the factories below write to the same one the test
        // holds.
        c.BindInstance(_journal);
        // Bound first but built second: the container must still dispose Refill before Clock.
        c.Bind<IRefill>().To<Refill>([](DiContainer& d) {
            return std::make_shared<Refill>(d.Resolve<IClock>(), d.Resolve<Journal>());
        });
        // One binding with three contracts yields one shared object; Clock is listed as well
        // because a concrete type can be resolved only if it is bound as a contract.
        c.Bind<IClock, IPausable, Clock>().To<Clock>(
            [](DiContainer& d) { return std::make_shared<Clock>(d.Resolve<Journal>()); });
    }

private:
    std::shared_ptr<Journal> _journal;
};

struct Counter {
    // Shared by all containers in the process, so a test resets it before each part that counts.
    static inline int made = 0;
    Counter() { ++made; }
};

struct IA {
    virtual ~IA() = default;
};
struct IB {
    virtual ~IB() = default;
};
// A needs an IB and B needs an IA, so binding both through their factories forms a cycle. Tests
// that only want some object pass nullptr instead.
struct A final : IA {
    explicit A(std::shared_ptr<IB> b) : b(std::move(b)) {}
    std::shared_ptr<IB> b;
};
struct B final : IB {
    explicit B(std::shared_ptr<IA> a) : a(std::move(a)) {}
    std::shared_ptr<IA> a;
};

// The spawn arguments land in the fields and active tells which hook ran last, so tests can see
// what the pool did.
struct Sheep final : Engine::DI::IPoolable<float, float> {
    float x = 0;
    float y = 0;
    bool active = false;
    void OnSpawned(float px, float py) override {
        x = px;
        y = py;
        active = true;
    }
    void OnDespawned() override { active = false; }
};

}  // namespace Fixture

using namespace Fixture;

TEST(DiContainer, OneInstanceForEveryContractAndHooksRunInOrder) {
    auto journal = std::make_shared<Journal>();
    // Declared outside the block so that it outlives the container, which takes its tick list out
    // of the loop when it goes.
    Engine::Loop::FrameLoop loop(true);
    {
        auto c = std::make_shared<DiContainer>();
        c->Install<Services>(journal);
        EXPECT_TRUE(journal->empty());  // lazy: nothing built while installing

        c->Start(&loop);
        auto clock = c->Resolve<IClock>();
        // IClock is Clock's first base, so both pointers become the same void address. IPausable
        // lies at another offset, hence the dynamic_cast in the next check.
        EXPECT_EQ(std::static_pointer_cast<void>(clock),
                  std::static_pointer_cast<void>(std::shared_ptr<Clock>(c->Resolve<Clock>())));
        EXPECT_EQ(dynamic_cast<IPausable*>(clock.get()), c->Resolve<IPausable>().get());
        EXPECT_EQ(c->Resolve<IRefill>()->Clock(), clock);

        loop.AdvanceFrames(3);
        EXPECT_EQ(clock->Now(), 3);
    }
    // Building Refill pulls in Clock, so Clock is constructed first. Initialisation matches the
    // binding order, Refill then Clock, while disposal reverses construction, so Refill can still
    // use its clock when it is disposed.
    EXPECT_EQ(*journal, (Journal{"new Clock", "new Refill", "init Refill", "init Clock", "dispose Refill",
                                 "dispose Clock"}));
    EXPECT_EQ(loop.TickCount(), 0U);  // the tick list left the loop with the container
}

TEST(DiContainer, InstanceBindingServesEveryContractAndJoinsTheHooks) {
    auto journal = std::make_shared<Journal>();
    auto clock = std::make_shared<Clock>(journal);
    {
        DiContainer c;
        c.BindInstance<IClock, IPausable>(clock);
        EXPECT_EQ(c.Resolve<IClock>().get(), clock.get());
        EXPECT_EQ(c.Resolve<IPausable>().get(), static_cast<IPausable*>(clock.get()));
        // The instance is known only by the contracts listed in the call, not by its concrete
        // type.
        EXPECT_FALSE(c.HasBinding<Clock>());
        c.Start(nullptr);
    }
    // "new Clock" comes from the test's own make_shared; the container adds only the hooks. It
    // disposes the instance at the end of the block even though the test still holds a pointer to
    // it.
    EXPECT_EQ(*journal, (Journal{"new Clock", "init Clock", "dispose Clock"}));
}

TEST(DiContainer, LazyUntilResolvedEagerAtStartTransientPerRequest) {
    Counter::made = 0;
    DiContainer c;
    c.Bind<Counter>().To<Counter>();
    // Only bindings marked NonLazy are built ahead of a request, so the count stays at zero here.
    c.ResolveRoots();
    EXPECT_EQ(Counter::made, 0);
    EXPECT_EQ(c.Resolve<Counter>(), c.Resolve<Counter>());
    EXPECT_EQ(Counter::made, 1);

    Counter::made = 0;
    DiContainer eager;
    eager.Bind<Counter>().To<Counter>().NonLazy();
    eager.Start(nullptr);
    EXPECT_EQ(Counter::made, 1);
    EXPECT_THROW(eager.Bind<A>().To<A>([](DiContainer&) { return std::make_shared<A>(nullptr); }),
                 std::logic_error);  // bindings are closed once started

    Counter::made = 0;
    DiContainer transient;
    transient.Bind<Counter>().To<Counter>().AsTransient();
    // Both temporaries are alive during the comparison, so the second object cannot reuse the
    // first one's address.
    EXPECT_NE(transient.Resolve<Counter>(), transient.Resolve<Counter>());
    EXPECT_EQ(Counter::made, 2);
}

TEST(DiContainer, ResolutionErrorsNameTheTypes) {
    DiContainer c;
    // IClock is left unbound on purpose, so the failure occurs one level down and the message has
    // to show the path to it.
    c.Bind<IRefill>().To<Refill>([](DiContainer& d) {
        return std::make_shared<Refill>(d.Resolve<IClock>(), std::make_shared<Journal>());
    });
    c.Bind<IA>().To<A>([](DiContainer& d) { return std::make_shared<A>(d.Resolve<IB>()); });
    c.Bind<IB>().To<B>([](DiContainer& d) { return std::make_shared<B>(d.Resolve<IA>()); });
    c.Bind<Counter>().To<Counter>();
    // Binding a contract twice is accepted; only a single Resolve is ambiguous, while ResolveAll
    // returns both.
    c.Bind<Counter>().To<Counter>();

    struct Case {
        std::function<void()> resolve;
        std::vector<std::string> fragments;
    };
    const std::vector<Case> cases = {
        {[&] { c.Resolve<IClock>(); }, {"no binding for Fixture::IClock"}},
        {[&] { c.Resolve<IRefill>(); }, {"no binding for Fixture::IClock", "Fixture::IRefill -> Fixture::IClock"}},
        {[&] { c.Resolve<IA>(); }, {"cyclic dependency Fixture::IA -> Fixture::IB -> Fixture::IA"}},
        {[&] { c.Resolve<Counter>(); }, {"2 bindings for Fixture::Counter"}},
    };
    for (const auto& testCase : cases) {
        try {
            testCase.resolve();
            // Reached only when the resolve returned normally; an exception of another type would
            // leave the loop and fail the test.
            ADD_FAILURE() << "no error for " << testCase.fragments.front();
        } catch (const std::logic_error& e) {
            for (const auto& fragment : testCase.fragments) {
                EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
            }
        }
    }
    // A failed resolution leaves nothing half-built: the cycle is reported again, not a stale state.
    EXPECT_THROW(c.Resolve<IA>(), std::logic_error);
    // TryResolve reports an absent binding as null where Resolve throws.
    EXPECT_EQ(c.TryResolve<IClock>(), nullptr);
    EXPECT_EQ(c.ResolveAll<Counter>().size(), 2U);
}

TEST(DiContainer, SubContainerPrefersItsOwnAndBuildsParentBindingsInTheParent) {
    auto journal = std::make_shared<Journal>();
    auto project = std::make_shared<DiContainer>();
    project->Install<Services>(journal);
    auto scene = project->CreateSubContainer();
    auto ownJournal = std::make_shared<Journal>();
    // The child's own binding hides the parent's journal for requests made through the child, and
    // leaves the parent untouched.
    scene->BindInstance(ownJournal);
    scene->Bind<IB>().To<B>([](DiContainer&) { return std::make_shared<B>(nullptr); });

    EXPECT_EQ(scene->Resolve<Journal>(), ownJournal);
    EXPECT_EQ(project->Resolve<Journal>(), journal);
    // The parent's Clock takes the parent's journal even when asked through the child.
    scene->Resolve<IClock>();
    EXPECT_EQ(*journal, Journal{"new Clock"});
    EXPECT_TRUE(ownJournal->empty());
    EXPECT_EQ(scene->Resolve<IClock>(), project->Resolve<IClock>());
    EXPECT_FALSE(project->HasBinding<IB>());
    // Unlike Resolve, ResolveAll does not stop at the nearest container: it lists the parent's
    // instances first, then the child's.
    EXPECT_EQ(scene->ResolveAll<Journal>(), (std::vector<std::shared_ptr<Journal>>{journal, ownJournal}));

    scene.reset();  // the scene goes first; the project's services stay
    // No "dispose Clock" appears, because the clock was built in and belongs to the project even
    // though the scene asked for it.
    EXPECT_EQ(*journal, Journal{"new Clock"});
}

TEST(DiContainer, FactoriesMakeNewObjectsAndPoolsReuseThem) {
    auto c = std::make_shared<DiContainer>();
    c->BindFactory<A, int>([](DiContainer&, int) { return std::make_shared<A>(nullptr); });
    auto factory = c->Resolve<Factory<A, int>>();
    EXPECT_NE(factory->Create(1), factory->Create(2));

    int built = 0;
    // The 2 is the number of objects built in advance, which happens by the time the pool is
    // resolved; built is captured by reference to count them.
    c->BindPooledFactory<Sheep, float, float>(2, [&](DiContainer&) {
        ++built;
        return std::make_shared<Sheep>();
    });
    auto pool = c->Resolve<MemoryPool<Sheep, float, float>>();
    EXPECT_EQ(built, 2);
    // The factory draws from the same pool, which is why the pool accepts its object back in
    // Despawn and built does not rise.
    auto sheepFactory = c->Resolve<Factory<Sheep, float, float>>();
    auto first = sheepFactory->Create(1.0F, 2.0F);
    EXPECT_TRUE(first->active);
    EXPECT_FLOAT_EQ(first->y, 2.0F);
    pool->Despawn(first);
    EXPECT_FALSE(first->active);
    auto again = pool->Spawn(3.0F, 4.0F);
    auto second = pool->Spawn(5.0F, 6.0F);
    auto third = pool->Spawn(7.0F, 8.0F);  // pool empty: grows by one
    // Which of the two idle sheep comes out first is left open; one of them has to be the returned
    // one.
    EXPECT_TRUE(again == first || second == first);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool->NumActive(), 3U);

    Engine::Log::Capture capture;
    // An object the pool never made and a second return of the same object are each logged and
    // ignored, so only third ends up idle.
    pool->Despawn(std::make_shared<Sheep>());
    pool->Despawn(third);
    pool->Despawn(third);
    EXPECT_EQ(capture.Errors().size(), 2U);
    EXPECT_EQ(pool->NumInactive(), 1U);

    c->Dispose();
    // A factory pointer kept past Dispose stays valid as an object but refuses to create anything.
    EXPECT_THROW(factory->Create(3), std::logic_error);
}

TEST(DiContainer, DisposalReachesEveryoneWhenOneThrows) {
    struct Throws final : Engine::DI::IDisposable {
        void Dispose() override { throw std::runtime_error("boom"); }
    };
    auto journal = std::make_shared<Journal>();
    // Lives outside the block because the disposal error is logged only when the container is
    // destroyed.
    Engine::Log::Capture capture;
    {
        DiContainer c;
        c.Install<Services>(journal);
        c.Bind<Throws>().To<Throws>().NonLazy();
        c.Start(nullptr);  // no loop: logged, nothing ticks
        EXPECT_TRUE(capture.Contains("tickable"));
    }
    // Throws writes nothing to the journal, so its failure shows only in the log, while this entry
    // proves that Clock still got its Dispose.
    EXPECT_EQ(journal->back(), "dispose Clock");
    EXPECT_TRUE(capture.Contains("boom"));
}
