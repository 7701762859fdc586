#include "combat/entity.h"

#include "combat/entity_system.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/schema.h"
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
    // TODO: propertyPart = node.Get<CPropertyPart>();

    // TODO: movementPart

    // TODO: rotationPart

    // TODO: equipmentPart

    // TODO: FSMPart

    // TODO: buffPart

    // TODO: behaviorPart

    // TODO: fightObj

    // TODO: headTipsPart

    // TODO: lifePart

    // TODO: talentPart

    // TODO: atkBuffPart

    // TODO: atkGainPart

    // These three may sit on the body, below the root.
    // TODO: animationPart

    // TODO: avatarPart

    audioSource = node.GetInChildren<engine::AudioSource>(engine::Inactive::Include);
}

void CEntity::OnEnabled() {
    if (m_bInit) Register();
}

void CEntity::OnDisabled() {
    Unregister();
    StopAllRoutines();
}

void CEntity::OnMonoLaunchActive() {
    m_bInit = true;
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
    if (!m_pEntity) m_pEntity = GetNode().GetInParents<CEntity>();
    return m_pEntity.Get();
}
