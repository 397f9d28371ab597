#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Assets/Object.h"
#include "engine/Reactive/Event.h"

namespace Engine::Audio {

// Decibels at or below this are silence.
inline constexpr float MIN_DECIBELS = -80.0F;
inline constexpr float MAX_DECIBELS = 0.0F;

// 0 dB is 1, -80 dB and below (and NaN) are 0.
float DecibelsToGain(float decibels);

// One group of a mixer layout; an empty parent makes a top group.
struct MixerGroupLayout {
    std::string name;
    std::string parent;
    float volume = 0.0F;  // decibels
};

// The groups of a mixer, parents before their children:
//   {"groups": [{"name": "Master"}, {"name": "Sfx", "parent": "Master", "volume": 0}]}
struct MixerLayout {
    std::vector<MixerGroupLayout> groups;
    // Master with Sfx and Music under it, all at 0 dB.
    static MixerLayout Default();
};
void from_json(const nlohmann::json& json, MixerGroupLayout& group);
void from_json(const nlohmann::json& json, MixerLayout& layout);

class AudioMixer;

// A mixer group. Its volume is in decibels; what reaches the speakers is the
// product of its gain and every parent's.
class MixerGroup {
public:
    MixerGroup(std::string name, MixerGroup* parent) : _name(std::move(name)), _parent(parent) {}
    const std::string& Name() const { return _name; }
    // "Master/Sfx"
    std::string Path() const;
    const MixerGroup* Parent() const { return _parent; }
    float Volume() const { return _volume; }
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    std::string _name;
    MixerGroup* _parent;
    float _volume = 0.0F;
};

// A tree of groups, each exposing its volume as a parameter named after it.
// Layouts with unknown parents or repeated names keep the groups that make sense
// and log the rest. Main thread only.
class AudioMixer : public Assets::Object {
public:
    explicit AudioMixer(const MixerLayout& layout = MixerLayout::Default(), std::string name = "AudioMixer");

    // Groups whose path contains subPath as whole segments ("Sfx" matches
    // "Master/Sfx"), in layout order.
    std::vector<std::shared_ptr<MixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    std::shared_ptr<MixerGroup> FindGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<MixerGroup>>& Groups() const { return _groups; }

    // The exposed parameter of the group with that name. False when there is none
    // (value untouched). Values are stored as given; clamping is the caller's.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Raised after any volume changed.
    Reactive::Event<> VolumesChanged;

private:
    std::vector<std::shared_ptr<MixerGroup>> _groups;
};

}  // namespace Engine::Audio
