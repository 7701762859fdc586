#pragma once

#include "combat/entity.h"
#include "combat/talents/talent_effects.h"
#include "core/events.h"

/// Keeps the effects of a character's talents on its entity.
class CTalentPart final : public CLaunched<eMonoLaunchPriority::Talent, CEntityPartBase>,
                          public ITalentOwner,
                          public BaseCore::IEventExecuteSink {
public:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    CPropertyTable* OwnerProperties() const override;
    CWeaponGains* OwnerWeaponGains() const override;

    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override { ShutDownEffects(); }
    void OnMonoLaunchRelease() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// In place of that talent's present effect. Null when the level has none.
    CTalentEffectBase* CreateEffect(int nTalentID, int nLevel);
    void ReleaseEffect(int nTalentID);
    void ActivateEffects();
    void ShutDownEffects();

    engine::OrderedMap<int, engine::Owned<CTalentEffectBase>> m_dicEffect;
    bool m_bInitialized = false;
};
