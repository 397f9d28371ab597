#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFacade.h"

#include <algorithm>
#include <vector>

#include "engine/UI/AnimatorComponent.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockRegistry.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepInstaller.h"
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepStateManager.h"
#include "game/Services/Audio/IAudioService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

using Engine::DI::DiContainer;
using Engine::Scene::Node;
using Engine::Scene::Vec3;
using Sheep::SheepStateManager;

namespace {

// Runs a pooled sheep's state machine once a frame while its object is active,
// so a sheep resting in the pool costs nothing.
class SheepKernel final : public Engine::Scene::Component {
public:
    explicit SheepKernel(std::weak_ptr<Engine::DI::ITickable> tickable) : _tickable(std::move(tickable)) { WantTicks(); }
    void Tick(float deltaTime) override {
        if (auto tickable = _tickable.lock()) tickable->Tick(deltaTime);
    }

private:
    std::weak_ptr<Engine::DI::ITickable> _tickable;
};

// Draws the sheep further back (greater depth) first; the order changes only when
// sheep are placed, so the check is one pass over the children.
class SheepFlockDepthOrder final : public Engine::Scene::Component {
public:
    SheepFlockDepthOrder() { WantTicks(); }
    void Tick(float) override {
        Node& group = GetNode();
        const std::size_t count = group.ChildCount();
        bool sorted = true;
        for (std::size_t i = 1; i < count && sorted; ++i) {
            sorted = Depth(*group.Child(i - 1)) >= Depth(*group.Child(i));
        }
        if (sorted) return;
        std::vector<Node*> order;
        order.reserve(count);
        for (std::size_t i = 0; i < count; ++i) order.push_back(group.Child(i));
        std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) { return Depth(*a) > Depth(*b); });
        for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetSiblingIndex(static_cast<int>(i));
    }

private:
    // A hidden sheep keeps its place at the back.
    static float Depth(const Node& n) { return n.ActiveSelf() ? n.LocalPosition().Z : 1.0e9F; }
};

// The container holds these without owning them: the facade owns the container,
// and the view belongs to its node.
template <typename T>
std::shared_ptr<T> Unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

}  // namespace

SheepFacade::SheepFacade(std::shared_ptr<SheepFlockRegistry> registry, SheepView* view)
    : _sheepFlockRegistry(std::move(registry)), _view(view) {
    if (view != nullptr) _node = view->GetNode().Ref();
}

void SheepFacade::InstallContainer(DiContainer& parent) {
    _container = parent.CreateSubContainer();
    _container->BindInstance<SheepFacade>(Unowned(this));
    if (auto* view = _view.Get()) _container->BindInstance<SheepView>(Unowned(view));
    _container->Install<Sheep::SheepInstaller>();
    Sheep::SheepInstaller::ConstructStateManager(*_container);
    _sheepStateManager = _container->Resolve<SheepStateManager>();
    if (auto* node = _node.Get()) node->AddComponent<SheepKernel>(std::weak_ptr<Engine::DI::ITickable>(_sheepStateManager));
}

void SheepFacade::OnSpawned(Vec3 position, Engine::DI::IMemoryPool<SheepFacade>* pool) {
    _pool = pool;
    if (auto* node = _node.Get()) node->SetActive(true);
    SetSheepPosition(position);
    if (const auto registry = _sheepFlockRegistry.lock()) registry->AddSheep(shared_from_this());
    _sheepStateManager->ChangeState(SheepAnimationState::Born, true);
}

void SheepFacade::OnDespawned() {
    if (const auto registry = _sheepFlockRegistry.lock()) registry->RemoveSheep(*this);
    _sheepStateManager->ChangeState(SheepAnimationState::None, true);
    if (auto* view = _view.Get()) view->Rest();
    if (auto* node = _node.Get()) node->SetActive(false);
    _pool = nullptr;
}

void SheepFacade::Dispose() {
    if (_pool != nullptr) _pool->Despawn(shared_from_this());
}

Vec3 SheepFacade::SheepPosition() const {
    const auto* view = _view.Get();
    return view != nullptr ? view->Position() : Vec3{};
}

void SheepFacade::SetSheepPosition(Vec3 position) {
    if (auto* view = _view.Get()) view->SetPosition(position);
}

// ---------------------------------------------------------------- the group

SheepFlockGroup::SheepFlockGroup(std::shared_ptr<const Engine::Scene::ComponentRegistry> registry,
                                 Engine::Scene::ViewTemplate::Lookup lookup, std::string templateKey)
    : _registry(std::move(registry)), _lookup(std::move(lookup)), _templateKey(std::move(templateKey)) {}

void SheepFlockGroup::SetNode(Node* group) {
    _node = group != nullptr ? group->Ref() : Engine::Scene::NodeRef();
    if (group != nullptr && group->GetComponent<SheepFlockDepthOrder>() == nullptr) {
        group->AddComponent<SheepFlockDepthOrder>();
    }
}

SheepView* SheepFlockGroup::BuildSheep() {
    Node* group = _node.Get();
    auto document = _lookup && group != nullptr ? _lookup(_templateKey) : std::nullopt;
    if (group == nullptr || !document || !_registry || !Engine::Scene::ViewTemplate::IsTemplateDocument(*document)) {
        if (!_reported) {
            DebugManager::WriteError("[SheepFlockGroup] : no \"" + std::string(GROUP_NAME) + "\" node or no sheep template \"" +
                                     _templateKey + "\"; the sheep are kept without a look.");
        }
        _reported = true;
        return nullptr;
    }
    auto built = Engine::Scene::ViewTemplate::Build(*document, _templateKey, *_registry, _lookup);
    built.Root->SetActive(false);
    Node& sheep = group->AddChild(std::move(built.Root));
    auto* view = sheep.GetComponent<SheepView>();
    if (view == nullptr) {
        DebugManager::WriteError("[SheepFlockGroup] : the sheep template \"" + _templateKey + "\" has no SheepView.");
        sheep.Destroy();
        return nullptr;
    }
    // Built outside the scene, its animator started running: hidden, it would play on every frame, and
    // its rest state would have played through long before the birth's wait reads it. It takes its
    // first state now and stands still; spawning the sheep enables it again.
    if (auto* animator = sheep.GetComponent<Engine::UI::AnimatorComponent>(); animator && animator->Animator()) {
        animator->Animator()->Update(0.0F);
        animator->Animator()->SetEnabled(false);
    }
    return view;
}

std::shared_ptr<SheepFacade> BuildPooledSheep(DiContainer& container) {
    auto group = container.Resolve<SheepFlockGroup>();
    SheepView* view = group->BuildSheep();
    if (view != nullptr) {
        // The offsets only put copies of one animation out of step: the engine's generator, so the
        // flock's own draws stay the states' and the placement's alone.
        view->Construct(container.TryResolve<Services::Audio::IAudioService>());
    }
    auto sheep = std::make_shared<SheepFacade>(container.Resolve<SheepFlockRegistry>(), view);
    sheep->InstallContainer(container);
    return sheep;
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
