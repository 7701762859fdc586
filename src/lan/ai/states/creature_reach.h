#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/base/uid.h"

struct sNavmeshNode;
namespace engine {
class Node;
}

// What the shared states reach of a networked creature, the same helpers as the single-player game's. Each gives
// null when the creature lacks the part.
namespace LAN {

class CLanAIState;
class CLanAutoLookAt;
class CLanBehaviorPart;
class CLanEntity;
class CLanFightObj;

CLanEntity* EntityOf(const CLanAIState& state);
CLanBehaviorPart* BehaviorsOf(const CLanAIState& state);
CLanFightObj* FightOf(const CLanAIState& state);
/// The head that turns to look at things, anywhere below the creature.
CLanAutoLookAt* HeadLookOf(const CLanAIState& state);
/// The character that this machine plays (the last of the started ones it plays); null before one has come.
CLanEntity* LocalCharacter();

/// Plays a behaviour that others may break off, with no callbacks.
void PlayBehavior(const CLanAIState& state, const std::string& szBehaviorName);
/// Takes the behaviours off the creature's queue; the running one stops without its callbacks.
void RemoveBehaviors(const CLanAIState& state, std::initializer_list<std::string_view> listBehaviorName);
/// Aims a move behaviour: where to go, what to keep facing (none: along its way) and how near counts as there. False
/// when the creature has no behaviour of that name.
bool AimMove(const CLanAIState& state, const std::string& szBehaviorName, engine::Vec3 v3TargetPos,
             const engine::Node* pRotateAt, float fStoppingDist);
/// Always when the trigger angle is 0, never without something to face, else when the facing is more than the
/// trigger angle (degrees) off the way to it.
bool NeedRotateToward(const CLanAIState& state, const CLanEntity* pToward, float fTriggerRotateAngle);
/// Where the creature stands, as the footprint that other creatures keep clear of.
sNavmeshNode FootprintOf(const CLanAIState& state);
/// A free place in sight of the centre, at most `fRadius` from it and farther than `fRingInner`, away from the
/// footprints that reach into the ring from `fNodeInner` to `fRadius`; the creature's own position when there is none.
engine::Vec3 FreePointAround(const CLanAIState& state, engine::Vec3 v3Center, float fRadius, float fNodeInner,
                             float fRingInner);
/// The networked entity of that id on this machine, or null.
CLanEntity* EntityByUID(const CLanAIState& state, engine::Uid UID);
/// How near a foe counts as within the target's reach, added to a chase's stopping distance.
float AttackRadiusOf(const CLanEntity& target);

}  // namespace LAN
