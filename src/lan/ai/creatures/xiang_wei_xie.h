#pragma once

#include <limits>

#include "ai/creatures/fighter_states.h"
#include "ai/states/hide_show_states.h"
#include "combat/fight/fight_obj.h"
#include "engine/base/subscriptions.h"
#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/fight_states.h"

namespace LAN {

struct sLanFightData;

/// A scorpion of the shared places, common or great: it lies faded into the ground on both screens while it does not
/// strike. It shows itself when it has chased long enough or closes in, through its strike or call, and for a while
/// after every hit it takes. The host decides; every machine fades the sprites by itself once it is told. `TData` is
/// the kind's record, which holds the show times and the display shown only while it can be seen.
template <class TData>
class TLanAIFSM_HidingScorpion : public CLanAIFSM, public IFightObjDisplayHide {
public:
    /// Always: the networked fight object does not ask it.
    bool IsHiding() const override { return true; }
    bool IsHidden() const { return m_bHide; }
    float CurAlpha() const { return m_fCurAlpha; }

    /// From the host to every machine, its own included: hide or show the scorpion there.
    void RpcSetHide(bool bHide);

protected:
    void OnRelease() override;
    void OnActive() override;
    void OnShutDown() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    /// Shown for a strike or a call, and held in sight until it ends.
    void ShowLocked();
    /// The strike or call is over: hidden again at once, unless a hit is still being shown.
    void EndLocked();

private:
    static constexpr float kNoHit = std::numeric_limits<float>::max();

    void SendHide(bool bHide);
    void OnHitCallBack(const sLanFightData& pData);
    bool IsDead() const;
    void Unsubscribe();

    bool m_bHide = false;
    bool m_bHideLock = false;
    float m_fCurAlpha = 1;
    float m_fLastHitTime = kNoHit;
    /// The listening to its fight object's hits, so that a scorpion destroyed without a shut-down leaves no handler.
    engine::Subscriptions m_heard;
};

/// The scorpion of the waste: it roams, fights in a group of chase, strike and stand-off, and walks home when the
/// fight is over; only from its roaming can it start a new fight.
class CLanAIFSM_XiangWeiXie final
    : public TLanAIFSM_Creature<eHidingFighterAIState, TLanAIFSM_HidingScorpion<CLanAIData_XiangWeiXie>> {
public:
    static void Describe(engine::Schema<CLanAIFSM_XiangWeiXie>& schema);

protected:
    void OnCreateState() override;

private:
    void OnAttackEnd() { EndLocked(); }
    void OnSeekActive() { ShowLocked(); }
};

enum class eLanAIState_XiangWeiXie_Boss {
    H_Partrol = 0,
    Partrol_Partrol = 1,
    QuitFight = 2,
    Support = 3,
    H_Attack = 4,
    Attack_Seek = 5,
    Attack_Attack = 6,
    Attack_Confront = 7,
    Attack_Attack2_Seek = 8,
    Attack_Attack2 = 9,
    Attack_Fly_Seek = 10,
    Attack_Fly_Attack = 11,
    Attack_Call = 12,
};

/// The great scorpion: the common scorpion's hiding and fight, with a second sting, a leap and a call of the small
/// scorpions of its group, each on a timer of its own that counts while it chases or stands off.
class CLanAIFSM_XiangWeiXie_Boss final
    : public TLanAIFSM_Creature<eLanAIState_XiangWeiXie_Boss, TLanAIFSM_HidingScorpion<CLanAIData_XiangWeiXie_Boss>> {
public:
    static void Describe(engine::Schema<CLanAIFSM_XiangWeiXie_Boss>& schema);

protected:
    void OnCreateState() override;
    /// Starts hidden and sends its group home; nothing without its record.
    void OnActive() override;

private:
    void OnShowStart() { ShowLocked(); }
    void OnShowEnd() { EndLocked(); }
};

/// The scorpion's chase, which shows it once it has chased long enough or has closed in.
class CLanAIState_XiangWeiShe_Seek final
    : public TAIState_HideSeek<TAIState_Seek<CLanAIState>, CLanAIData_XiangWeiXie, true> {
public:
    using TAIState_HideSeek::TAIState_HideSeek;
};

/// The scorpion's strike, which tells it when the strike is over.
class CLanAIState_XiangWeiShe_Attack final : public TAIState_HideAttack<CLanAIState_Attack> {
public:
    using TAIState_HideAttack::TAIState_HideAttack;
};

/// The great scorpion's chase, shown as the common scorpion's is.
class CLanAIState_XiangWeiXie_Boss_Seek final
    : public TAIState_HideSeek<TAIState_Seek<CLanAIState>, CLanAIData_XiangWeiXie_Boss, true> {
public:
    using TAIState_HideSeek::TAIState_HideSeek;
};

/// The great scorpion's strikes and leap, which tell it when they are over.
class CLanAIState_XiangWeiXie_Boss_Attack final : public TAIState_HideAttack<CLanAIState_Attack> {
public:
    using TAIState_HideAttack::TAIState_HideAttack;
};

extern template class TLanAIFSM_HidingScorpion<CLanAIData_XiangWeiXie>;
extern template class TLanAIFSM_HidingScorpion<CLanAIData_XiangWeiXie_Boss>;

}  // namespace LAN
