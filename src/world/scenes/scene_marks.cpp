/*
 * Lets marked places in a scene be found while they are enabled. Spawn points enter themselves
 * with the scene manager under their id, and tag objects go into one list for the whole program.
 */
#include "world/scenes/scene_marks.h"

#include "engine/base/globals.h"
#include "world/game_scene_mgr.h"

namespace {

/// The enabled tag objects of the program.
struct sTagObjects {
    std::vector<engine::Ref<CSceneTagObject>> listAll;
};

}  // namespace

void CSceneSpawnPoint::OnMonoLaunchActive() {
    m_bInit = true;
    if (!GetNode().IsActiveInHierarchy()) return;
    if (auto* pScene = CGameSceneMgr::Instance()) pScene->AddSceneSpawnPoint(m_nID, &GetNode());
}

void CSceneSpawnPoint::OnEnabled() {
    // Before the launch this does nothing; OnMonoLaunchActive makes the first entry, and later
    // enables come through here.
    if (!m_bInit) return;
    if (auto* pScene = CGameSceneMgr::Instance()) pScene->AddSceneSpawnPoint(m_nID, &GetNode());
}

void CSceneSpawnPoint::OnDisabled() {
    if (auto* pScene = CGameSceneMgr::Find()) pScene->RemoveSceneSpawnPoint(m_nID, &GetNode());
}

std::vector<CSceneTagObject*> CSceneTagObject::GetAll() {
    std::vector<CSceneTagObject*> listAll;
    for (const auto& pTag : engine::Global<sTagObjects>().listAll) {
        if (pTag) listAll.push_back(pTag.Get());
    }
    return listAll;
}

bool CSceneTagObject::IsEnum(eSceneTagObjEnum eTargetEnum, int nCompareEnumMask) {
    // Dog (1) is bit 0 and Test (2) is bit 1, so mask 2 holds Test but not Dog. A kind of 33 wraps
    // round to bit 0.
    const auto nBit = static_cast<unsigned>(static_cast<int>(eTargetEnum) - 1) % 32U;
    return (static_cast<unsigned>(nCompareEnumMask) >> nBit & 1U) != 0;
}

void CSceneTagObject::OnEnabled() {
    engine::Global<sTagObjects>().listAll.emplace_back(this);
}

void CSceneTagObject::OnDisabled() {
    auto& listAll = engine::Global<sTagObjects>().listAll;
    if (const auto found = std::ranges::find(listAll, engine::Ref(this)); found != listAll.end()) listAll.erase(found);
}
