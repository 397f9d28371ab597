/*
 * Lets an animation controller drive the nodes under a component's node. OnAwake creates an
 * animator from the controller and binds it to a NodeAnimatable, which turns a track's path and
 * property into a write on a node or one of its components. Enabling and disabling the component
 * switches the animator on and off, and clip events come back through Dispatch to the handlers on
 * the same node. Destroying the component ends the subscription before the animator is let go.
 */
#include "engine/UI/AnimatorComponent.h"

#include <map>
#include <set>
#include <utility>

#include "engine/Log/Log.h"
#include "engine/Scene/SpriteRenderer.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"

namespace Engine::UI {
namespace {

using Scene::Node;

// Holds node refs rather than pointers, so a write that comes after the root is destroyed finds
// nothing and is dropped.
class NodeAnimatable final : public Animation::IAnimatable {
public:
    explicit NodeAnimatable(Node& root) : _root(root.Ref()) {}

    void SetFloat(const std::string& path, const std::string& property, float value) override {
        Node* n = Resolve(path);
        if (n == nullptr) return;
        if (property == "alpha") {
            // The first match wins: on a node with both a CanvasGroup and an Image, just the
            // group's alpha changes.
            if (auto* group = n->GetComponent<CanvasGroup>()) {
                group->Alpha = value;
            } else if (auto* graphic = n->GetComponent<Graphic>()) {
                graphic->Color.A = value;
            } else if (auto* sprite = n->GetComponent<Scene::SpriteRenderer>()) {
                sprite->Color.A = value;
            } else {
                Unknown(path, property, "has nothing with an alpha");
            }
        } else if (property == "fillAmount") {
            if (auto* image = n->GetComponent<Image>()) {
                image->FillAmount = value;
            } else {
                Unknown(path, property, "has no Image");
            }
        } else {
            Unknown(path, property, "is not an animated property");
        }
    }

    void SetVector(const std::string& path, const std::string& property, const Tween::Vector3& v,
                   int components) override {
        Node* n = Resolve(path);
        if (n == nullptr) return;
        // A two-component track keeps the node's own z: (1, 2, 5) written with (3, 4) becomes (3,
        // 4, 5).
        auto merge = [&](Scene::Vec3 now) {
            now.X = v.X;
            now.Y = v.Y;
            if (components >= 3) now.Z = v.Z;
            return now;
        };
        if (property == "position" || property == "localPosition") {
            n->SetLocalPosition(merge(n->LocalPosition()));
        } else if (property == "anchoredPosition") {
            n->SetAnchoredPosition({v.X, v.Y});
        } else if (property == "scale") {
            n->SetLocalScale(merge(n->LocalScale()));
        } else if (property == "rotation") {
            // Rotation takes z alone, so a two-component track writes nothing and is not reported.
            if (components >= 3) n->SetLocalRotation(v.Z);
        } else if (property == "sizeDelta") {
            n->SetSizeDelta({v.X, v.Y});
        } else {
            Unknown(path, property, "is not an animated property");
        }
    }

    // The property name does not choose what is written; it serves just for the error line.
    void SetColor(const std::string& path, const std::string& property, const Render::Color& value) override {
        Node* n = Resolve(path);
        if (n == nullptr) return;
        if (auto* graphic = n->GetComponent<Graphic>()) {
            graphic->Color = value;
        } else if (auto* sprite = n->GetComponent<Scene::SpriteRenderer>()) {
            sprite->Color = value;
        } else {
            Unknown(path, property, "has no Image, Text or SpriteRenderer");
        }
    }

    void SetSprite(const std::string& path, const std::string& sprite) override {
        Node* n = Resolve(path);
        if (n == nullptr) return;
        if (auto* image = n->GetComponent<Image>()) {
            image->SpriteKey = sprite;
        } else if (auto* renderer = n->GetComponent<Scene::SpriteRenderer>()) {
            renderer->SpriteKey = sprite;
        } else {
            Unknown(path, "sprite", "has no Image or SpriteRenderer");
        }
    }

