#pragma once

#include <memory>

#include "engine/base/math.h"

namespace engine {

class Sprite;

/// Anything with a colour, in the world or on a canvas. Animators and tweens tint and fade through it.
class Tintable {
public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
    void SetAlpha(float alpha) { SetColor(GetColor().WithAlpha(alpha)); }

protected:
    ~Tintable() = default;
};

/// Anything that shows one sprite, in the world or on a canvas. Animators and the video player swap it through this.
class SpriteHolder {
public:
    virtual const std::shared_ptr<Sprite>& GetSprite() const = 0;
    virtual void SetSprite(std::shared_ptr<Sprite> sprite) = 0;

protected:
    ~SpriteHolder() = default;
};

/// How something is laid over what has been drawn before it. Whatever has a colour offers it as the field `blend`.
enum class Blend {
    Normal,
    Additive,
    /// Shades what lies beneath towards its colour, except where lamps shine. All the darkness of a frame is laid on
    /// together, at the place of the first in the drawing order.
    Darkness,
    /// Is not seen itself: it cuts its opacity out of the darkness, whatever its place in the order. Its art is white.
    Lamp,
};

}  // namespace engine
