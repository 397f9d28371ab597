/*
 * Plays animation clips through layered state machines and writes the blended result to a target.
 * Each Update advances every layer's clip time, tries its transitions, then writes one pose for
 * all layers and raises the collected notices. Parameters of every type live as floats in _values,
 * which conditions, speeds and start offsets read. Notices are queued during the work and raised
 * last, so handlers find the layers in a finished state. AnimatorSystem drives its animators from
 * the frame loop without owning them.
 */
#include "engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log/Log.h"

namespace Engine::Animation {
namespace {

// Returned by reference when there is no controller, so it has to outlive the call.
const std::string EMPTY;

// Clip events are looked for in at most this many loops of one frame.
constexpr int MAX_LOOPS_PER_FRAME = 64;

const char* TypeName(ParameterType t) {
    switch (t) {
        case ParameterType::Trigger: return "a trigger";
        case ParameterType::Bool: return "a bool";
        case ParameterType::Float: return "a float";
        case ParameterType::Int: return "an int";
    }
    return "a parameter";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller, std::shared_ptr<IAnimatable> target)
    : _controller(std::move(controller)), _target(std::move(target)) {
    if (!_controller) {
        Log::Error("[Animator] an animator was made without a controller");
        return;
    }
    // A trigger starts unset whatever its default says. The values must be filled before the Enter
    // calls below, which may read an offset parameter.
    for (const auto& p : _controller->Parameters) _values.push_back(p.Type == ParameterType::Trigger ? 0.0F : p.Default);
    _layers.resize(_controller->Layers.size());
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        _layers[i].weight = i == 0 ? 1.0F : _controller->Layers[i].Weight;
        // The Entered notice queued here waits for the first Update or Play, so handlers added
        // after construction still receive it.
        Enter(static_cast<int>(i), _controller->Layers[i].DefaultState, 0.0, 0.0);
    }
    const std::size_t n = _controller->Bindings.size();
    // Each buffer has one slot per controller binding, and a track's Binding is the index into it.
    // Sizing them once spares an allocation per frame.
    _pose.resize(n);
    _layerPose.resize(n);
    _fadePose.resize(n);
}

const std::string& Animator::ControllerName() const { return _controller ? _controller->Name : EMPTY; }

void Animator::Error(const std::string& what) const {
    Log::Error("[Animator] " + (_controller ? _controller->Name : std::string("(no controller)")) + ": " + what);
}

bool Animator::Ok(const char* what) const {
    if (_controller) return true;
    Log::Error(std::string("[Animator] ") + what + " on an animator without a controller");
    return false;
}

int Animator::Param(const std::string& name, const char* what) const {
    if (!Ok(what)) return -1;
    const int i = _controller->FindParameter(name);
    if (i < 0) Error(std::string(what) + ": no parameter \"" + name + "\"");
    return i;
}

// Returns -1 for a missing controller, an unknown name or a wrong type, after logging it. The
// setters then change nothing and the getters give false or zero.
int Animator::TypedParam(const std::string& name, ParameterType type, const char* what) const {
    const int i = Param(name, what);
    if (i < 0) return -1;
    const auto& p = _controller->Parameters[static_cast<std::size_t>(i)];
    if (p.Type != type) {
        Error(std::string(what) + ": parameter \"" + name + "\" is " + TypeName(p.Type));
        return -1;
    }
    return i;
}

// The trigger stays set across frames until a transition asks for it or ResetTrigger clears it.
void Animator::SetTrigger(const std::string& name) {
    if (const int i = TypedParam(name, ParameterType::Trigger, "SetTrigger"); i >= 0) _values[static_cast<std::size_t>(i)] = 1.0F;
}
void Animator::ResetTrigger(const std::string& name) {
    if (const int i = TypedParam(name, ParameterType::Trigger, "ResetTrigger"); i >= 0) _values[static_cast<std::size_t>(i)] = 0.0F;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (const int i = TypedParam(name, ParameterType::Bool, "SetBool"); i >= 0) _values[static_cast<std::size_t>(i)] = value ? 1.0F : 0.0F;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (const int i = TypedParam(name, ParameterType::Float, "SetFloat"); i >= 0) _values[static_cast<std::size_t>(i)] = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (const int i = TypedParam(name, ParameterType::Int, "SetInteger"); i >= 0) {
        // A float holds whole numbers exactly up to 16777216; 16777217 would be stored as
        // 16777216.
        _values[static_cast<std::size_t>(i)] = static_cast<float>(value);
    }
}
bool Animator::GetBool(const std::string& name) const {
    const int i = TypedParam(name, ParameterType::Bool, "GetBool");
    return i >= 0 && _values[static_cast<std::size_t>(i)] != 0.0F;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = TypedParam(name, ParameterType::Float, "GetFloat");
    return i >= 0 ? _values[static_cast<std::size_t>(i)] : 0.0F;
}
int Animator::GetInteger(const std::string& name) const {
    const int i = TypedParam(name, ParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(_values[static_cast<std::size_t>(i)]) : 0;
}

// Unlike the typed getters this logs nothing, so it suits asking about a parameter that may not
// exist.
bool Animator::HasParameter(const std::string& name) const {
    return _controller && _controller->FindParameter(name) >= 0;
}

bool Animator::HasState(const std::string& state, int layer) const {
    return _controller && _controller->FindState(layer, state) >= 0;
}

bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!Ok("Play")) return false;
    const int s = _controller->FindState(layer, state);
    if (s < 0) {
        Error("Play: no state \"" + state + "\" on layer " + std::to_string(layer));
        return false;
    }
    // The start time is a fraction of the clip: 0.5 on a clip of 2 seconds starts at second 1.
    // Playing the current state again restarts it.
    Enter(layer, s, normalizedTime, 0.0);
    // A cut shows at once, without waiting for Update and even while the animator is disabled. The
    // pose goes first, so handlers run with it already applied to a shown target.
    WritePose();
    RaiseNotices();
    return true;
}

