/*
 * Keeps the loaded scenes and drives their frame: component ticks, then layout, then the freeing
 * of what was marked for destruction. Loading appends a Scene and runs its builder; unloading
 * marks it and its nodes, and the Scene object stays in _scenes until a flush finds its root
 * empty, so lookups test _loaded. Layout works from a cached list of controller nodes that is
 * trusted while the hierarchy version stands still, which is why structural changes here call
 * MarkHierarchyChanged. Hooks, ticks and builders may call back into the manager, and several
 * loops are shaped by that.
 */
#include "engine/Scene/SceneManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Scene/LayoutController.h"

namespace Engine::Scene {
namespace {
constexpr const char* TAG = "[Scene] ";

// Only components that asked to be ticked, and only down branches that hold one.
void TickTree(Node& node, float dt) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed() || (node.SubtreeKinds() & KIND_TICK) == 0) return;
    const auto& comps = node.Components();
    // Indexing with a fresh size check copes with a Tick that adds components, where an iterator
    // could be left dangling; the kinds are reread because a Tick may also change them.
    for (std::size_t i = 0; (node.ComponentKinds() & KIND_TICK) != 0 && i < comps.size(); ++i) {
        Component& c = *comps[i];
        if ((c.Kinds() & KIND_TICK) != 0 && c.IsActiveAndEnabled()) SceneManager::CallTick(c, dt);
    }
    const auto& children = node.Children();
    for (std::size_t i = 0; i < children.size(); ++i) TickTree(*children[i], dt);
}

void RunControllers(Node& node, int axis) {
    // Self controllers (fitters) size the node before groups place its children.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : node.Components()) {
            if ((c->Kinds() & KIND_LAYOUT_CONTROLLER) == 0 || !c->IsActiveAndEnabled()) continue;
            auto* controller = dynamic_cast<ILayoutController*>(c.get());
            // Pass 0 lets through self controllers and pass 1 the others: a fitter gives true !=
            // true in pass 0 and runs, then true != false in pass 1 and is skipped.
            if (controller == nullptr || controller->IsSelfController() != (pass == 0)) continue;
            if (axis == 0) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        }
    }
}

// Walks the live tree without the cache; UpdateLayout falls back to it when a controller changes
// the hierarchy in mid-pass.
void LayoutTree(Node& node, int axis) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
    if ((node.ComponentKinds() & KIND_LAYOUT_CONTROLLER) != 0) RunControllers(node, axis);
    for (const auto& child : node.Children()) LayoutTree(*child, axis);
}

}  // namespace

// The nodes LayoutTree would run controllers on, in the same order, with
// their controllers found once.
void SceneManager::CollectLayoutNodes(Node& node) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
    if ((node.ComponentKinds() & KIND_LAYOUT_CONTROLLER) != 0) {
        // Begin and End are a half-open range of indices, which stay valid as the vector grows: a
        // first node with two controllers gets [0, 2), the next with one gets [2, 3).
        LayoutNode entry{&node, _layoutControllers.size(), 0};
        for (const auto& c : node.Components()) {
            // Disabled controllers are collected too, since RunLayoutNode tests that at run time;
            // enabling one later then needs no new entry.
            if ((c->Kinds() & KIND_LAYOUT_CONTROLLER) == 0) continue;
            if (auto* controller = dynamic_cast<ILayoutController*>(c.get())) _layoutControllers.emplace_back(c.get(), controller);
        }
        entry.End = _layoutControllers.size();
        _layoutNodes.push_back(entry);
    }
    for (const auto& child : node.Children()) CollectLayoutNodes(*child);
}

void SceneManager::RunLayoutNode(const LayoutNode& entry, int axis) {
    // As RunControllers: self controllers first, each asked whether it is live now.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = entry.Begin; i < entry.End; ++i) {
            const auto& [component, controller] = _layoutControllers[i];
            if (!component->IsActiveAndEnabled() || controller->IsSelfController() != (pass == 0)) continue;
            if (axis == 0) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        }
    }
}

namespace {
}  // namespace