    void SetActive(const std::string& path, bool active) override {
        if (Node* n = Resolve(path)) n->SetActive(active);
    }

    bool Shown() const override {
        const Node* root = _root.Get();
        return root != nullptr && root->ActiveInHierarchy();
    }

private:
    // Finds a node by path and remembers it. A remembered ref that is no longer live is looked up
    // again, so a node rebuilt at the same path is picked up; while it stays live the path is not
    // searched again, even if the node moves. Failed lookups are not remembered and are repeated
    // on each write.
    Node* Resolve(const std::string& path) {
        Node* root = _root.Live();
        if (root == nullptr) return nullptr;
        auto it = _nodes.find(path);
        Node* found = it != _nodes.end() ? it->second.Live() : nullptr;
        if (found == nullptr) {
            found = root->Find(path);
            if (found == nullptr) {
                Unknown(path, "", "names no node");
                return nullptr;
            }
            _nodes[path] = found->Ref();
        }
        return found;
    }

    void Unknown(const std::string& path, const std::string& property, const char* what) {
        // insert reports false for a known key, so a track that fails every frame logs one line.
        // The key for a missing node "icon" is "icon.", separate from "icon.alpha".
        if (!_reported.insert(path + "." + property).second) return;
        const Node* root = _root.Get();
        Log::Error("[Animator] " + (root != nullptr ? root->Path() : std::string("?")) + ": \"" + path +
                   (property.empty() ? "" : "." + property) + "\" " + what);
    }

    Scene::NodeRef _root;
    std::map<std::string, Scene::NodeRef, std::less<>> _nodes;
    std::set<std::string, std::less<>> _reported;
};

}  // namespace

std::shared_ptr<Animation::IAnimatable> BindAnimatable(Node& root) { return std::make_shared<NodeAnimatable>(root); }

AnimatorComponent::AnimatorComponent(std::shared_ptr<Animation::AnimatorSystem> system,
                                     std::shared_ptr<const Animation::AnimatorController> controller)
    : _system(std::move(system)), _controller(std::move(controller)) {}

AnimatorComponent& AnimatorComponent::Add(Node& node, const AnimationServices& services, const std::string& key) {
    std::shared_ptr<const Animation::AnimatorController> controller;
    if (!services.Library || !services.Animators) {
        Log::Error("[Animator] " + node.Path() + ": no animation library or animator system to play \"" + key + "\"");
    } else {
        controller = services.Library->Controller(key);
    }
    // The component is added even without a controller; OnAwake then creates no animator, and the
    // enable and disable hooks do nothing.
    return node.AddComponent<AnimatorComponent>(services.Animators, std::move(controller));
}

void AnimatorComponent::OnAwake() {
    if (!_system || !_controller) return;
    _animator = _system->Create(_controller, BindAnimatable(GetNode()));
    // The handler captures this, so the subscription has to end before the component does;
    // OnDestroy disposes it.
    _events = _animator->ClipEvent.Subscribe([this](const std::string& name) { Dispatch(name); });
}

void AnimatorComponent::OnEnable() {
    if (!_animator) return;
    _animator->SetEnabled(true);
    // Its pose waited while the node was hidden; the frame that shows the node shows it posed.
    _animator->WriteNow();
}

void AnimatorComponent::OnDisable() {
    if (_animator) _animator->SetEnabled(false);
}

void AnimatorComponent::OnDestroy() {
    _events.Dispose();
    _animator.reset();  // the system holds it weakly: it drops out at once
}

void AnimatorComponent::Dispatch(const std::string& name) {
    Node& node = GetNode();
    // By index: a handler may add components.
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Scene::Component* c = node.Components()[i].get();
        // An earlier handler may have destroyed a later component.
        if (c->IsDestroyed()) continue;
        if (auto* handler = dynamic_cast<IAnimationEventHandler*>(c)) handler->OnAnimationEvent(name);
    }
}

}  // namespace Engine::UI
