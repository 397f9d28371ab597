#pragma once

#include <string>

#include "engine/Render/IRenderer.h"
#include "engine/Tween/TweenTypes.h"

namespace Engine::Animation {

// Where an animator writes: properties of the nodes under its object, by node
// path ("" the object itself, "Body/Eye" a descendant) and property name. A
// scene binds this to its nodes; tests record the calls.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // Whether what is written can be seen. While not, the animator plays on (states, times,
    // events) but leaves the pose unwritten; it writes it once shown again (Animator::WriteNow).
    virtual bool Shown() const { return true; }
    // "alpha", "fillAmount" and any other single number.
    virtual void SetFloat(const std::string& path, const std::string& property, float value) = 0;
    // "position", "anchoredPosition", "scale", "rotation" (Euler degrees),
    // "sizeDelta": the first `components` (2 or 3) were animated, the rest keep
    // their value.
    virtual void SetVector(const std::string& path, const std::string& property, const Tween::Vector3& value,
                           int components) = 0;
    virtual void SetColor(const std::string& path, const std::string& property, const Render::Color& value) = 0;
    virtual void SetSprite(const std::string& path, const std::string& sprite) = 0;
    virtual void SetActive(const std::string& path, bool active) = 0;
};

}  // namespace Engine::Animation