Scene::Scene(SceneManager& manager, std::string name, std::uint64_t handle)
    : _manager(&manager), _name(std::move(name)), _handle(handle), _root(std::make_unique<Node>("<scene>")) {
    _root->_sceneRootOf = this;
    _root->_scene = this;
    // The hidden root has no parent to take its state from, and the tick and layout walks stop at
    // inactive nodes, so without this nothing in the scene would be reached.
    _root->_activeInHierarchy = true;
}

Node& Scene::CreateRoot(std::string name, bool isRect) { return _root->CreateChild(std::move(name), isRect); }
Node& Scene::AddRoot(std::unique_ptr<Node> node) { return _root->AddChild(std::move(node)); }

std::vector<Node*> Scene::RootNodes() const {
    std::vector<Node*> out;
    for (const auto& child : _root->Children()) {
        if (!child->IsDestroyed()) out.push_back(child.get());
    }
    return out;
}

SceneManager::SceneManager(Loop::FrameLoop* loop) : _loop(loop) {
    if (_loop != nullptr) _tick = _loop->AddTick([this](float dt) { Update(dt); });
}

SceneManager::~SceneManager() {
    // The tick goes first because its closure holds this manager's address.
    if (_loop != nullptr) _loop->RemoveTick(_tick);
    // Hooks of the remaining nodes run while the manager still exists.
    for (auto& scene : _scenes) scene->_root->RunDestroyHooks();
    _scenes.clear();
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    if (name.empty() || !builder) {
        // An empty builder is refused here because calling it in LoadScene would throw; a name
        // registered again replaces the earlier builder.
        Log::Error(std::string(TAG) + "RegisterScene needs a name and a builder; \"" + name + "\" ignored");
        return;
    }
    _builders[name] = std::move(builder);
}

Scene* SceneManager::CreateScene(const std::string& name) {
    // Scenes are held by pointer, so a Scene* stays good when the vector reallocates. Handles
    // count up and are not reused, so an old handle cannot match a later scene.
    _scenes.push_back(std::make_unique<Scene>(*this, name, _nextHandle++));
    MarkHierarchyChanged();
    Scene* scene = _scenes.back().get();
    if (_active == nullptr) _active = scene;
    return scene;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const auto it = _builders.find(name);
    // Checked before anything is unloaded, so a mistyped name in Single mode leaves the current
    // scenes in place.
    if (it == _builders.end()) {
        Log::Error(std::string(TAG) + "No scene named \"" + name + "\" is registered");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        for (Scene* s : LoadedScenes()) UnloadScene(s);
    }
    Scene* scene = CreateScene(name);
    if (mode == LoadSceneMode::Single) _active = scene;
    // Run from a copy, because registering this same name inside the builder would overwrite the
    // function while it executes.
    const auto builder = it->second;  // the builder may register scenes itself
    builder(*scene);
    return scene;
}

bool SceneManager::UnloadScene(Scene* scene) {
    const auto it = std::find_if(_scenes.begin(), _scenes.end(), [scene](const auto& s) { return s.get() == scene; });
    // The pointer is compared with the stored ones before it is dereferenced, so one to a Scene
    // already freed is rejected by the search instead of being read.
    if (scene == nullptr || it == _scenes.end() || !scene->_loaded) {
        Log::Error(std::string(TAG) + "Unload of a scene that is not loaded (unloaded twice?)");
        return false;
    }
    // Cleared before the nodes are destroyed, so lookups and the choice of a new active scene
    // below already pass this one over.
    scene->_loaded = false;
    MarkHierarchyChanged();
    for (const auto& child : scene->_root->Children()) child->Destroy();
    if (_active == scene) {
        _active = nullptr;
        for (const auto& s : _scenes) {
            if (s->_loaded) {
                _active = s.get();
                break;
            }
        }
    }
    RequestFlush();
    return true;
}

bool SceneManager::UnloadScene(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Log::Error(std::string(TAG) + "Unload of scene \"" + name + "\", which is not loaded");
        return false;
    }
    return UnloadScene(scene);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : _scenes) {
        if (s->_loaded && s->_name == name) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(std::uint64_t handle) const {
    for (const auto& s : _scenes) {
        if (s->_loaded && s->_handle == handle) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes) {
        if (s->_loaded) out.push_back(s.get());
    }
    return out;
}

Scene* SceneManager::ActiveScene() const { return _active; }

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene != nullptr && scene->_loaded) _active = scene;
}

