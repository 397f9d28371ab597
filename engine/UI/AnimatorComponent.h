#pragma once

#include <memory>
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/UI/AnimationServices.h"

namespace Engine::UI {

// Components on an animator's node that take its clip events by name, as an
// animation event calls a method of the object it plays on.
class IAnimationEventHandler {
public:
    virtual ~IAnimationEventHandler() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

// Plays a controller on the node's subtree: clip tracks name a node by its
// path below this one ("" the node itself) and one of the properties
// position, localPosition, anchoredPosition, scale, rotation (z), sizeDelta,
// color, alpha (a canvas group's, else the graphic's), fillAmount, sprite,
// active. The animator system ticks it; it pauses while the component is
// disabled and stops for good when it is destroyed.
class AnimatorComponent : public Scene::Component {
public:
    AnimatorComponent(std::shared_ptr<Animation::AnimatorSystem> system,
                      std::shared_ptr<const Animation::AnimatorController> controller);
    // From content/anim/<key>.json through the services; a missing service or
    // key is an error line and an animator that plays nothing.
    static AnimatorComponent& Add(Scene::Node& node, const AnimationServices& services, const std::string& key);

    // Null when the controller was missing or the component is destroyed.
    Animation::Animator* Animator() const { return _animator.get(); }
    const std::shared_ptr<const Animation::AnimatorController>& Controller() const { return _controller; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Dispatch(const std::string& name);

    std::shared_ptr<Animation::AnimatorSystem> _system;
    std::shared_ptr<const Animation::AnimatorController> _controller;
    std::shared_ptr<Animation::Animator> _animator;
    Reactive::Event<const std::string&>::Subscription _events;
};

// Writes an animator's pose into the nodes under a root, by path; paths and
// properties it cannot find are reported once each.
std::shared_ptr<Animation::IAnimatable> BindAnimatable(Scene::Node& root);

}  // namespace Engine::UI
