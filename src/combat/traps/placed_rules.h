#pragma once

#include "combat/fight/fight_data.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/signal.h"

namespace engine {
class Node;
class Tween;
}  // namespace engine

/// What a placed trap or thrown item does in either game, alone or with a friend: how it comes to rest, how hard it
/// shakes the ground, and how a spike trap sweeps. The networked objects differ only in where they run.
namespace PlacedRules {

/// What the object's state machine hears when it has come to rest.
inline constexpr int kTriggerLanded = 10;
/// The state that the trap's animator plays when it strikes.
inline constexpr char kStateAttack[] = "attack";
/// A placed object already lies where it flies to, so it is set down at once.
inline constexpr float kPlaceFlySpeed = 9999;

/// The screen shakes as hard as the strike.
void ShakeFor(eFightStrength eStrength);

/// A spike trap fires three sweeps of twelve spikes around itself, a spike every twenty-fourth of a second after the
/// first, each sweep turned a little further than the last, and is done a while after its last spike.
inline constexpr int kSpikesPerSweep = 12;
inline constexpr int kSpikeCount = 36;
inline constexpr float kFirstSpikeSeconds = 1.0f / 12;
inline constexpr float kSpikeSeconds = 1.0f / 24;
inline constexpr float kSpikeLength = 10;
inline constexpr float kFinishSeconds = 3;

/// The way of spike number `nSpawnIndex` (from 0) from a trap that faces `v2Right`.
engine::Vec2 SpikeDirection(engine::Vec2 v2Right, int nSpawnIndex);
/// A sweep begins: whoever the last one struck may be struck again.
inline bool StartsSweep(int nSpawnIndex) {
    return nSpawnIndex % kSpikesPerSweep == 0;
}

}  // namespace PlacedRules

/// The flight of a thrown object: straight to its end at a steady speed, stopped just short of the first wall in the
/// way. Without a speed (none, going backwards, or without end) it is over at once, on its end or short of the wall.
class CPlacedFlight {
public:
    /// Sets the object off, with `onStep` after each move and `onArrive` at the end. False, with no flight, when it
    /// is at rest already: within a tenth of a unit of its end, where it is then put, or without a speed, where it is
    /// put at its end or short of the wall; the caller lands it.
    bool Start(engine::Node& node, float fFlySpeed, engine::Vec3 v3EndPos, engine::Callback<> onStep,
               engine::Callback<> onArrive);
    /// After a move: false once a wall stands between this place and the last, where the flight stops and the object
    /// is put down just before the wall.
    bool KeepsClear(engine::Node& node);

    /// The last place of the flight that was in sight of the one before.
    engine::Vec3 m_v3LastPos{};

private:
    engine::Ref<engine::Tween> m_pFly;
};
