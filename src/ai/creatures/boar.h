#pragma once

#include <memory>
#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/ai_transition.h"
#include "ai/creature_machine.h"
#include "ai/patrol/follow_pace.h"
#include "ai/states/creature_reach.h"
#include "engine/base/signal.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/routine.h"

namespace engine {
class AudioClip;
}

/// A wild boar's tuning: the shared values, and what makes it follow a player who wears a certain head item.
class CAIData_YeZhu : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_YeZhu>& schema);

    /// The item, by material id, that a followed player wears on the head; 0: the boar never follows.
    int Custom_Follow_nEquimentMaterialId = 0;
    /// How far from the player it keeps, and the tolerance around that distance before it moves again.
    CRandomNum Custom_Follow_KeepDist;
    CRandomNum Custom_Follow_TriggerRadius;
    /// Shown while it follows, its particles played again at this interval; none for no effect.
    engine::Ref<engine::Node> Custom_Follow_EffectObj;
    CRandomNum Custom_Follow_EffectActiveTimeGap;
};

enum class eAIState_YeZhu {
    H_Partrol,
    Partrol_Partrol,
    Partrol_Attract,
    QuitFight,
    Warning,
    FollowCharacter,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Attack,
    Attack_Confront,
};

/// The wild boar: it roams its den, warns an intruder it watches, helps allies of its group, chases, stands off and
/// gores its target, and walks home when the fight is over. A player who wears the boar's chosen head item is followed
/// about the den instead of warned.
class CAIFSM_YeZhu : public TAIFSM_Creature<eAIState_YeZhu> {
protected:
    void OnCreateState() override;
    void OnRelease() override;
    void OnActive() override;
    void OnShutDown() override;

private:
    void PlaySound_Idle();
    void OnDeadCallback(const sFightData& pFightData, const sFightResultData& pResultData);
    void PlayOnEntity(const std::shared_ptr<engine::AudioClip>& pClip) const;

    // Loaded as the boar wakes, so that a grunt later on never has to wait for its sound.
    std::shared_ptr<engine::AudioClip> m_pIdleClip;
    std::shared_ptr<engine::AudioClip> m_pDeadClip;
    /// What it hears of other objects' signals, from `OnActive` to `OnShutDown`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

class CAIData_BianYiFeng : public CAIData_YeZhu {
public:
    static void Describe(engine::Schema<CAIData_BianYiFeng>& schema);
};

/// The mutated kind: the boar's machine under another name, with its own tuning record.
class CAIFSM_BianYiFeng : public CAIFSM_YeZhu {};

/// From the warning to following: the watched intruder is the player, wearing the boar's head item. Checked when the
/// warning starts and then once a second.
class CAITransition_YeZhu_2Follow : public CAITransition {
protected:
    bool CheckAchieve() override;
    void OnUpdate() override;

private:
    float m_fTimeCount = 0;
};

/// Follows the player about the den at a drawn distance and a side angle, by the patrols' follow pace over its own
/// tuning, shows its effect while it does, and goes back to warning when the player puts on another head item or the
/// boar strays out of its territory.
class CAIState_YeZhu_FollowCharacter : public CAIState, private sFollowCharacterPace {
public:
    CAIState_YeZhu_FollowCharacter(std::string szStandBehaviorName, std::string szMoveBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void Rotate2Character();
    void SetDestination_Move(engine::Vec3 v3Destination, engine::Callback<> onArrive);
    void OnArriveCallback();
    engine::Routine FixPos();
    void OnArriveEnd();
    /// False when the boar must stop following: another head item, or out of its territory.
    bool KeepsFollowing(const CAIData_YeZhu& data) const;
    void Leave();

    float m_fEffectActiveTimeCount = 0;
    float m_fEffectActiveTimeGap = 0;
    float m_fCheckTimeGap = 1;
    float m_fCheckTimeCount = 0;
    std::string m_szStandBehaviorName;
    CArrivingMove m_move;
    engine::RoutineRef m_fixPos;
};
