#pragma once

#include <limits>
#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/creature_machine.h"
#include "ai/creatures/fighter_states.h"
#include "ai/states/fight_states.h"
#include "ai/states/hide_show_states.h"
#include "ai/states/watch_states.h"
#include "combat/fight/fight_obj.h"
#include "engine/base/signal.h"
#include "engine/base/subscriptions.h"

class CAIData_XiangWeiShe : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_XiangWeiShe>& schema);

    /// Seconds of chasing after which the snake shows itself.
    float Custom_fSeekShowDelayTime = 0;
    /// Seconds that it stays in sight after the last hit it took.
    float Custom_fOnHitShowTime = 0;
    /// Shown only while the snake is in sight; may be none.
    engine::Ref<engine::Node> Custom_pHideUIRoot;
};

/// The rattlesnake: it lies faded into the ground, shows itself to chase and strike and when it is hit, and fades
/// again afterwards. However it looks, other fighters never pick it as their target.
class CAIFSM_XiangWeiShe : public TAIFSM_Creature<eHidingFighterAIState>, public IFightObjDisplayHide {
public:
    bool IsHiding() const override { return true; }
    bool IsHidden() const { return m_bHide; }
    float CurAlpha() const { return m_fCurAlpha; }

protected:
    void OnCreateState() override;
    void OnRelease() override;
    void OnActive() override;
    void OnShutDown() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    static constexpr float kNoHit = std::numeric_limits<float>::max();

    void SetHide(bool bHide);
    void OnHitCallBack(const sFightData& pFightData);
    void OnAttackEnd();
    void OnSeekActive();
    bool IsDead() const;

    bool m_bHide = false;
    bool m_bHideLock = false;
    float m_fCurAlpha = 1;
    float m_fLastHitTime = kNoHit;
    /// What it hears of other objects' signals, from `OnActive` to `OnShutDown` and `OnRelease`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// The snake's chase: it tells the snake to show itself once it has chased long enough, or on reaching its prey; a
/// chase broken off to the stand-off tells it nothing.
class CAIState_XiangWeiShe_Seek final : public TAIState_HideSeek<CAIState_Seek, CAIData_XiangWeiShe, false> {
public:
    using TAIState_HideSeek::TAIState_HideSeek;
};

/// The snake's strike: it tells the snake when the strike is over.
class CAIState_XiangWeiShe_Attack final : public TAIState_HideAttack<CAIState_Attack> {
public:
    using TAIState_HideAttack::TAIState_HideAttack;
};
