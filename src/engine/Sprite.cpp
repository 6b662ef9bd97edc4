/*
 * Builds named shape sprites and releases a texture through its backend.
 */
#include "engine/Sprite.h"

TextureHandle Sprite::Handle() const { return texture ? texture->Handle() : 0; }

Sprite Sprite::Rounded(std::string name, float cornerRadius, Color color) {
    Sprite s;
    s.name = std::move(name);
    s.shape = SpriteShape::RoundedRectangle;
    s.cornerRadius = cornerRadius;
    s.color = color;
    return s;
}

Sprite Sprite::Plain(std::string name, Color color) {
    Sprite s;
    s.name = std::move(name);
    s.color = color;
    return s;
}

// The lock fails once the backend's owner is gone; then nothing is called. Handle 0 stands for no
// texture.
TextureRef::~TextureRef() {
    if (auto backend = backend_.lock(); backend && *backend && handle_ != 0)
        (*backend)->FreeTexture(handle_);
}
