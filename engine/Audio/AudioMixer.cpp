/*
 * Builds a tree of volume groups from a layout and turns their decibels into linear gain. The
 * constructor accepts entries one by one, and FindGroup searches those accepted so far, which
 * serves both the duplicate check and the parent lookup. SetFloat stores a volume and raises
 * VolumesChanged; gains are not cached, so EffectiveGain computes the product afresh on each call.
 */
#include "engine/Audio/AudioMixer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"

namespace Engine::Audio {

// Each 20 dB is a factor of ten: -20 gives 0.1 and -40 gives 0.01. The formula would still give
// 0.0001 at -80, so the cutoff is what makes the floor truly silent.
float DecibelsToGain(float decibels) {
    if (std::isnan(decibels) || decibels <= MIN_DECIBELS) return 0.0F;
    return std::pow(10.0F, decibels / 20.0F);
}

MixerLayout MixerLayout::Default() {
    return MixerLayout{{{"Master", "", 0.0F}, {"Sfx", "Master", 0.0F}, {"Music", "Master", 0.0F}}};
}

void from_json(const nlohmann::json& json, MixerGroupLayout& group) {
    group.name = json.at("name").get<std::string>();
    group.parent = json.value("parent", std::string());
    group.volume = json.value("volume", 0.0F);
}

void from_json(const nlohmann::json& json, MixerLayout& layout) {
    layout.groups = json.at("groups").get<std::vector<MixerGroupLayout>>();
}

std::string MixerGroup::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

float MixerGroup::EffectiveGain() const {
    float gain = DecibelsToGain(_volume);
    for (const MixerGroup* p = _parent; p != nullptr; p = p->_parent) gain *= DecibelsToGain(p->_volume);
    return gain;
}

AudioMixer::AudioMixer(const MixerLayout& layout, std::string name) : Object(std::move(name)) {
    for (const auto& entry : layout.groups) {
        // A '/' would be read as a segment border in the paths that FindMatchingGroups searches.
        if (entry.name.empty() || entry.name.find('/') != std::string::npos || FindGroup(entry.name)) {
            Log::Error("[AudioMixer] group \"" + entry.name + "\" is empty, has a '/' or is listed twice; skipped");
            continue;
        }
        MixerGroup* parent = nullptr;
        if (!entry.parent.empty()) {
            // Only earlier entries can be found, so a parent listed later counts as unknown, and
            // the children of a skipped group are skipped too. The raw pointer stays valid while
            // _groups holds the parent.
            parent = FindGroup(entry.parent).get();
            if (parent == nullptr) {
                Log::Error("[AudioMixer] group \"" + entry.name + "\" names an unknown parent \"" + entry.parent +
                           "\"; skipped");
                continue;
            }
        }
        auto group = std::make_shared<MixerGroup>(entry.name, parent);
        group->_volume = entry.volume;
        _groups.push_back(std::move(group));
    }
}

std::vector<std::shared_ptr<MixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<MixerGroup>> found;
    if (subPath.empty()) return found;
    for (const auto& group : _groups) {
        // Slashes at both ends make the match cover whole segments: "/Sfx/" is found in
        // "/Master/Sfx/", while "/Sf/" is not. Searching for "Master" also returns the groups
        // below it.
        const std::string path = "/" + group->Path() + "/";
        if (path.find("/" + std::string(subPath) + "/") != std::string::npos) found.push_back(group);
    }
    return found;
}

std::shared_ptr<MixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups) {
        if (group->Name() == name) return group;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto group = FindGroup(parameter);
    if (!group) return false;
    // An unchanged value counts as success but raises no event.
    if (group->_volume == decibels) return true;
    group->_volume = decibels;
    VolumesChanged.Raise();
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto group = FindGroup(parameter);
    if (!group) return false;
    decibels = group->_volume;
    return true;
}

}  // namespace Engine::Audio
