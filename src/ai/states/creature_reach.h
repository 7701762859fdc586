#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/plane.h"
#include "engine/base/signal.h"
#include "engine/base/uid.h"
#include "engine/scene/routine.h"

class CAIState;
class CBehaviorPart;
class CEntity;
class IFightObj;
struct CRandomIntWithoutGap;
struct sNavmeshNode;
namespace engine {
class Node;
}

// What the shared states reach of their creature. Each gives null when the creature lacks the part.
CEntity* EntityOf(const CAIState& state);
CBehaviorPart* BehaviorsOf(const CAIState& state);
IFightObj* FightOf(const CAIState& state);

/// Plays a behaviour that others may break off, with no callbacks; nothing when the creature has no behaviour part.
void PlayBehavior(const CAIState& state, const std::string& szBehaviorName);
/// Takes the behaviours off the creature's queue; the running one stops without its callbacks.
void RemoveBehaviors(const CAIState& state, std::initializer_list<std::string_view> listBehaviorName);

/// Aims a move behaviour of the creature: where to go, what to keep facing while it goes (none: along its way) and how
/// near counts as there (0: the point itself). False when the creature has no behaviour of that name.
bool AimMove(const CAIState& state, const std::string& szBehaviorName, engine::Vec3 v3TargetPos,
             const engine::Node* pRotateAt, float fStoppingDist);

/// Aims the move behaviour at the point, facing along its way (turned to the path with `bRotateToPath`), and starts
/// it; `onFinish` comes when it arrives within the stopping distance. False, and nothing started, when the creature has
/// no move behaviour of that name.
bool MoveTo(const CAIState& state, const std::string& szMoveBehaviorName, engine::Vec3 v3TargetPos, float fStoppingDist,
            engine::Callback<const std::string&> onFinish, bool bRotateToPath = false);

/// Whether the creature must turn toward something: always when the trigger angle is 0, never without something to
/// face, else when its facing is more than the trigger angle (degrees) off the way to it.
bool NeedRotateToward(const CAIState& state, const CEntity* pToward, float fTriggerRotateAngle);

/// Says one line, chosen at random, of the texts with ids in the range over the creature's head. A range with a bound
/// of 0 says nothing, and so does one whose texts are all empty. True when a line was said.
bool ShowHeadTalkFromRange(engine::Node* pTransform, const CRandomIntWithoutGap& range);

/// Where the creature stands, as the footprint that other creatures keep clear of.
sNavmeshNode FootprintOf(const CAIState& state);

/// Whether no other creature's footprint covers the creature's own where it stands.
bool StandsAlone(const CAIState& state);

/// A free place in sight of the centre, at most `fRadius` from it and farther than `fRingInner` (0: any nearer
/// place), chosen on the logic grid away from the footprints that reach into the ring from `fNodeInner` to `fRadius`.
/// The creature's own position when there is none.
engine::Vec3 FreePointAround(const CAIState& state, engine::Vec3 v3Center, float fRadius, float fNodeInner,
                             float fRingInner);

/// The entity of the scene with that id, or null.
CEntity* EntityByUID(const CAIState& state, engine::Uid UID);

/// How near a foe counts as within the target's reach, added to a chase's stopping distance.
float AttackRadiusOf(const CEntity& target);

/// Distances that the states test are taken in the ground plane.
using engine::PlanarDistance;

/// A walk whose end runs a one-shot callback, as the followers move: to the point itself, facing their way.
class CArrivingMove : public engine::Object {
public:
    explicit CArrivingMove(std::string szMoveBehaviorName) : m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

    /// False, and the callback dropped, when the creature has no move behaviour of that name.
    bool Go(const CAIState& state, engine::Vec3 v3Destination, engine::Callback<> onArrive);
    const std::string& BehaviorName() const { return m_szMoveBehaviorName; }

private:
    void OnMoveBehaviorFinish(const std::string& szName);

    std::string m_szMoveBehaviorName;
    engine::Callback<> m_onArriveCallback;
};

/// A follower's settling, a frame after it has arrived: alone where it stopped, it is settled (`onSettled`) at once;
/// on another's footprint it is sent (`walkTo`, handed `onSettled` for its arrival) to a free place in sight of the
/// node, within `fKeepDist` of it and farther than `fRingInner`. Nothing once the node is gone.
engine::Routine SettleNear(const CAIState& state, engine::Ref<engine::Node> pCenter, float fKeepDist, float fRingInner,
                           engine::Callback<> onSettled, engine::Callback<engine::Vec3, engine::Callback<>> walkTo);
