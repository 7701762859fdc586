#pragma once

#include "combat/talents/talent_effect_kinds.h"
#include "core/events.h"
#include "engine/base/ordered_map.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

/// One level of one talent, applied to a networked entity: the single-player talent effect.
using CLanTalentEffectBase = CTalentEffectBase;
using CLanTalentEffect_Prop = CTalentEffect_Prop;
using CLanTalentEffect_AttackGain = CTalentEffect_AttackGain;

/// The talents of an entity's custom id, as this machine's talent system holds them. Each machine applies them to each
/// of its copies that carries the part, the other player's character included, which shares the custom id here; the
/// changes stay on that copy's parts, and nothing travels.
class CLanTalentPart : public CLanEntityPartBase, public ITalentOwner, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CLanTalentPart>& schema);

    /// The effect of that level, created but not active; null for a level without a row, a kind that is not applied
    /// in the two-player game, or a parameter that does not read.
    engine::Owned<CLanTalentEffectBase> CreateEffect(int nTalentID, int nLevel);
    /// Shuts the talent's effect down and releases it; the caller takes it out of the map.
    void ReleaseEffect(int nTalentID);
    /// Talent upgrades of the entity's custom id.
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// Whether a talent has an effect here.
    bool HasEffect(int nTalentID) const { return m_dicEffect.contains(nTalentID); }

private:
    CPropertyTable* OwnerProperties() const override { return nullptr; }
    CWeaponGains* OwnerWeaponGains() const override;
    void ChangeOwnerProperty(ePropValueType eType, int nKey, int nValue) override;

    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    engine::OrderedMap<int, engine::Owned<CLanTalentEffectBase>> m_dicEffect;
    bool m_bCreated = false;
};

}  // namespace LAN
