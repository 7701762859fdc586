#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/subscriptions.h"
#include "engine/physics/collider.h"
#include "engine/scene/routine.h"
#include "lan/scene/fsm_functions.h"

class CAnimationEventTrigger;
namespace engine {
class Animator;
}

namespace LAN {

class CLanAnimationPart;
class CLanEntity;
class CLanFightObj;
struct sLanFightData;
struct sLanFightResultData;

/// A creature that flutters to a random free spot nearby, maybe its own, before its machine moves on.
class CLanFSMFunction_AI_ChickDead : public CLanFSMFunction_Base {
public:
    static void Describe(engine::Schema<CLanFSMFunction_AI_ChickDead>& schema);

    /// Raises the machine.
    void OnMoveEndCallback();

    /// How far the candidate spots lie, in world units.
    float m_fFlyDist = 3;
    /// World units a second; 0 or less arrives at once.
    float m_fFlySpeed = 5;
    engine::Ref<CLanEntity> m_pTargetEntity;
    /// The spot chosen by the last flutter.
    engine::Vec3 m_v3TargetPos{};
    /// Degrees between the candidate directions; 0 or less gives none.
    float m_fGapAngle = 30;

protected:
    void OnTrigger(int nInputParam) override;
};

/// A creature that a damaging hit knocks flying and that fire sets off. The host flies it, plays its idle or flight and
/// raises the respawn number once it has been left alone for a while.
class CLanFSMFunction_AI_Liuhuangguai : public CLanFSMFunction_Base, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<CLanFSMFunction_AI_Liuhuangguai>& schema);

    /// On the host: a hit that did damage knocks it flying along the hit's direction, by the charge's share (at least a
    /// fifth) of `m_fFlyDist`, short of walls; nothing while it flies or is set off.
    void OnHitSucc(const sLanFightData& pFightData, const sLanFightResultData& pResultData);
    /// The flight has ended: back to normal speed, and a creature set off during it raises the machine now.
    void OnMoveEndCallback();
    /// Hides what shows it set off, and raises the machine.
    void ExecuteTrigger();

    /// Whether it is flying from a hit, and whether fire has set it off since it was last enabled.
    bool IsFlying() const { return m_bIsFlying; }
    bool IsTriggered() const { return m_bIsTrigger; }

    /// Seconds of scene time after enabling before the respawn number.
    float m_fTime2Respawn = 30;
    int m_nRespawnTriggerParam = 0;
    /// The full knock-back, at full charge.
    float m_fFlyDist = 3;
    /// World units a second; 0 or less arrives at once.
    float m_fFlySpeed = 5;
    /// Its node is what flies.
    engine::Ref<CLanFightObj> m_pFightObj;
    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CLanAnimationPart> m_pAnimationPart;
    std::string m_szAnimationIdle;
    std::string m_szAnimationFly;
    /// Shown while the creature, set off, is still flying.
    std::vector<engine::Ref<engine::Node>> m_listTriggerActiveGO;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;
    void OnTriggerEntered(engine::Collider& other) override;

    void Fly(engine::Vec2 v2Target);
    void SetTriggerObjectsActive(bool bActive);

    float m_fEnableTime = 0;
    bool m_bIsTrigger = false;
    bool m_bIsFlying = false;
    /// The respawn number has been raised since the last enabling.
    bool m_bRespawnRaised = false;
    /// It was enabled where the host ran, and has not been disabled since.
    bool m_bEnabledAsHost = false;
    /// Its listening to the fight object's hits, while enabled on the host.
    engine::Subscriptions m_heard;
};

/// The creature's attack: every machine plays it; the host strikes with the collider at the clip's moment and raises
/// the machine at its end.
class CLanFSMFunction_AI_Liuhuangguai_Attack : public CLanFSMFunction_Base {
public:
    static void Describe(engine::Schema<CLanFSMFunction_AI_Liuhuangguai_Attack>& schema);

    /// Plays the attack from its start on this machine, with its moment and its end tied to the two calls below.
    void ExAttack();
    /// On the host: strikes a heavy blow with the collider at the clip's moment; nothing elsewhere.
    void OnAnimationTrigger();
    /// On the host: raises the machine with its number; nothing elsewhere.
    void OnAnimationEnd();

    int m_nATK = 0;
    int m_nAttackEnum = 0;
    /// 0 for none.
    int m_nBuffID = 0;
    int m_nCampID = 0;
    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CAnimationEventTrigger> m_pAnimationTrigger;
    engine::Ref<engine::Collider> m_pColliderAttack;
    std::string m_szAttackAnimation;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    engine::Routine AttackSoon();

    engine::RoutineRef m_pScheduled;
};

/// Brings back one of the pooled creatures under its root, some seconds after it is shown on the host.
class CLanFSMFunction_AI_Liuhuangguai_Respawn : public CLanFSMFunction_Base {
public:
    static void Describe(engine::Schema<CLanFSMFunction_AI_Liuhuangguai_Respawn>& schema);

    /// Shows the first hidden child of the root where this function stands, then raises the machine.
    void Spawn();

    float m_fTriggerTime = 0;
    engine::Ref<engine::Node> m_pSpawnRoot;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    engine::Routine SpawnLater();

    engine::RoutineRef m_pScheduled;
};

}  // namespace LAN