bool Animator::CrossFade(const std::string& state, float seconds, int layer) {
    if (!Ok("CrossFade")) return false;
    const int s = _controller->FindState(layer, state);
    if (s < 0) {
        Error("CrossFade: no state \"" + state + "\" on layer " + std::to_string(layer));
        return false;
    }
    // The pose and the Entered notice wait for the next Update or Play. With zero or negative
    // seconds this is a cut.
    Enter(layer, s, 0.0, seconds);
    return true;
}

int Animator::LayerCount() const { return static_cast<int>(_layers.size()); }

int Animator::GetLayerIndex(const std::string& name) const {
    if (!Ok("GetLayerIndex")) return -1;
    const int i = _controller->FindLayer(name);
    if (i < 0) Error("no layer \"" + name + "\"");
    return i;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Error("SetLayerWeight: no layer " + std::to_string(layer));
        return;
    }
    // A weight set for layer 0 is stored, but WritePose treats that layer as full weight.
    _layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0F, 1.0F);
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        Error("no layer " + std::to_string(layer));
        return {};
    }
    const State* s = StateOf(layer, _layers[static_cast<std::size_t>(layer)].current);
    return s ? s->Name : std::string();
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        Error("no layer " + std::to_string(layer));
        return 0.0F;
    }
    return static_cast<float>(NormalizedOf(layer, _layers[static_cast<std::size_t>(layer)].current));
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return false;
    // A previous state exists just while a fade is running; Update empties it when the fade ends.
    return _layers[static_cast<std::size_t>(layer)].previous.state >= 0;
}

float Animator::CurrentClipLength(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0F;
    const AnimationClip* c = ClipOf(layer, _layers[static_cast<std::size_t>(layer)].current);
    return c ? c->Length : 0.0F;
}

float Animator::GetClipLength(const std::string& clip) const {
    if (!Ok("GetClipLength")) return 0.0F;
    const int i = _controller->FindClip(clip);
    if (i < 0) {
        Error("no clip \"" + clip + "\"");
        return 0.0F;
    }
    return _controller->Clips[static_cast<std::size_t>(i)].Length;
}

bool Animator::HasClip(const std::string& clip) const { return _controller && _controller->FindClip(clip) >= 0; }

std::vector<ClipInfo> Animator::Clips() const {
    std::vector<ClipInfo> out;
    if (!_controller) return out;
    for (const auto& c : _controller->Clips) out.push_back({c.Name, c.Length});
    return out;
}

