/*
 * Hosts a buff table on a scene entity, answering its questions about the owner from the entity's
 * other parts. The launch steps gather display roots and listen for death, then rebuild saved
 * buffs. Hiding drops the live buffs and showing restores them, once launching has got that far.
 */
#include "combat/buffs/buff_part.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/effect_kinds.h"
#include "combat/entity_parts.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/property_part.h"
#include "engine/scene/schema.h"
#include "player/main/main_character.h"
#include "world/game_scene_mgr.h"

void CBuffDisplayRoot::Describe(engine::Schema<CBuffDisplayRoot>& schema) {
    schema.Field("eDisplayRoot", &CBuffDisplayRoot::eDisplayRoot);
}

bool CBuffPart::AddBuff(int nBuffID, CEntity* triggerEntity) {
    return AddBuff(nBuffID, triggerEntity ? CBuffTrigger(*triggerEntity, triggerEntity->UID) : CBuffTrigger());
}

bool CBuffPart::AddBuff(int nBuffID, engine::Uid triggerUID) {
    const CGameSceneMgr* pScene = CGameSceneMgr::Instance();
    return AddBuff(nBuffID, pScene ? pScene->GetEntity(triggerUID) : nullptr);
}

// Falls back to the entity's own node when no root of that kind was found or its node has gone.
engine::Node& CBuffPart::GetDisplayRoot(eBuffDisplayRoot eType) const {
    const auto it = m_dicDisplayRoot.find(eType);
    return it != m_dicDisplayRoot.end() && it->second ? *it->second : GetNode();
}

CPropertyTable* CBuffPart::OwnerProperties() const {
    return EntityParts::PropertiesOf(entity());
}

void CBuffPart::HitOwner(const sFightData& data) {
    if (IFightObj* pFightObj = FightObj(); pFightObj && pFightObj->CanHit(data)) pFightObj->Hit(data);
}

void CBuffPart::HealOwner(int nHP) {
    if (IFightObj* pFightObj = FightObj(); pFightObj && !pFightObj->IsDead()) pFightObj->AddHP(nHP, true);
}

void CBuffPart::StunOwner(bool bStunned) {
    // Counted before either route is tried, so `OwnerStunned` holds even for an entity that
    // neither can hold still.
    CountStun(bStunned);
    CEntity* pEntity = entity();
    CBehaviorPart* pBehaviors = pEntity ? pEntity->behaviorPart.Get() : nullptr;
    if (pBehaviors && StunThroughDizzyBehavior(*pBehaviors, bStunned)) return;
    if (auto* pMain = pEntity ? pEntity->GetNode().Get<CMainCharacter>() : nullptr) pMain->SetStunned(bStunned);
}

void CBuffPart::OnMonoLaunchCreate() {
    for (const auto* pRoot : GetNode().GetAllInChildren<CBuffDisplayRoot>(engine::Inactive::Include)) {
        // Of two roots of one kind, the later one found wins.
        m_dicDisplayRoot[pRoot->eDisplayRoot] = &pRoot->GetNode();
    }
    if (IFightObj* pFightObj = FightObj())
        m_subscriptions.Add(*pFightObj, &IFightObj::onDead, this, &CBuffPart::OnDeadCallback);
}

void CBuffPart::OnMonoLaunchActive() {
    m_bInitialized = true;
    // A hidden entity waits here: `OnEnabled` restores its buffs once it shows, now that the flag
    // is set.
    if (GetNode().IsActiveInHierarchy()) RestoreBuffs();
}

void CBuffPart::OnMonoLaunchRelease() {
    // Cleared first, so a death signalled while the buffs drop no longer reaches `OnDeadCallback`.
    m_subscriptions.Clear();
    DropBuffs();
    m_dicDisplayRoot.clear();
}

void CBuffPart::OnEnabled() {
    if (m_bInitialized) RestoreBuffs();
}