Camera* SceneManager::MainCamera() const {
    // A camera set explicitly is returned even while disabled; the searched one must be active and
    // enabled.
    if (Camera* c = _mainCamera.Get(); c != nullptr && !c->IsDestroyed()) return c;
    // The last one found stays while it is usable; world matrices of camera
    // canvases ask for it often.
    if (Camera* c = _foundCamera.Get(); c != nullptr && c->IsActiveAndEnabled()) return c;
    Camera* found = nullptr;
    ForEachRoot([&found](Node& root) {
        // ForEachRoot cannot be left early, so the remaining roots are visited and skipped once a
        // camera is found.
        if (found != nullptr) return;
        std::vector<Camera*> cameras;
        root.GetComponentsInChildren(cameras);
        for (Camera* c : cameras) {
            if (c->IsActiveAndEnabled()) {
                found = c;
                return;
            }
        }
    });
    _foundCamera = found;
    return found;
}

Node* SceneManager::FindNode(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    // The npos test matters: npos + 1 wraps to 0, and the whole path would be taken as the rest.
    // "HUD/Panel/Icon" splits into "HUD" and "Panel/Icon".
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    Node* found = nullptr;
    ForEachRoot([&](Node& root) {
        // If this root lacks the rest of the path, found stays null and a later root of the same
        // name is tried.
        if (found == nullptr && !root.IsDestroyed() && root.Name() == top) found = root.Find(rest);
    });
    return found;
}

Node* SceneManager::FindIndexedNode(std::string_view path) const {
    if (path.find('#') == std::string_view::npos) return FindNode(path);
    std::vector<std::pair<std::string_view, std::size_t>> segments;
    // Splits at slashes; a segment without # gets index 0, so "List/Item#2" becomes (List, 0) and
    // (Item, 2).
    for (std::size_t at = 0; at <= path.size();) {
        const auto slash = std::min(path.find('/', at), path.size());
        std::string_view name = path.substr(at, slash - at);
        std::size_t index = 0;
        if (const auto hash = name.rfind('#'); hash != std::string_view::npos) {
            const auto digits = name.substr(hash + 1);
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // Rejects an empty, overflowing or partly numeric index, such as "Item#" or "Item#2x".
            if (ec != std::errc() || end != digits.data() + digits.size()) return nullptr;
            name = name.substr(0, hash);
        }
        segments.emplace_back(name, index);
        at = slash + 1;
    }
    // Top nodes are matched by name without counting, so a root segment may carry no index but 0.
    if (segments.front().second != 0) return nullptr;
    Node* found = nullptr;
    ForEachRoot([&](Node& root) {
        if (found != nullptr || root.IsDestroyed() || root.Name() != segments.front().first) return;
        Node* node = &root;
        for (std::size_t i = 1; i < segments.size() && node != nullptr; ++i) {
            // A copy, so the countdown below starts afresh for the next root. With index 2, the
            // first two live children of that name lower it to 1 and 0, and the third matches.
            auto [name, index] = segments[i];
            Node* next = nullptr;
            for (const auto& child : node->Children()) {
                if (!child->IsDestroyed() && child->Name() == name && index-- == 0) {
                    next = child.get();
                    break;
                }
            }
            node = next;
        }
        found = node;
    });
    return found;
}

void SceneManager::CallTick(Component& c, float dt) { c.Tick(dt); }

void SceneManager::Tick(float deltaTime) {
    // A Tick may load a scene and grow _scenes; the index survives that, and the new scene is
    // ticked in this same pass.
    for (std::size_t s = 0; s < _scenes.size(); ++s) {
        if (_scenes[s]->_loaded) TickTree(*_scenes[s]->_root, deltaTime);
    }
}

