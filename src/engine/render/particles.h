#pragma once

#include <vector>

#include "engine/base/random.h"
#include "engine/render/renderer.h"

namespace engine {

/// Throws out short-lived sprites, on scaled time. A pair of numbers is a range that each particle draws from.
class ParticleEmitter : public TintedRenderer {
public:
    static void Describe(Schema<ParticleEmitter>& schema);

    /// Starts a run from its beginning.
    void Play();
    /// Emits no more; those in the air live on.
    void Stop() { emitting_ = false; }
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void Draw(Painter& painter) override;
    Rect WorldBounds() const override;

    /// How new particles are turned, in radians clockwise.
    float startRotation = 0;

private:
    struct Particle {
        Vec2 position, velocity;
        float size, angle, spin, age, lifetime;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void Emit(int count);
    void AdvanceRun(float seconds);
    float Pick(Vec2 range) { return random_.Float(range.x, range.y); }

    std::shared_ptr<Sprite> sprite_;
    bool playWhenEnabled_ = true;
    bool loop_ = false;
    /// A run lasts this many seconds. It begins with a burst, and goes on at a rate in particles a second.
    float duration_ = 1;
    int burst_ = 0;
    float rate_ = 0;
    /// They start within this distance of the node, and fly within half the spread of a direction in its own space.
    float radius_ = 0;
    float direction_ = 0;
    float spread_ = 360;
    Vec2 speed_{1, 1};
    Vec2 lifetime_{1, 1};
    /// Widths in world units.
    Vec2 size_{0.2f, 0.2f};
    /// Degrees added to the start rotation, and degrees a second.
    Vec2 angle_;
    Vec2 spin_;
    Vec2 gravity_;
    /// The share of its speed that a particle loses in a second.
    float drag_ = 0;
    /// What size and colour are multiplied by at the end of a life.
    float endScale_ = 1;
    Color endTint_{1, 1, 1, 0};

    std::vector<Particle> particles_;
    Random random_;
    bool emitting_ = false;
    bool burstIsDue_ = false;
    float runTime_ = 0;
    float owed_ = 0;
};

}  // namespace engine
