#pragma once
// A sprite is what an Image shows: a decoded texture, or a built-in shape (a
// plain or rounded rectangle with an optional border) that draws crisply at any
// size. Every sprite has a name, which is what scripts and dumps compare. The
// texture is shared by every copy of the sprite and freed with the last one.

#include <memory>
#include <string>

#include "engine/Backend.h"

class TextureRef;

enum class SpriteShape { Rectangle, RoundedRectangle, Texture };

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Rectangle;
    Color color;                 // the sprite's own colour, tinted by the Image's colour
    float cornerRadius = 0;      // canvas units at scale 1 (rounded rectangles)
    float borderWidth = 0;       // canvas units; 0 draws no border
    Color borderColor{0, 0, 0, 255};
    std::shared_ptr<TextureRef> texture;
    Vec2 size;                   // pixel size of the texture

    TextureHandle Handle() const;
    bool IsEmpty() const { return name.empty() && shape == SpriteShape::Rectangle && !texture; }

    static Sprite Rounded(std::string name, float cornerRadius, Color color = {});
    static Sprite Plain(std::string name, Color color = {});
};

// Owns one backend texture; frees it when the last sprite lets go, unless the
// backend has gone first.
class TextureRef {
public:
    TextureRef(std::weak_ptr<Backend*> backend, TextureHandle handle)
        : backend_(std::move(backend)), handle_(handle) {}
    ~TextureRef();
    TextureRef(const TextureRef&) = delete;
    TextureRef& operator=(const TextureRef&) = delete;
    TextureHandle Handle() const { return handle_; }

private:
    std::weak_ptr<Backend*> backend_;
    TextureHandle handle_;
};