void SceneManager::UpdateLayout() {
    // Most frames change no hierarchy, so the walk to the few nodes with
    // controllers is kept until something does.
    if (_layoutVersion != HierarchyVersion()) {
        _layoutNodes.clear();
        _layoutControllers.clear();
        for (const auto& scene : _scenes) {
            if (scene->_loaded) CollectLayoutNodes(*scene->_root);
        }
        _layoutVersion = HierarchyVersion();
    }
    for (int axis = 0; axis < 2; ++axis) {
        bool stale = false;
        for (std::size_t i = 0; i < _layoutNodes.size(); ++i) {
            RunLayoutNode(_layoutNodes[i], axis);
            // The cached pointers may no longer match the tree once the version moves, so the list
            // is dropped at once.
            if (_layoutVersion != HierarchyVersion()) {
                stale = true;
                break;
            }
        }
        if (!stale) continue;
        // A controller changed the hierarchy: this axis is run again on the
        // tree as it now is (controllers are idempotent), and so is the rest.
        for (int a = axis; a < 2; ++a) {
            for (const auto& scene : _scenes) {
                if (scene->_loaded) LayoutTree(*scene->_root, a);
            }
        }
        // Resets the version to its initial value so that the next call collects the list anew.
        _layoutVersion = 0;
        break;
    }
}

void SceneManager::Update(float deltaTime) {
    // Layout follows the ticks so it sees this frame's changes, and freeing comes last, after both
    // walks have let go of their nodes.
    Tick(deltaTime);
    UpdateLayout();
    FlushDestroyed();
}

void SceneManager::FlushNode(Node& node) {
    auto& comps = node._components;
    for (std::size_t i = 0; i < comps.size();) {
        Component& c = *comps[i];
        if (!c._destroyPending) {
            ++i;
            continue;
        }
        Node::DisableComponent(c);
        if (!c._destroyed) {
            // Set before the hook runs, so OnDestroy is not entered a second time for this
            // component.
            c._destroyed = true;
            c.OnDestroy();
        }
        // The index stays put after an erase: with the first of A, B, C gone, B sits at 0 and is
        // examined next.
        comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(i));
        MarkHierarchyChanged();
    }
    auto& children = node._children;
    for (std::size_t i = 0; i < children.size();) {
        Node& child = *children[i];
        if (child._destroyPending) {
            child.RunDestroyHooks();
            // Hooks may have moved siblings; find the child again before freeing it.
            const auto it = std::find_if(children.begin(), children.end(), [&child](const auto& c) { return c.get() == &child; });
            if (it != children.end()) children.erase(it);
            MarkHierarchyChanged();
            continue;
        }
        FlushNode(child);
        ++i;
    }
}

void SceneManager::FlushDestroyed() {
    // A hook may ask for another flush, for example by unloading a scene, and gets a further
    // round. Eight rounds bound hooks that keep asking; a request still open then waits for the
    // next call.
    for (int round = 0; round < 8 && _flushRequested; ++round) {
        // Cleared before the walk, so requests made during it are kept.
        _flushRequested = false;
        for (std::size_t s = 0; s < _scenes.size(); ++s) FlushNode(*_scenes[s]->_root);
    }
    // Runs even without a flush request; an unloaded scene whose root still has children is kept
    // for a later call.
    if (std::erase_if(_scenes, [](const auto& s) { return !s->_loaded && s->_root->ChildCount() == 0; }) > 0) {
        MarkHierarchyChanged();
    }
}

Vec2 SceneManager::MeasureText(const std::string& text, float size, float maxWidth, bool wrap, bool bold) const {
    if (_measurer) return _measurer(text, size, maxWidth, wrap, bold);
    // Estimate: half the size per character, lines broken at maxWidth.
    const float charWidth = size * (bold ? 0.55F : 0.5F);
    float widest = 0.0F;
    float lines = 0.0F;
    std::size_t start = 0;
    // The <= gives empty text one line of zero width, and a trailing newline one more line.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        const std::size_t len = (end == std::string::npos ? text.size() : end) - start;
        const float w = static_cast<float>(len) * charWidth;
        if (wrap && maxWidth > 0.0F && w > maxWidth) {
            // Ten characters at size 20, not bold, are 100 wide; in a maxWidth of 60 that is
            // ceil(1.67) = 2 rows, so the result is 60 wide and 2 * 20 * 1.2 = 48 high.
            const float rows = std::ceil(w / maxWidth);
            lines += rows;
            widest = std::max(widest, maxWidth);
        } else {
            lines += 1.0F;
            widest = std::max(widest, w);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {widest, lines * size * 1.2F};
}

}  // namespace Engine::Scene
