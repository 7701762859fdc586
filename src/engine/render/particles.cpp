/*
 * Moves, ages, emits and draws the particles of one emitter. OnFrame first advances the living
 * ones, then lets AdvanceRun emit new ones while a run lasts, and last removes those whose life is
 * over, so that Draw meets only particles with life left. Particles are kept in world space: once
 * thrown, they no longer follow their node. Play only starts a run; its first particles come with
 * the next OnFrame.
 */
#include "engine/render/particles.h"

#include "engine/base/globals.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

// The most that one emitter keeps alive. What Emit leaves out beyond it is dropped, not owed for
// later.
constexpr int kMostParticles = 1000;

/// Apart from the game's generator, so that decoration never changes how a seed plays out.
struct ParticleSeeds {
    Random random;
};

}  // namespace

void ParticleEmitter::Describe(Schema<ParticleEmitter>& schema) {
    schema.Inherit<TintedRenderer>();
    schema.Field("sprite", &ParticleEmitter::sprite_);
    schema.Field("playWhenEnabled", &ParticleEmitter::playWhenEnabled_);
    schema.Field("loop", &ParticleEmitter::loop_);
    schema.Field("duration", &ParticleEmitter::duration_);
    schema.Field("burst", &ParticleEmitter::burst_);
    schema.Field("rate", &ParticleEmitter::rate_);
    schema.Field("radius", &ParticleEmitter::radius_);
    schema.Field("direction", &ParticleEmitter::direction_);
    schema.Field("spread", &ParticleEmitter::spread_);
    schema.Field("speed", &ParticleEmitter::speed_);
    schema.Field("lifetime", &ParticleEmitter::lifetime_);
    schema.Field("size", &ParticleEmitter::size_);
    schema.Field("startRotation", &ParticleEmitter::startRotation);
    schema.Field("angle", &ParticleEmitter::angle_);
    schema.Field("spin", &ParticleEmitter::spin_);
    schema.Field("gravity", &ParticleEmitter::gravity_);
    schema.Field("drag", &ParticleEmitter::drag_);
    schema.Field("endScale", &ParticleEmitter::endScale_);
    schema.Field("endTint", &ParticleEmitter::endTint_);
    schema.Method("Play", &ParticleEmitter::Play);
    schema.Method("Stop", &ParticleEmitter::Stop);
}

// Takes a new seed from the shared generator for each run. Particles still in the air from an
// earlier run stay.
void ParticleEmitter::Play() {
    random_ = Random(Global<ParticleSeeds>().random.Bits());
    emitting_ = burstIsDue_ = true;
    runTime_ = owed_ = 0;
}

void ParticleEmitter::Draw(Painter& painter) {
    const Texture* texture = sprite_ ? &sprite_->GetTexture() : nullptr;
    const Rect uv = sprite_ ? sprite_->Uv() : Rect{};
    // A particle's size is its width, and its height follows the sprite's shape: a sprite of 20 by
    // 10 gives 0.5 and 0.25, so a size of 0.2 reaches 0.1 by 0.05.
    const Vec2 half{0.5f, sprite_ ? 0.5f * sprite_->size.y / sprite_->size.x : 0.5f};
    for (const Particle& particle : particles_) {
        const float t = particle.age / particle.lifetime;
        const Vec2 reach = half * particle.size * Lerp(1, endScale_, t);
        Affine place = Affine::FromAngles({0, 0, particle.angle});
        place.origin = ToVec3(particle.position);
        painter.Quad(texture, place, {-reach, reach}, uv, GetColor() * Lerp(Color{}, endTint_, t), blend);
    }
}

Rect ParticleEmitter::WorldBounds() const {
    const Vec2 origin = GetNode().Position();
    const float tallness = sprite_ ? std::max(1.0f, sprite_->size.y / sprite_->size.x) : 1;
    Rect bounds{origin, origin};
    for (const Particle& particle : particles_) {
        // The whole width or height, not half of it, so that the box holds the sprite at any
        // angle. An endScale_ below 1 counts as 1.
        const float reach = particle.size * tallness * std::max(1.0f, endScale_);
        bounds = {glm::min(bounds.min, particle.position - reach), glm::max(bounds.max, particle.position + reach)};
    }
    return bounds;
}

void ParticleEmitter::OnEnabled() {
    TintedRenderer::OnEnabled();
    if (playWhenEnabled_) Play();
}

void ParticleEmitter::OnDisabled() {
    TintedRenderer::OnDisabled();
    Stop();
    particles_.clear();
}

void ParticleEmitter::OnFrame() {
    if (!IsPlaying()) return;
    const float seconds = Time::Delta();
    // Held at 0: a drag_ of 3 over half a second would give -0.5 and turn the particle back.
    const float slowing = std::max(0.0f, 1 - drag_ * seconds);
    for (Particle& particle : particles_) {
        particle.velocity = particle.velocity * slowing + gravity_ * seconds;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.age += seconds;
    }
    if (emitting_) AdvanceRun(seconds);
    // A particle with a lifetime of 0 goes in the frame of its birth, before Draw could divide by
    // it.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    InvalidateBounds();
}

void ParticleEmitter::AdvanceRun(float seconds) {
    if (std::exchange(burstIsDue_, false)) Emit(burst_);
    // The fraction is carried over: a rate_ of 10 over 0.25 seconds owes 2.5, emits 2 and leaves
    // 0.5 for the next frame.
    owed_ += rate_ * seconds;
    Emit(FloorToInt(owed_));
    owed_ -= std::floor(owed_);
    runTime_ += seconds;
    if (runTime_ < duration_) return;
    runTime_ = 0;
    // When looping, the next run's burst comes in the next frame.
    emitting_ = burstIsDue_ = loop_;
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < kMostParticles; ++i) {
        const Affine& toWorld = GetNode().LocalToWorld();
        // Half the spread to either side: a direction_ of 90 with a spread_ of 30 gives 75 to 105.
        const Vec3 velocity = Rotated(Vec3(Pick(speed_), 0, 0), direction_ + random_.Float(-spread_, spread_) / 2);
        particles_.push_back({.position = toWorld.Point(random_.InsideUnitCircle() * radius_),
                              .velocity = toWorld.Vector(velocity),
                              .size = Pick(size_) * glm::length(toWorld.x),
                              .angle = Pick(angle_) - startRotation * kDegreesPerRadian,
                              .spin = Pick(spin_),
                              .age = 0,
                              .lifetime = Pick(lifetime_)});
    }
}

}  // namespace engine
