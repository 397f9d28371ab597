#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Tween/AnimationCurve.h"

namespace Engine::Animation {

enum class TrackKind { Float, Vector, Color, Sprite, Active };

// The kind a property name stands for ("position" is a vector, "color" a colour...).
TrackKind KindOfProperty(const std::string& property);

// One animated property of one node.
struct ClipTrack {
    std::string Path;
    std::string Property;
    TrackKind Kind = TrackKind::Float;
    int Binding = -1;                           // index into the controller's bindings
    std::vector<Tween::AnimationCurve> Curves;  // one per component (Float, Vector, Color)
    std::vector<std::pair<float, std::string>> Sprites;  // by time
    std::vector<std::pair<float, bool>> Flags;           // by time
};

struct ClipEvent {
    float Time = 0.0F;
    std::string Name;
};

struct AnimationClip {
    std::string Name;
    float Length = 0.0F;  // seconds
    bool Loop = false;
    std::vector<ClipTrack> Tracks;
    std::vector<ClipEvent> Events;  // by time
};

}  // namespace Engine::Animation
