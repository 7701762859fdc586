#pragma once

#include <string>
#include <utility>

#include "ai/creatures/fighter_states.h"
#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/ai/states/patrol_states.h"

class CSceneTagObject;

namespace LAN {

class CLanOperatePoint;

/// The hired dog as a networked creature, thinking on the host for the host's own player: it keeps near, runs to
/// what is tagged for the dog within the player's sight and works it for the player, points out tagged hints and
/// follows the player who walks off from one. Without its record it has no mind.
class CLanAIFSM_GuYong_Dog_Out final : public TLanAIFSM_Creature<eHiredDogOutAIState> {
protected:
    void OnCreateState() override;
};

/// Patrols as any patrol does, its head turned to the player meanwhile.
class CLanAIState_GuYong_Dog_Partrol final : public CLanAIState_Partrol {
public:
    using CLanAIState_Partrol::CLanAIState_Partrol;

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void GiveBackLook();
};

/// What fetching and pointing share: a target tagged for the dog within the player's sight that it runs to, and the
/// run and what it does there, both taken off and the target let go however the state ends.
template <class Target>
class CLanAIState_GuYong_Dog_Errand : public CLanAIState {
public:
    Target* target() const { return m_pTargetPoint.Get(); }

    float m_fViewRange = 0;
    std::string m_szMoveBehaviorName;
    engine::Ref<Target> m_pTargetPoint;

protected:
    CLanAIState_GuYong_Dog_Errand(std::string szMoveBehaviorName, float fViewRange)
        : m_fViewRange(fViewRange), m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

    /// The behaviour played at the target.
    virtual const std::string& ErrandBehaviorName() const = 0;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }

private:
    void Leave() {
        m_pTargetPoint = nullptr;
        RemoveBehaviors(*this, {m_szMoveBehaviorName, ErrandBehaviorName()});
    }
};

/// Runs to the nearest point tagged for the dog that the player can see, and works it for the player once close.
class CLanAIState_GuYong_Dog_Drop final : public CLanAIState_GuYong_Dog_Errand<CLanOperatePoint> {
public:
    CLanAIState_GuYong_Dog_Drop(std::string szMoveBehaviorName, std::string szDropBehaviorName, float fViewRange)
        : CLanAIState_GuYong_Dog_Errand(std::move(szMoveBehaviorName), fViewRange),
          m_szDropBehaviorName(std::move(szDropBehaviorName)) {}

    /// Starts the move behaviour to the target point, to stop at its trigger distance; the arrival comes back to
    /// `OnReachCallback`.
    void Move();
    /// Turns to the point and works it for the player once close enough, then leaves the state; runs again while still
    /// short of it, and leaves when the point is gone.
    void OnReachCallback(const std::string& szBehaviorName);

    std::string m_szDropBehaviorName;
    bool m_bIsMoving = false;

protected:
    const std::string& ErrandBehaviorName() const override { return m_szDropBehaviorName; }
    void OnActive() override;
    void OnUpdate() override;
};

/// Runs to the nearest hint tagged for the dog that the player can see and points it out, looking again every few
/// seconds for a nearer one.
class CLanAIState_GuYong_Dog_Tips final : public CLanAIState_GuYong_Dog_Errand<CSceneTagObject> {
public:
    CLanAIState_GuYong_Dog_Tips(std::string szMoveBehaviorName, std::string szTipsBehaviorName, float fViewRange)
        : CLanAIState_GuYong_Dog_Errand(std::move(szMoveBehaviorName), fViewRange),
          m_szTipsBehaviorName(std::move(szTipsBehaviorName)) {}

    /// Looks for the nearest hint in sight and runs to it when it is a new one; leaves the state when there is none.
    void UpdateState();
    /// The dog has reached the hint: it plays the pointing behaviour.
    void OnReachCallback(const std::string& szBehaviorName);

    std::string m_szTipsBehaviorName;
    float m_fTimeCount = 0;
    bool m_bMoving = false;

protected:
    const std::string& ErrandBehaviorName() const override { return m_szTipsBehaviorName; }
    void OnActive() override;
    void OnUpdate() override;
};

/// Fires when a point tagged for the dog lies within the player's sight; looked for once a second.
class CLanAITransition_GuYong_Dog_FindDrop final : public CLanAITransition {
public:
    explicit CLanAITransition_GuYong_Dog_FindDrop(float fViewRange) : m_fViewRange(fViewRange) {}

    float m_fViewRange = 0;
    float m_fTimeCount = 0;

protected:
    bool CheckAchieve() override;
    void OnUpdate() override;
};

/// Fires when a hint tagged for the dog lies within the player's sight; looked for once a second after entry.
class CLanAITransition_GuYong_Dog_FindTips final : public CLanAITransition {
public:
    explicit CLanAITransition_GuYong_Dog_FindTips(float fViewRange) : m_fViewRange(fViewRange) {}

    float m_fViewRange = 0;
    float m_fTimeCount = 0;

protected:
    bool CheckAchieve() override;
    void OnActive() override { m_fTimeCount = 0; }
    void OnUpdate() override;
};

/// Whether something that the dog goes for is still there: its node active in the scene.
bool IsDogTargetThere(const engine::Component* pTarget);
/// The nearest point and hint tagged for the dog that the dog's player, the character this machine plays, can see;
/// null without a player.
CLanOperatePoint* FindDogDrop(float fViewRange);
CSceneTagObject* FindDogTip(float fViewRange);

}  // namespace LAN
