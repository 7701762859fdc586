#pragma once

#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/ai_transition.h"
#include "ai/creature_machine.h"
#include "ai/creatures/fighter_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/progress_fill.h"
#include "core/events.h"

class CColliderTrigger;
class COperatePoint;
class CSceneTagObject;
namespace engine {
class Slider;
}

/// The hired dog at home: the area in which it follows the player.
class CAIData_GuYong_Dog_Home : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_GuYong_Dog_Home>& schema);

    engine::Ref<CColliderTrigger> Custom_pColliderTrigger;
};

/// The hired dog on an outing: how far around the player it looks, when it gives up pointing and when it has caught up.
class CAIData_GuYong_Dog_Out : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_GuYong_Dog_Out>& schema);

    /// Loot and hidden things count within this distance of the player.
    float Custom_fViewRange = 0;
    /// While pointing, the player farther than this from the dog makes it follow.
    float Custom_fTipsExitDist = 0;
    /// While following, the player nearer than this makes it go back to roaming.
    float Custom_fBack2CharacterDist = 0;
    /// Shown while it collects, filling over the collect time.
    engine::Ref<engine::Slider> Custom_pProgressBar;
};

enum class eAIState_GuYong_Dog_Home { H_Normal, Normal_Partrol, Normal_Attract, FollowCharacter };

/// The hired dog at home: roams and visits the yard's places, and follows the player about inside its area.
class CAIFSM_GuYong_Dog_Home : public TAIFSM_Creature<eAIState_GuYong_Dog_Home> {
protected:
    void OnCreateState() override;
};

/// The hired dog on an outing: keeps near the player, fetches the loot it may collect and points out hidden things.
class CAIFSM_GuYong_Dog_Out : public TAIFSM_Creature<eHiredDogOutAIState> {
protected:
    void OnCreateState() override;
};

/// Roams as any patrol does, keeping its head turned to the player.
class CAIState_GuYong_Dog_Partrol : public CAIState_Partrol {
public:
    using CAIState_Partrol::CAIState_Partrol;

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void ReleaseLook();
    bool m_bSubLookAt = false;
};

/// Runs to the nearest loot that the player can see, works on it for its collect time and takes it for the player.
class CAIState_GuYong_Dog_Drop : public CAIState {
public:
    CAIState_GuYong_Dog_Drop(std::string szMoveBehaviorName, std::string szDropBehaviorName, float fViewRange);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void MoveToTarget();
    void OnMoveFinish(const std::string& szName);
    void OnCollectDone();
    engine::Slider* ProgressBar() const;
    void Leave();

    float m_fViewRange = 0;
    std::string m_szMoveBehaviorName;
    std::string m_szDropBehaviorName;
    engine::Ref<COperatePoint> m_pTargetPoint;
    bool m_bIsMoving = false;
    CProgressFill m_fill;
};

/// Runs to the nearest hidden thing that the player can see and points it out, looking again every few seconds.
class CAIState_GuYong_Dog_Tips : public CAIState {
public:
    CAIState_GuYong_Dog_Tips(std::string szMoveBehaviorName, std::string szTipsBehaviorName, float fViewRange);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void Choose();
    void Arrive();
    void OnMoveFinish(const std::string& szName);
    void Leave();

    float m_fViewRange = 0;
    std::string m_szMoveBehaviorName;
    std::string m_szTipsBehaviorName;
    float m_fTimeCount = 0;
    engine::Ref<CSceneTagObject> m_pTargetPoint;
    bool m_bMoving = false;
};

/// Fires when there is loot that the dog may collect near the player: checked each second and whenever a point of
/// the scene becomes active.
class CAITransition_GuYong_Dog_FindDrop : public CAITransition, public BaseCore::IEventExecuteSink {
public:
    explicit CAITransition_GuYong_Dog_FindDrop(float fViewRange) : m_fViewRange(fViewRange) {}
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    bool CheckAchieve() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnRelease() override;
    void OnUpdate() override;

private:
    float m_fViewRange = 0;
    float m_fTimeCount = 0;
};

/// Fires when there is a hidden thing near the player for the dog to point out; checked each second.
class CAITransition_GuYong_Dog_FindTips : public CAITransition {
public:
    explicit CAITransition_GuYong_Dog_FindTips(float fViewRange) : m_fViewRange(fViewRange) {}

protected:
    bool CheckAchieve() override;
    void OnActive() override { m_fTimeCount = 0; }
    void OnUpdate() override;

private:
    float m_fViewRange = 0;
    float m_fTimeCount = 0;
};
