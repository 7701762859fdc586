#pragma once

#include <limits>

#include "ai/states/hide_show_states.h"
#include "combat/fight/fight_obj.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_fsm.h"
#include "lan/ai/states/fight_states.h"

namespace LAN {

struct sLanFightData;

/// The scorpion of the shared places: it lies faded into the ground on both screens while it does not strike. It
/// shows itself when it has chased long enough or closes in, through its strike, and for a while after every hit it
/// takes. The host decides; every machine fades the sprites by itself once it is told.
class CLanAIFSM_XiangWeiXie final : public CLanAIFSM, public IFightObjDisplayHide {
public:
    enum class eAIState {
        Partrol = 0,
        QuitFight = 1,
        H_Attack = 2,
        Attack_Confront = 3,
        Attack_Attack = 4,
        Attack_Seek = 5,
    };

    static void Describe(engine::Schema<CLanAIFSM_XiangWeiXie>& schema);

    /// Always: the networked fight object does not ask it.
    bool IsHiding() const override { return true; }
    bool IsHidden() const { return m_bHide; }
    float CurAlpha() const { return m_fCurAlpha; }

    /// From the host to every machine, its own included: hide or show the scorpion there.
    void RpcSetHide(bool bHide);

protected:
    void OnCreateState() override;
    void OnRelease() override;
    void OnActive() override;
    void OnShutDown() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    static constexpr float kNoHit = std::numeric_limits<float>::max();

    void SendHide(bool bHide);
    void OnHitCallBack(const sLanFightData& pData);
    void OnAttackEnd();
    void OnSeekActive();
    bool IsDead() const;
    void Unsubscribe();

    bool m_bHide = false;
    bool m_bHideLock = false;
    float m_fCurAlpha = 1;
    float m_fLastHitTime = kNoHit;
    /// The fight object whose hits it hears, so that a scorpion destroyed without a shut-down leaves no handler.
    engine::Ref<CLanFightObj> m_pHeard;
};

/// The scorpion's chase, which shows it once it has chased long enough or has closed in.
class CLanAIState_XiangWeiShe_Seek final
    : public TAIState_HideSeek<TAIState_Seek<CLanAIState>, CLanAIData_XiangWeiXie> {
public:
    using TAIState_HideSeek::TAIState_HideSeek;
};

/// The scorpion's strike, which tells it when the strike is over.
class CLanAIState_XiangWeiShe_Attack final : public TAIState_HideAttack<CLanAIState_Attack> {
public:
    using TAIState_HideAttack::TAIState_HideAttack;
};

}  // namespace LAN
