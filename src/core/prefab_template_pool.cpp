/*
 * Lets spawners clone scene objects by name. On launch a pool copies its list into the one shared
 * registry, then hides its own node; on release it takes the same names out again. Instantiate
 * looks a name up, clones the template, sets the clone up and only then launches its scripts.
 */
#include "core/prefab_template_pool.h"

#include "combat/entity.h"
#include "engine/base/globals.h"
#include "engine/scene/schema.h"
#include "world/game_scene_mgr.h"

void sPrefabTemplateInfo::Describe(engine::Schema<sPrefabTemplateInfo>& schema) {
    schema.Field("szTemplateName", &sPrefabTemplateInfo::szTemplateName);
    schema.Field("pTemplateGO", &sPrefabTemplateInfo::pTemplateGO);
}

void CPrefabTemplatePool::Describe(engine::Schema<CPrefabTemplatePool>& schema) {
    schema.Field("listPrefabTemplateInfo", &CPrefabTemplatePool::listPrefabTemplateInfo);
}

void CPrefabTemplatePool::FindFaults(std::vector<std::string>& listFault) const {
    for (const auto& info : listPrefabTemplateInfo) {
        if (info.pTemplateGO && info.pTemplateGO->IsActiveSelf()) {
            listFault.push_back(fmt::format("the template {} is shown: give it active: false", info.szTemplateName));
        }
    }
}

void CPrefabTemplatePool::OnMonoLaunchCreate() {
    for (const auto& info : listPrefabTemplateInfo) CPrefabTemplatePoolMgr::Instance().AddPrefabTemplate(info);
}

void CPrefabTemplatePool::OnMonoLaunchActive() {
    GetNode().SetActive(false);
}

void CPrefabTemplatePool::OnMonoLaunchRelease() {
    for (const auto& info : listPrefabTemplateInfo) {
        CPrefabTemplatePoolMgr::Instance().RemovePrefabTemplate(info.szTemplateName);
    }
}

CPrefabTemplatePoolMgr& CPrefabTemplatePoolMgr::Instance() {
    return engine::Global<CPrefabTemplatePoolMgr>();
}

void CPrefabTemplatePoolMgr::AddPrefabTemplate(const sPrefabTemplateInfo& info) {
    // Assigning through the index replaces an earlier entry of that name, where an insert would
    // keep the old one.
    if (!info.szTemplateName.empty() && info.pTemplateGO) m_dicPrefabTemplate[info.szTemplateName] = info;
}

void CPrefabTemplatePoolMgr::RemovePrefabTemplate(const std::string& szName) {
    m_dicPrefabTemplate.erase(szName);
}

const sPrefabTemplateInfo* CPrefabTemplatePoolMgr::GetPrefabTemplate(std::string_view szName) const {
    const auto found = m_dicPrefabTemplate.find(szName);
    // The pointer leads into the map itself, so it holds until that name is removed; a later add
    // under the same name changes what it points to.
    return found == m_dicPrefabTemplate.end() ? nullptr : &found->second;
}

engine::Node* CPrefabTemplatePoolMgr::Instantiate(std::string_view szName, engine::Vec3 position,
                                                  engine::Vec3 eulerAngles, engine::Node* pParent, bool bSetEntityProp,
                                                  int nCustomID, int nConfigID) const {
    const sPrefabTemplateInfo* pInfo = GetPrefabTemplate(szName);
    if (!pInfo || !pInfo->pTemplateGO) return nullptr;

    engine::Node& clone = pInfo->pTemplateGO->CloneAt(position, eulerAngles);
    // The clone is placed first, and keeping its world place here stops the parent's own transform
    // from shifting it.
    if (pParent) clone.SetParent(pParent, engine::Keep::World);
    clone.SetActive(true);
    // The ids go in before the launch below, so launch steps can already read them. A clone
    // without an entity is still returned, and the ids are dropped.
    if (auto* pEntity = clone.Get<CEntity>(); pEntity && bSetEntityProp) {
        pEntity->nCustomID = nCustomID;
        pEntity->nConfigID = nConfigID;
    }
    CGameSceneMgr::ForceInitializeLaunchNode(clone);
    return &clone;
}
