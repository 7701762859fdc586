#pragma once

#include "combat/fight/fight_data.h"
#include "engine/scene/component.h"

class IFightObj;

/// Makes the collider on its node a place where the body can be hit.
class CFightHitTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CFightHitTrigger>& schema);

    /// The fight object that hits here land on; it is held weakly, so the trigger has no owner again once that one is
    /// gone.
    void Initialized(IFightObj* pOwner);
    /// Null, and no id, until the owner has been activated.
    IFightObj* fightObj() const { return m_pOwner.Get(); }
    engine::Uid UID() const;

    /// The record to use for a hit that lands here.
    virtual sFightData Hit(sFightData pFightData) { return pFightData; }

    /// Of the triggers that a hit can reach, the lowest takes it.
    int priority = 10;
    bool isWeakness = false;
    /// Armour: it stops the hits that would have to pass through it, and is never a weak point.
    bool isCollider = false;

private:
    engine::Ref<IFightObj> m_pOwner;
};

/// A weak point: a hit that lands here deals 50 more damage gain.
class CFightHitTrigger_DamageGain_50 final : public CFightHitTrigger {
public:
    static void Describe(engine::Schema<CFightHitTrigger_DamageGain_50>& schema);

    sFightData Hit(sFightData pFightData) override;
};
