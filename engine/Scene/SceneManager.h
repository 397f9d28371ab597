#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/Camera.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {

class SceneManager;
class ILayoutController;

// One loaded scene: a set of top nodes under a hidden root.
class Scene {
public:
    Scene(SceneManager& manager, std::string name, std::uint64_t handle);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    std::uint64_t Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    SceneManager& Manager() const { return *_manager; }

    Node& CreateRoot(std::string name, bool isRect = false);
    Node& AddRoot(std::unique_ptr<Node> node);
    std::vector<Node*> RootNodes() const;
    // The hidden root; its children are the top nodes.
    Node& Root() { return *_root; }
    const Node& Root() const { return *_root; }

private:
    friend class SceneManager;
    SceneManager* _manager;
    std::string _name;
    std::uint64_t _handle;
    bool _loaded = true;
    std::unique_ptr<Node> _root;
};

enum class LoadSceneMode { Single, Additive };

// Measures a text for layout: size taken when laid out in maxWidth.
using TextMeasurer = std::function<Vec2(const std::string& text, float size, float maxWidth, bool wrap, bool bold)>;

// Scenes by name, the frame's component ticks, the layout pass and the
// end-of-frame destruction. With a frame loop it ticks itself every frame.
class SceneManager {
public:
    explicit SceneManager(Loop::FrameLoop* loop = Loop::FrameLoop::Current());
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    using Builder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return _builders.contains(name); }
    // Single unloads every loaded scene first. Unknown names are a logged error and null.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // An empty scene, added to the loaded ones.
    Scene* CreateScene(const std::string& name);
    // The scene's nodes are destroyed at the end of the frame; the Scene
    // object goes with them. Unloading twice is a logged error.
    bool UnloadScene(Scene* scene);
    bool UnloadScene(const std::string& name);
    Scene* GetSceneByName(const std::string& name) const;
    // The loaded scene with this handle; null once it is unloaded.
    Scene* GetSceneByHandle(std::uint64_t handle) const;
    std::vector<Scene*> LoadedScenes() const;
    Scene* ActiveScene() const;
    void SetActiveScene(Scene* scene);

    // Output pixels of the frame (the renderer's size).
    Vec2 ScreenSize() const { return _screen; }
    void SetScreenSize(Vec2 size) { _screen = size; }
    // The camera set, else the first enabled camera of the loaded scenes.
    Camera* MainCamera() const;
    void SetMainCamera(Camera* camera) { _mainCamera = camera; }

    // "Root/Child/..." across the loaded scenes (the first top node named Root).
    Node* FindNode(std::string_view path) const;
    // The same where a segment may read NAME#K: the K-th (from 0) of the siblings named NAME, for
    // copies of one template side by side; the first root of the name that holds the rest wins.
    // A malformed index finds nothing.
    Node* FindIndexedNode(std::string_view path) const;

    // One frame: ticks, the layout pass, destruction. Called by the frame loop
    // tick when constructed with one.
    void Update(float deltaTime);
    void Tick(float deltaTime);
    // Runs every layout controller: horizontal, then vertical, top-down.
    void UpdateLayout();
    // Frees nodes and components marked for destruction, and unloaded scenes.
    void FlushDestroyed();
    void RequestFlush() { _flushRequested = true; }

    // Sprites for drawing and for native sizes in layout.
    void SetSpriteLibrary(std::shared_ptr<Render::ISpriteLibrary> sprites) { _sprites = std::move(sprites); }
    Render::ISpriteLibrary* Sprites() const { return _sprites.get(); }

    void SetTextMeasurer(TextMeasurer measurer) { _measurer = std::move(measurer); }
    // The measurer set, else an estimate (half the size per character).
    Vec2 MeasureText(const std::string& text, float size, float maxWidth, bool wrap, bool bold) const;

    template <typename F>
    void ForEachRoot(F&& f) const {
        for (const auto& scene : _scenes) {
            if (!scene->_loaded) continue;
            for (const auto& child : scene->_root->Children()) f(*child);
        }
    }

    // Used by the tick walk.
    static void CallTick(Component& c, float dt);

private:
    void FlushNode(Node& node);
    struct LayoutNode;
    void CollectLayoutNodes(Node& node);
    void RunLayoutNode(const LayoutNode& entry, int axis);

    Loop::FrameLoop* _loop;
    Loop::TickId _tick = 0;
    std::map<std::string, Builder, std::less<>> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::uint64_t _nextHandle = 1;
    Scene* _active = nullptr;
    ComponentRef<Camera> _mainCamera;
    mutable ComponentRef<Camera> _foundCamera;
    Vec2 _screen{1080.0F, 1920.0F};
    bool _flushRequested = false;
    // Nodes with layout controllers in walk order, valid while the hierarchy
    // version is _layoutVersion.
    struct LayoutNode {
        Node* NodePtr = nullptr;
        std::size_t Begin = 0;  // its controllers in _layoutControllers, in component order
        std::size_t End = 0;
    };
    std::vector<LayoutNode> _layoutNodes;
    std::vector<std::pair<Component*, ILayoutController*>> _layoutControllers;
    std::uint64_t _layoutVersion = 0;
    TextMeasurer _measurer;
    std::shared_ptr<Render::ISpriteLibrary> _sprites;
};

}  // namespace Engine::Scene
