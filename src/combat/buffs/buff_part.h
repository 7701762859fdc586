#pragma once

#include <map>

#include "combat/buffs/buff_table.h"
#include "combat/entity.h"
#include "combat/entity_parts.h"
#include "engine/base/subscriptions.h"

struct sFightResultData;

/// Marks the node under which an entity's buff displays of one kind go.
class CBuffDisplayRoot final : public engine::Component {
public:
    static void Describe(engine::Schema<CBuffDisplayRoot>& schema);

    eBuffDisplayRoot eDisplayRoot = eBuffDisplayRoot::Body;
};

/// An entity's buffs in the single-player game, where they run where they stand. Those of a persistent character come
/// back whenever it does; those of others end when it is hidden. Its two-player twin is `LAN::CLanBuffPart`
/// (lan/combat/buff_part.h); the rules both follow are `CBuffTable`'s.
class CBuffPart final : public CLaunched<eMonoLaunchPriority::Buff, CEntityPartBase>, public CBuffTable {
public:
    using CBuffTable::AddBuff;
    /// The trigger may be null, or an id that names nobody.
    bool AddBuff(int nBuffID, CEntity* triggerEntity);
    bool AddBuff(int nBuffID, engine::Uid triggerUID);

    engine::Uid OwnerUID() const override { return entity() ? entity()->UID : engine::Uid::None; }
    engine::Node& GetDisplayRoot(eBuffDisplayRoot eType) const override;

private:
    int OwnerCustomID() const override { return EntityParts::CustomIDOf(entity()); }
    engine::Node& OwnerNode() const override { return GetNode(); }
    CPropertyTable* OwnerProperties() const override;
    void HitOwner(const sFightData& data) override;
    void HealOwner(int nHP) override;
    void StunOwner(bool bStunned) override;

    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchRelease() override;
    void OnEnabled() override;
    void OnDisabled() override { DropBuffs(); }

    IFightObj* FightObj() const { return EntityParts::FightOf(entity()); }
    void OnDeadCallback(const sFightData&, const sFightResultData&) { RemoveBuffsOfTheLiving(); }

    std::map<eBuffDisplayRoot, engine::Ref<engine::Node>> m_dicDisplayRoot;
    bool m_bInitialized = false;
    /// What it hears of other objects' signals, from `OnMonoLaunchCreate` to `OnMonoLaunchRelease`, or until it ends.
    engine::Subscriptions m_subscriptions;
};
