/*
 * Gives an entity its id and parts, and keeps it in the scene manager's registry while it is both
 * launched and enabled. Launch and enabling may come in either order, so each of the two handlers
 * registers only if the other condition already holds.
 */
#include "combat/entity.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity_system.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/equipment_part.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/properties/attack_parts.h"
#include "combat/properties/life_part.h"
#include "combat/properties/property_part.h"
#include "combat/talents/talent_part.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/schema.h"
#include "hud/head_talk.h"
#include "player/avatar/avatar_part.h"
#include "story/fsm/fsm_part.h"
#include "world/game_scene_mgr.h"

void CEntity::Describe(engine::Schema<CEntity>& schema) {
    schema.Field("nCustomID", &CEntity::nCustomID);
    schema.Field("nConfigID", &CEntity::nConfigID);
}

void CEntity::OnSubscribed() {
    UID = Systems().entitySystem->GenerateUID();
    FindParts();
}

void CEntity::FindParts() {
    const engine::Node& node = GetNode();
    TEntityParts::FindParts(node);
    equipmentPart = node.Get<CEquipmentPart>();
    headTipsPart = node.Get<CHeadTipsPart>();
}

// Before launch this does nothing; `OnMonoLaunchActive` then does the registering.
void CEntity::OnEnabled() {
    if (m_bInit) Register();
}

void CEntity::OnDisabled() {
    Unregister();
    StopAllRoutines();
}

void CEntity::OnMonoLaunchActive() {
    m_bInit = true;
    // An entity launched while inactive is registered later, by `OnEnabled`.
    if (GetNode().IsActiveInHierarchy()) Register();
}

void CEntity::OnMonoLaunchRelease() {
    Unregister();
}

void CEntity::Register() {
    if (auto* pScene = CGameSceneMgr::Instance()) pScene->AddEntity(this);
}

void CEntity::Unregister() {
    if (auto* pScene = CGameSceneMgr::Find()) pScene->RemoveEntity(this);
}

CEntity* CEntityPartBase::entity() const {
    // Searched on first use and then kept; while there is no entity, each call searches again.
    if (!m_pEntity) m_pEntity = GetNode().GetInParents<CEntity>();
    return m_pEntity.Get();
}
