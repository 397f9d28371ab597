#pragma once

#include <memory>
#include <string>

#include "engine/Assets/Object.h"

namespace Engine::Audio {

// A decoded sound. The backend's cache hands out one object per file, so two
// clips are the same sound exactly when they are the same object.
class AudioClip : public Assets::Object {
public:
    AudioClip(std::string key, double lengthSeconds) : Object(std::move(key)), _length(lengthSeconds) {}
    const std::string& Key() const { return Name(); }
    double LengthSeconds() const { return _length; }

private:
    double _length;
};

}  // namespace Engine::Audio