// A negative state index means no state and gives null. The layer index is not checked here, so
// callers must pass a valid one.
const State* Animator::StateOf(int layer, const PlayingState& p) const {
    if (!_controller || p.state < 0) return nullptr;
    return &_controller->Layers[static_cast<std::size_t>(layer)].States[static_cast<std::size_t>(p.state)];
}

const AnimationClip* Animator::ClipOf(int layer, const PlayingState& p) const {
    const State* s = StateOf(layer, p);
    if (s == nullptr || s->Clip < 0) return nullptr;
    return &_controller->Clips[static_cast<std::size_t>(s->Clip)];
}

// The result is not wrapped: 2.5 on a looping clip means halfway through the third loop. A state
// without a clip, or with one of zero length, counts as complete at 1, so it reports Finished on
// its first Advance.
double Animator::NormalizedOf(int layer, const PlayingState& p) const {
    const AnimationClip* c = ClipOf(layer, p);
    if (c == nullptr || c->Length <= 0.0F) return 1.0;
    return p.time / c->Length;
}

void Animator::Enter(int layer, int state, double normalized, double fadeSeconds) {
    LayerRuntime& l = _layers[static_cast<std::size_t>(layer)];
    // The state being left becomes the one to fade from. If a fade was already running, its older
    // state is dropped, as a layer blends two states at most.
    if (fadeSeconds > 0.0 && l.current.state >= 0) {
        l.previous = l.current;
        l.fade = 0.0;
        l.fadeDuration = fadeSeconds;
    } else {
        l.previous = {};
        l.fadeDuration = 0.0;
    }
    // Starting from a fresh record also clears the finished flag, so a state entered again can
    // report Finished again.
    l.current = {};
    l.current.state = state;
    const AnimationClip* c = ClipOf(layer, l.current);
    const State* s = StateOf(layer, l.current);
    // The offset parameter is in clip lengths as well: 0.25 from the parameter plus 0.5 asked for,
    // on a clip of 2 seconds, starts at second 1.5.
    if (s->OffsetParameter >= 0) normalized += _values[static_cast<std::size_t>(s->OffsetParameter)];
    l.current.time = c != nullptr ? normalized * c->Length : 0.0;
    l.current.events = l.current.time - 1e-6;  // events at the start time fire too
    _notices.push_back({Pending::Entered, layer, s->Name});
}

// Moves one state forward in time and queues the notices it passes. The state being faded out is
// advanced with fireEvents false, so it keeps moving but reports neither events nor its end.
void Animator::Advance(int layer, PlayingState& p, double dt, bool fireEvents) {
    const State* s = StateOf(layer, p);
    if (s == nullptr) return;
    const float paramSpeed = s->SpeedParameter >= 0 ? _values[static_cast<std::size_t>(s->SpeedParameter)] : 1.0F;
    // The factors multiply: 0.1 seconds at state speed 2, parameter 0.5 and animator speed 1 move
    // the clip by 0.1.
    p.time += dt * s->Speed * paramSpeed * _speed;
    const AnimationClip* c = ClipOf(layer, p);
    if (fireEvents && c != nullptr && !c->Events.empty()) {
        const double len = c->Length;
        if (c->Loop && len > 0.0) {
            // Right after entering at zero, p.events lies just below zero; without the max the
            // search would begin in loop -1.
            const int first = static_cast<int>(std::floor(std::max(p.events, 0.0) / len));
            const int last = std::min(static_cast<int>(std::floor(p.time / len)), first + MAX_LOOPS_PER_FRAME);
            for (int k = first; k <= last; ++k) {
                for (const auto& e : c->Events) {
                    // An event fires when its time lies after the last checked time and not after
                    // the new one, so no moment counts twice. With length 1, an event at 0.25 and
                    // a step from 0.9 to 1.3, loop 0 gives 0.25, already past, and loop 1 gives
                    // 1.25, which fires. When time runs backwards the span is empty and nothing
                    // fires.
                    const double at = k * len + e.Time;
                    if (p.events < at && at <= p.time) {
                        _notices.push_back({Pending::Event, layer, e.Name});
                    }
                }
            }
        } else {
            for (const auto& e : c->Events) {
                if (p.events < e.Time && e.Time <= p.time) _notices.push_back({Pending::Event, layer, e.Name});
            }
        }
        // This moves to the present even if the loop limit cut the search short, so events beyond
        // the limit are dropped, not delivered later.
        p.events = p.time;
    } else {
        p.events = p.time;
    }
    // Reported once per entry. A looping state reports it too, at the end of its first loop, and
    // plays on.
    if (fireEvents && !p.finished && NormalizedOf(layer, p) >= 1.0) {
        p.finished = true;
        _notices.push_back({Pending::Finished, layer, s->Name});
    }
}

