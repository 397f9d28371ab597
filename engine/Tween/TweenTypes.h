#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/Render/IRenderer.h"
#include "engine/Render/Sprite.h"

namespace Engine::Tween {

using Vector2 = Render::Vector2;
using Color = Render::Color;

struct Vector3 {
    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;
    bool operator==(const Vector3&) const = default;
};

enum class LoopType {
    Restart,      // every loop plays from the start
    Yoyo,         // every second loop plays backwards
    Incremental,  // every loop goes on from where the last one ended
};

// Whose property a tween drives, for kill-by-target; only compared, never used.
using TargetId = const void*;

// A tag to find tweens by (a service, a name or a number).
class TweenId {
public:
    TweenId() = default;
    TweenId(const void* owner) : _value(owner) {}  // NOLINT: ids are written inline
    TweenId(std::string name) : _value(std::move(name)) {}  // NOLINT
    TweenId(const char* name) : _value(std::string(name)) {}  // NOLINT
    TweenId(int number) : _value(static_cast<std::int64_t>(number)) {}  // NOLINT
    TweenId(std::int64_t number) : _value(number) {}  // NOLINT

    bool IsSet() const { return !std::holds_alternative<std::monostate>(_value); }
    bool operator==(const TweenId&) const = default;

private:
    std::variant<std::monostate, const void*, std::string, std::int64_t> _value;
};

}  // namespace Engine::Tween
