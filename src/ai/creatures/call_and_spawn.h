#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ai/ai_state.h"
#include "ai/states/fight_states.h"
#include "engine/base/math.h"

class CEntity;
namespace engine {
class Node;
}

/// Makes one creature from a template registered in the scene, at a place with a rotation; null when the name is
/// empty or unknown. Nothing links the creature to its maker afterwards.
engine::Node* SpawnFromTemplate(std::string_view szTemplate, engine::Vec3 v3Pos, engine::Vec3 v3Euler = {});

/// Makes one creature of the template beside every member of the target's fight group who is fighting (the target
/// alone when its group has no members), each within `fOffset` of it on x and on y. Gives how many were made.
int SpawnBesideFightingGroup(const CEntity& target, std::string_view szTemplate, float fOffset);

/// Plays a call behaviour, lets the kind bring something out on every tick of it, and leaves by its exit when it ends.
/// A call broken off by another behaviour gets no callback: the state stays current with nothing playing, and only a
/// transition takes the creature out of it.
class CAIState_CallAndSpawn : public CAIState {
public:
    /// `bCanNotBreakOff`: other behaviours queue behind the call instead of breaking it off.
    explicit CAIState_CallAndSpawn(std::string szCallBehaviorName, bool bCanNotBreakOff = false);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    /// Each tick of the call, at the moment its animation marks.
    virtual void OnCallTick() = 0;

    const std::string& CallBehaviorName() const { return m_szCallBehaviorName; }

private:
    void OnCallBehaviorTickCallBack(const std::string& szBehaviorName, const std::string& szParam);
    void OnCallBehaviorFinishCallBack(const std::string& szBehaviorName);

    std::string m_szCallBehaviorName;
    bool m_bCanNotBreakOff = false;
};

/// The shared strike that does one thing more when its behaviour ends of itself: first it leaves by its exit as every
/// strike does, then the kind acts. A strike broken off does nothing more.
class CAIState_AttackThenAct : public CAIState_Attack {
public:
    using CAIState_Attack::CAIState_Attack;

protected:
    void OnBehaviorFinishCallback(const std::string& szName) override;
    virtual void OnAttackDone() = 0;
};

/// Whether the state is the one its owner is in. A behaviour taken off the queue may still end with its callback, after
/// the state that started it has been left.
bool IsCurrentState(const CAIState& state);

/// A weighted pick that says when there is nothing to pick from: -1 for an empty list or weights that add up to less
/// than 1, else an index drawn as the game's weighted pick draws it.
int PickWeightedIndex(std::span<const int> listWeight);