// All conditions must hold, so a transition without conditions passes and depends on its exit time
// alone.
bool Animator::ConditionsHold(const Transition& t) const {
    for (const auto& c : t.Conditions) {
        const float v = _values[static_cast<std::size_t>(c.Parameter)];
        bool ok = false;
        switch (c.Mode) {
            case ConditionMode::If: ok = v != 0.0F; break;
            case ConditionMode::IfNot: ok = v == 0.0F; break;
            case ConditionMode::Greater: ok = v > c.Threshold; break;
            case ConditionMode::Less: ok = v < c.Threshold; break;
            case ConditionMode::Equals: ok = v == c.Threshold; break;
            case ConditionMode::NotEqual: ok = v != c.Threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitReached(int layer, const Transition& t, double before) const {
    if (!t.HasExitTime) return true;
    const PlayingState& p = _layers[static_cast<std::size_t>(layer)].current;
    const double now = NormalizedOf(layer, p);
    const AnimationClip* c = ClipOf(layer, p);
    if (c != nullptr && c->Loop && t.ExitTime < 1.0F) {
        // A looping state passes a fractional exit time once per loop.
        const double e = t.ExitTime;
        // True just in the frame that crosses the exit time, so the conditions must hold in that
        // same frame. With exit time 0.75 and a step from 1.7 to 1.8, the floors of 0.95 and 1.05
        // are 0 and 1: crossed.
        return now >= e && std::floor(now - e) > std::floor(before - e);
    }
    // Here the answer stays true once the time is passed, so the transition can wait for its
    // conditions.
    return now >= t.ExitTime;
}

void Animator::TryTransitions(int layer, double before) {
    const Layer& def = _controller->Layers[static_cast<std::size_t>(layer)];
    const PlayingState& cur = _layers[static_cast<std::size_t>(layer)].current;
    const Transition* taken = nullptr;
    // Any-state transitions come before those of the current state, and within each list the first
    // match wins. At most one is taken per layer and Update.
    for (const auto& t : def.AnyState) {
        // Without this, an any-state transition whose condition stays true would restart its own
        // target each frame.
        if (t.To == cur.state && !t.CanTransitionToSelf) continue;
        if (ConditionsHold(t) && ExitReached(layer, t, before)) {
            taken = &t;
            break;
        }
    }
    if (taken == nullptr && cur.state >= 0) {
        for (const auto& t : def.States[static_cast<std::size_t>(cur.state)].Transitions) {
            if (ConditionsHold(t) && ExitReached(layer, t, before)) {
                taken = &t;
                break;
            }
        }
    }
    if (taken == nullptr) return;
    // The transition uses up the triggers it asked for; others stay set.
    for (const auto& c : taken->Conditions) {
        // Layers are handled in index order and share the values, so a trigger used by layer 0 is
        // already cleared when layer 1 looks at it in the same Update.
        if (_controller->Parameters[static_cast<std::size_t>(c.Parameter)].Type == ParameterType::Trigger) {
            _values[static_cast<std::size_t>(c.Parameter)] = 0.0F;
        }
    }
    // Offset is passed as a fraction of the new clip, Duration as seconds of fading.
    Enter(layer, taken->To, taken->Offset, taken->Duration);
}

void Animator::Sample(int layer, const PlayingState& p, std::vector<Slot>& out) const {
    // Just the flags are reset; a slot's values mean something only while set is true.
    for (auto& s : out) s.set = false;
    const AnimationClip* c = ClipOf(layer, p);
    if (c == nullptr) return;
    double t = p.time;
    if (c->Loop && c->Length > 0.0F) {
        t = std::fmod(t, static_cast<double>(c->Length));
        // fmod keeps the sign: with length 2, a time of -0.5 stays -0.5 and becomes 1.5 here.
        if (t < 0.0) t += c->Length;
    } else {
        // A clip that does not loop holds its last moment, although p.time itself goes on growing.
        t = std::clamp(t, 0.0, static_cast<double>(c->Length));
    }
    const float ft = static_cast<float>(t);
    for (const auto& track : c->Tracks) {
        Slot& s = out[static_cast<std::size_t>(track.Binding)];
        s.set = true;
        switch (track.Kind) {
            case TrackKind::Float:
            case TrackKind::Vector:
            case TrackKind::Color:
                for (std::size_t i = 0; i < track.Curves.size() && i < 4; ++i) s.v[i] = track.Curves[i].Evaluate(ft);
                break;
            case TrackKind::Sprite: {
                // Before the first key's time the first sprite applies, so the list must not be
                // empty. The slot points at the name inside the controller's clip instead of
                // copying it.
                s.sprite = &track.Sprites.front().second;
                for (const auto& [time, name] : track.Sprites) {
                    // The last key at or before the time wins, which relies on the keys being
                    // sorted by time.
                    if (time <= ft) s.sprite = &name;
                }
                break;
            }
            case TrackKind::Active: {
                s.flag = track.Flags.front().second;
                for (const auto& [time, on] : track.Flags) {
                    if (time <= ft) s.flag = on;
                }
                break;
            }
        }
    }
}

// Applies the pose at the present clip times without advancing them or raising notices, which can
// bring a target up to date after it was hidden.
void Animator::WriteNow() { WritePose(); }

// Builds the pose layer by layer: sample the current state, mix in the one fading out, lay the
// result over the lower layers, then write the slots that were set. Update keeps advancing time
// and raising notices while the target is hidden, so nothing but the writing is skipped.
void Animator::WritePose() {
    // Nothing of a hidden target is drawn: sampling and writing wait until it is shown.
    if (!_controller || !_target || !_target->Shown()) return;
    const auto& bindings = _controller->Bindings;
    for (auto& s : _pose) s.set = false;
    for (std::size_t li = 0; li < _layers.size(); ++li) {
        const int layer = static_cast<int>(li);
        LayerRuntime& l = _layers[li];
        const float lw = li == 0 ? 1.0F : l.weight;
        if (lw <= 0.0F) continue;
        Sample(layer, l.current, _layerPose);
        if (l.previous.state >= 0 && l.fadeDuration > 0.0) {
            Sample(layer, l.previous, _fadePose);
            const float w = static_cast<float>(std::clamp(l.fade / l.fadeDuration, 0.0, 1.0));
            for (std::size_t i = 0; i < _layerPose.size(); ++i) {
                Slot& cur = _layerPose[i];
                const Slot& old = _fadePose[i];
                // A property that one of the two states leaves alone is not mixed: it takes the
                // other state's value in full while the fade lasts.
                if (!old.set) continue;
                if (!cur.set) {
                    cur = old;
                    continue;
                }
                // With 10 in the old state, 20 in the new one and 0.1 of 0.4 seconds faded, w is
                // 0.25 and the result 12.5.
                for (int k = 0; k < 4; ++k) cur.v[k] = old.v[k] + (cur.v[k] - old.v[k]) * w;
                // Sprites and flags cannot be mixed, so they switch over at the middle of the
                // fade.
                if (w < 0.5F) {
                    cur.sprite = old.sprite;
                    cur.flag = old.flag;
                }
            }
        }
        for (std::size_t i = 0; i < _pose.size(); ++i) {
            const Slot& add = _layerPose[i];
            if (!add.set) continue;
            Slot& out = _pose[i];
            // Where no lower layer set the property there is nothing to mix with, so even a light
            // layer writes its full value.
            if (!out.set || lw >= 1.0F) {
                out = add;
                continue;
            }
            // A lower value of 4 and an upper one of 8 at weight 0.5 give 6.
            for (int k = 0; k < 4; ++k) out.v[k] += (add.v[k] - out.v[k]) * lw;
            if (lw >= 0.5F) {
                out.sprite = add.sprite;
                out.flag = add.flag;
            }
        }
    }
    IAnimatable& target = *_target;
    for (std::size_t i = 0; i < _pose.size(); ++i) {
        const Slot& s = _pose[i];
        // Properties no active clip animates are not written, so the target keeps what it had.
        if (!s.set) continue;
        const Binding& b = bindings[i];
        switch (b.Kind) {
            case TrackKind::Float: target.SetFloat(b.Path, b.Property, s.v[0]); break;
            case TrackKind::Vector: target.SetVector(b.Path, b.Property, {s.v[0], s.v[1], s.v[2]}, b.Components); break;
            case TrackKind::Color: target.SetColor(b.Path, b.Property, {s.v[0], s.v[1], s.v[2], s.v[3]}); break;
            case TrackKind::Sprite:
                if (s.sprite != nullptr) target.SetSprite(b.Path, *s.sprite);
                break;
            case TrackKind::Active: target.SetActive(b.Path, s.flag); break;
        }
    }
}

void Animator::RaiseNotices() {
    if (_notices.empty()) return;
    // The queue is moved out first because a handler may call Play, which queues and raises
    // notices of its own. Those go out at once, before the rest of this batch, and the loop is
    // undisturbed.
    auto notices = std::move(_notices);
    _notices.clear();
    for (const auto& n : notices) {
        switch (n.kind) {
            case Pending::Entered: StateEntered.Raise(n.layer, n.name); break;
            case Pending::Finished: StateFinished.Raise(n.layer, n.name); break;
            case Pending::Event: ClipEvent.Raise(n.name); break;
        }
    }
}

void Animator::Update(float deltaTime) {
    if (!_controller || !_enabled) return;
    for (std::size_t li = 0; li < _layers.size(); ++li) {
        const int layer = static_cast<int>(li);
        LayerRuntime& l = _layers[li];
        // Taken before the time moves, since an exit time inside a loop is recognised by comparing
        // both ends of the step.
        const double before = NormalizedOf(layer, l.current);
        Advance(layer, l.current, deltaTime, true);
        if (l.previous.state >= 0) {
            Advance(layer, l.previous, deltaTime, false);
            l.fade += deltaTime;
            // A finished fade is dropped before the pose is written, so this frame already shows
            // the new state alone.
            if (l.fade >= l.fadeDuration) l.previous = {};
        }
        // A state entered here starts at its offset and first advances in the next Update; time
        // left over from this frame is not carried into it.
        TryTransitions(layer, before);
    }
    WritePose();
    RaiseNotices();
}

AnimatorSystem::AnimatorSystem(Loop::FrameLoop& loop) : _loop(loop) {
    // The callback captures this, which is why the destructor removes the tick.
    _tick = _loop.AddTick([this](float dt) { Update(dt, _loop.UnscaledDeltaTime()); });
}

AnimatorSystem::~AnimatorSystem() { _loop.RemoveTick(_tick); }

std::shared_ptr<Animator> AnimatorSystem::Create(std::shared_ptr<const AnimatorController> controller,
                                                 std::shared_ptr<IAnimatable> target) {
    auto animator = std::make_shared<Animator>(std::move(controller), std::move(target));
    // The list holds weak references, so the caller must keep the result; once its last owner lets
    // go, the animator stops being updated.
    _animators.push_back(animator);
    return animator;
}

void AnimatorSystem::Update(float deltaTime, float unscaledDeltaTime) {
    // By index: animators made by event handlers join the list during the loop.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto a = _animators[i].lock();  // held, so a handler that drops its owner is safe
        if (!a) continue;
        // Each animator picks its clock, so one on unscaled time is not affected by the scaling of
        // deltaTime.
        a->Update(a->UpdateMode() == Loop::TimeBase::Scaled ? deltaTime : unscaledDeltaTime);
    }
    // Expired entries are removed after the loop, as erasing inside it would shift the indexes
    // still to be visited.
    std::erase_if(_animators, [](const auto& w) { return w.expired(); });
}

std::size_t AnimatorSystem::Count() const {
    std::size_t n = 0;
    // Expired entries can remain in the list until the next Update, so its size would count too
    // many.
    for (const auto& w : _animators) n += w.expired() ? 0 : 1;
    return n;
}

}  // namespace Engine::Animation
