#pragma once

#include <string>

#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/fight_states.h"

namespace LAN {

struct sLanFightData;
struct sLanFightResultData;

enum class eLanAIState_ShiYuan {
    Spawn = 0,
    Call = 1,
    H_Partrol = 2,
    Partrol_Partrol = 3,
    QuitFight = 4,
    Support = 5,
    H_Attack = 6,
    Attack_Seek = 7,
    Attack_Attack = 8,
    Attack_Confront = 9,
    Attack_FlyAttack_Seek = 10,
    Attack_FlyAttack = 11,
    Attack_Far = 12,
    Attack_Call_Seek = 13,
    Attack_Call = 14,
    OnHit = 15,
};

/// The stone ape, a boss: it comes out with a show, roams, and in a fight chases, strikes and stands off while three
/// more attacks break in: a call of the sulphur worms placed in the scene whenever all of them and their remains are
/// gone, a dash on a timer with a circling blow when the dash met someone, and a ranged attack on a second timer. A
/// blow of one attack kind makes it flinch.
class CLanAIFSM_ShiYuan final : public TLanAIFSM_Creature<eLanAIState_ShiYuan> {
public:
    /// Whether the last dash met anyone; the dash sets it, on the host.
    bool m_bFlyAttackHitSucc = false;

protected:
    void OnCreateState() override;
    /// Sends the worms and their remains away.
    void OnActive() override;
};

/// The ape's call: its circling blow at the target, and once that is over the worms come out, two for one foe and
/// four otherwise, at the spawn points in turn where those are on the ground and in sight, else at the ape's feet.
class CLanAIState_ShiYuan_Attack_Call final : public CLanAIState_Attack {
public:
    using CLanAIState_Attack::CLanAIState_Attack;

protected:
    void OnBehaviorFinishCallback(const std::string& szName) override;
};

/// The ape's dash, followed by the circling blow at its target when the dash met someone.
class CLanAIState_ShiYuan_Attack_Fly final : public CLanAIState_Attack {
public:
    CLanAIState_ShiYuan_Attack_Fly(std::string szAttackBehaviorName, std::string szAttackCircleBehaviorName,
                                   bool bRandomTarget)
        : CLanAIState_Attack(std::move(szAttackBehaviorName), bRandomTarget),
          m_szAttackCircleBehaviorName(std::move(szAttackCircleBehaviorName)) {}

protected:
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnBehaviorFinishCallback(const std::string& szName) override;

private:
    std::string m_szAttackCircleBehaviorName;
};

/// Due once every worm and every remains object is away, checked at most every tenth of a second.
class CLanAITransition_ShiYuan_Call final : public CLanAITransition {
protected:
    bool CheckAchieve() override;
    void OnUpdate() override;

private:
    float m_fLastCheckTime = 0;
};

/// Fires when a blow of the flinching attack kind has been resolved on the ape.
class CLanAITransition_ShiYuan_OnHit final
    : public CLanAITransition_FightSignal<const sLanFightData&, const sLanFightResultData&> {
public:
    static constexpr int kFlinchAttackEnum = 1905;

    /// Fires for a resolved blow of `kFlinchAttackEnum`; any other blow is ignored.
    void OnHitCallback(const sLanFightData& pData, const sLanFightResultData& pResult);

protected:
    bool CheckAchieve() override { return false; }
    void OnActive() override { Subscribe(); }
    Signal& Heard(CLanFightObj& fightObj) const override { return fightObj.onHitSucc; }
    void OnHeard(const sLanFightData& pData, const sLanFightResultData& pResult) override {
        OnHitCallback(pData, pResult);
    }
};

}  // namespace LAN
