#pragma once

#include <memory>
#include <string>

namespace Engine::Render {

struct Vector2 {
    float X = 0.0F;
    float Y = 0.0F;
};

struct Rect {
    float X = 0.0F;
    float Y = 0.0F;
    float Width = 0.0F;
    float Height = 0.0F;
};

// A loaded picture; Id is the asset key or file it came from.
struct Texture {
    int Width = 0;
    int Height = 0;
    std::string Id;
};

// A region of a texture. Rect is in texture pixels; Pivot is normalised to the
// rect (0,0 bottom-left, 0.5,0.5 centre).
struct Sprite {
    std::shared_ptr<const Texture> SourceTexture;
    Rect TextureRect;
    Vector2 Pivot{0.5F, 0.5F};
};

}  // namespace Engine::Render
