#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

/// Has a say in the size of a following camera. An implementer is an Object.
class SizeOverride {
public:
    virtual ~SizeOverride() = default;
    /// The size for this step, given the present one.
    virtual float OverrideSize(float seconds, float size) = 0;
    /// Lower ones are asked first.
    virtual int SizeOrder() const = 0;
};

/// Keeps the camera of its node on the weighted centre of its targets, once a frame after the late hooks, on scaled
/// time. Without targets, or disabled, it leaves the camera where it is.
class CameraFollow : public Component {
public:
    static void Describe(Schema<CameraFollow>& schema);

    /// That of the scene, also while it is disabled or hidden; null when there is none.
    static CameraFollow* Current();

    /// The camera on its own node; null when there is none.
    Camera* GetCamera() const;

    /// The target's influence grows over the blend time. Adding it again only changes its settings.
    void AddTarget(Node& target, Vec2 influence = {1, 1}, float blendSeconds = 0, Vec2 offset = {});
    /// Over the blend time its influence fades and it leaves; at once without one. Nothing for a node it does not
    /// follow.
    void RemoveTarget(const Node& target, float blendSeconds = 0);
    void RemoveAllTargets() { targets_.clear(); }
    /// The earliest added of the targets that still exist, one fading out included; null when there is none.
    Node* FirstTarget() const;

    /// Jumps there, keeping the depth.
    void SnapTo(Vec2 position);
    /// One step now, besides that of the frame.
    void Step(float seconds);

    /// Asked each step in `SizeOrder`, after those of its order already there; it is held by a Ref, so one that ends
    /// drops out. Adding one again moves it to its place.
    void AddSizeOverride(SizeOverride& sizeOverride);
    /// Nothing for one that was not added; those that have ended go too.
    void RemoveSizeOverride(const SizeOverride& sizeOverride);

    /// For each axis, the seconds in which about two thirds of the way are covered; 0 sticks to the targets.
    Vec2 smoothness;

private:
    struct Target {
        Ref<Node> node;
        Vec2 influence;
        Vec2 offset;
        /// How far it has been blended in, and the change of that per second.
        float presence = 1;
        float rate = 0;
    };

    void OnCreated() override;

    void BlendTargets(float seconds);
    void Follow(float seconds);
    void Resize(float seconds);

    std::vector<Target> targets_;
    std::vector<Ref<SizeOverride>> sizeOverrides_;
};

/// How a camera shakes: for how long, how far and how often it swings, how wildly, and how closely it follows.
struct ShakeSettings {
    /// On scaled time.
    float seconds = 0.5f;
    /// The first swing's reach along each axis, in world units. Later swings die down.
    Vec2 strength;
    /// Swings to and fro.
    int vibrato = 1;
    /// 0..1: how far a swing may stray from the opposite of the last, up to a right angle.
    float randomness = 0;
    /// The seconds by which the camera lags behind the swings.
    float smoothness = 0;
};

/// Shakes its node about the place where it would otherwise be, on scaled time, starting in a random direction.
class CameraShake : public Component {
public:
    /// A running shake is stopped first.
    void Shake(const ShakeSettings& settings);
    /// Reports the running shake complete before it returns.
    void Stop();
    bool IsShaking() const { return !swings_.empty(); }

    Signal<> onCompleted;

private:
    friend void MoveCameras();

    void OnCreated() override;

    void Settle();
    void Displace(float seconds);

    ShakeSettings settings_;
    std::vector<Vec2> swings_;
    float elapsed_ = 0;
    Vec2 offset_;
    Vec3 restPosition_;
    std::optional<Vec3> shakenPosition_;
};

/// Puts each shaken camera back where it rests, moves the following ones after their targets, and shakes again those
/// that shake, all on scaled time. The engine does this once a frame, after the late hooks.
void MoveCameras();

}  // namespace engine
