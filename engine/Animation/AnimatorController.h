#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Animation/AnimationClip.h"

namespace Engine::Animation {

enum class ParameterType { Trigger, Bool, Float, Int };

struct Parameter {
    std::string Name;
    ParameterType Type = ParameterType::Trigger;
    float Default = 0.0F;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
    int Parameter = -1;
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0.0F;
};

struct Transition {
    int To = -1;
    std::vector<Condition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0F;  // normalised time of the source state
    float Duration = 0.0F;  // seconds of cross-fade
    float Offset = 0.0F;    // normalised start time of the destination
    bool CanTransitionToSelf = false;  // Any State transitions only
};

struct State {
    std::string Name;
    int Clip = -1;  // none: the state shows nothing and counts as finished
    float Speed = 1.0F;
    int SpeedParameter = -1;   // a float multiplying Speed
    int OffsetParameter = -1;  // a float added to the normalised entry time (sheep out of step)
    std::vector<Transition> Transitions;
};

struct Layer {
    std::string Name;
    float Weight = 1.0F;
    int DefaultState = 0;
    std::vector<State> States;
    std::vector<Transition> AnyState;  // tried before the current state's own
};

// What one animated (path, property) pair is; clips write into these slots.
struct Binding {
    std::string Path;
    std::string Property;
    TrackKind Kind = TrackKind::Float;
    int Components = 1;
};

// An animator controller as data: parameters, layers of states with clips and
// transitions, and the clips. Made from JSON in content/anim/.
class AnimatorController {
public:
    std::string Name;
    std::vector<Parameter> Parameters;
    std::vector<Layer> Layers;
    std::vector<AnimationClip> Clips;
    std::vector<Binding> Bindings;

    int FindParameter(const std::string& name) const;
    int FindClip(const std::string& name) const;
    int FindLayer(const std::string& name) const;
    int FindState(int layer, const std::string& name) const;

    // Reads a controller; `clipFiles` resolves clips named by key instead of
    // written inline. Every fault is an error line naming the controller; what
    // is faulty is left out, so a broken file still gives a usable controller.
    static std::shared_ptr<const AnimatorController> FromJson(
        const nlohmann::json& document, const std::string& name,
        const std::filesystem::path& clipFolder = {});
};

// Controllers by key: content/anim/<key>.json, read once.
class AnimationLibrary {
public:
    explicit AnimationLibrary(std::filesystem::path folder);
    // content/anim under the content folder.
    AnimationLibrary();

    // Null (and an error line) when the file is missing or is not JSON.
    std::shared_ptr<const AnimatorController> Controller(const std::string& key);

private:
    std::filesystem::path _folder;
    std::mutex _mutex;
    std::map<std::string, std::shared_ptr<const AnimatorController>> _cache;
};

}  // namespace Engine::Animation
