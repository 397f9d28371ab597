#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/IAnimatable.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Reactive/Event.h"

namespace Engine::Animation {

struct ClipInfo {
    std::string Name;
    float Length = 0.0F;
};

// Plays a controller on a target. Each Update advances every layer's state,
// raises the clip events it passed, takes at most one transition per layer
// and writes the blended pose. A name the controller lacks is an error line
// naming the controller and the name, never a crash. Main thread only.
class Animator {
public:
    Animator(std::shared_ptr<const AnimatorController> controller, std::shared_ptr<IAnimatable> target);
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    const std::string& ControllerName() const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Switches at once, without a fade, and writes the new pose now.
    bool Play(const std::string& state, int layer = 0, float normalizedTime = 0.0F);
    bool CrossFade(const std::string& state, float seconds, int layer = 0);
    bool HasState(const std::string& state, int layer = 0) const;

    int LayerCount() const;
    // -1 and an error line for a missing layer.
    int GetLayerIndex(const std::string& name) const;
    void SetLayerWeight(int layer, float weight);
    std::string CurrentStateName(int layer = 0) const;
    // Time in the current state over its clip's length: 1 when it played once,
    // growing on while it loops or holds its end. A state without a clip is at 1.
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Length of the current state's clip in seconds (0 without one).
    float CurrentClipLength(int layer = 0) const;

    // 0 and an error line for a missing clip; HasClip asks quietly.
    float GetClipLength(const std::string& clip) const;
    bool HasClip(const std::string& clip) const;
    std::vector<ClipInfo> Clips() const;

    void SetSpeed(float speed) { _speed = speed < 0.0F ? 0.0F : speed; }
    float Speed() const { return _speed; }
    void SetUpdateMode(Loop::TimeBase base) { _timeBase = base; }
    Loop::TimeBase UpdateMode() const { return _timeBase; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Enabled() const { return _enabled; }
    void SetTarget(std::shared_ptr<IAnimatable> target) { _target = std::move(target); }

    void Update(float deltaTime);
    // Writes the current pose now, even between updates (a target just shown).
    void WriteNow();

    // (layer, state name), raised after the frame's pose was written.
    Reactive::Event<int, const std::string&> StateEntered;
    // The state played its clip through once (normalised time reached 1).
    Reactive::Event<int, const std::string&> StateFinished;
    // A clip event's name, each time the playhead passes it.
    Reactive::Event<const std::string&> ClipEvent;

private:
    struct PlayingState {
        int state = -1;
        double time = 0.0;    // seconds into the clip, speed applied
        double events = -1.0;  // clip events after this time have not fired
        bool finished = false;
    };
    struct LayerRuntime {
        PlayingState current;
        PlayingState previous;  // fading out while fade < fadeDuration
        double fade = 0.0;
        double fadeDuration = 0.0;
        float weight = 1.0F;
    };
    struct Slot {
        float v[4] = {0, 0, 0, 0};
        const std::string* sprite = nullptr;
        bool flag = false;
        bool set = false;
    };
    enum class Pending { Entered, Finished, Event };
    struct Notice {
        Pending kind;
        int layer;
        std::string name;
    };

    bool Ok(const char* what) const;
    void Error(const std::string& what) const;
    int Param(const std::string& name, const char* what) const;
    int TypedParam(const std::string& name, ParameterType type, const char* what) const;
    const State* StateOf(int layer, const PlayingState& p) const;
    const AnimationClip* ClipOf(int layer, const PlayingState& p) const;
    double NormalizedOf(int layer, const PlayingState& p) const;
    void Enter(int layer, int state, double normalized, double fadeSeconds);
    void Advance(int layer, PlayingState& p, double dt, bool fireEvents);
    bool ConditionsHold(const Transition& t) const;
    bool ExitReached(int layer, const Transition& t, double before) const;
    void TryTransitions(int layer, double before);
    void Sample(int layer, const PlayingState& p, std::vector<Slot>& out) const;
    void WritePose();
    void RaiseNotices();

    std::shared_ptr<const AnimatorController> _controller;
    std::shared_ptr<IAnimatable> _target;
    std::vector<float> _values;  // per parameter
    std::vector<LayerRuntime> _layers;
    std::vector<Slot> _pose, _layerPose, _fadePose;
    std::vector<Notice> _notices;
    float _speed = 1.0F;
    Loop::TimeBase _timeBase = Loop::TimeBase::Scaled;
    bool _enabled = true;
};

// Ticks every animator made through it, once per frame. It does not own them:
// an animator lives with its object and drops out when destroyed.
class AnimatorSystem {
public:
    explicit AnimatorSystem(Loop::FrameLoop& loop);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    std::shared_ptr<Animator> Create(std::shared_ptr<const AnimatorController> controller,
                                     std::shared_ptr<IAnimatable> target);
    void Update(float deltaTime, float unscaledDeltaTime);
    std::size_t Count() const;

private:
    Loop::FrameLoop& _loop;
    Loop::TickId _tick = 0;
    std::vector<std::weak_ptr<Animator>> _animators;
};

}  // namespace Engine::Animation
