/*
 * Settles a robbery once. A per-frame check of the targets' machines, a character death event or a
 * direct call leads to CalculateResult, where a latch lets a single pass through. That pass rolls
 * the drops into one map, puts it into the current character's bag and hands the same map as text
 * to the result window. The death subscription follows the node being shown and hidden.
 */
#include "story/setpieces/robbery_result.h"

#include <fmt/format.h>

#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/drop_config.h"
#include "data/tables/material_config.h"
#include "engine/scene/node.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "story/fsm/fsm_part.h"
#include "ui/ui_mgr.h"
#include "windows/world/rob_result_record.h"
#include "world/game_scene_mgr.h"

void CFSMSpecialFunction_Rob::sRobData::Describe(engine::Schema<sRobData>& schema) {
    schema.Field("pTargetFSM", &sRobData::pTargetFSM);
    schema.Field("nDropID", &sRobData::nDropID, "Drop");
}

void CFSMSpecialFunction_Rob::Describe(engine::Schema<CFSMSpecialFunction_Rob>& schema) {
    schema.Field("m_listRobData", &CFSMSpecialFunction_Rob::m_listRobData);
    schema.Method("CalculateResult", &CFSMSpecialFunction_Rob::CalculateResult);
}

void CFSMSpecialFunction_Rob::OnMonoLaunchActive() {
    m_bInit = true;
    // OnEnabled does nothing until m_bInit is set, so a node that is already shown at launch has
    // to subscribe here.
    if (GetNode().IsActiveInHierarchy()) Events::Sub(this, eMSG::Character_ExecuteDead);
}

void CFSMSpecialFunction_Rob::OnEnabled() {
    if (m_bInit) Events::Sub(this, eMSG::Character_ExecuteDead);
}

void CFSMSpecialFunction_Rob::OnDisabled() {
    Events::UnSub(this, eMSG::Character_ExecuteDead);
}

void CFSMSpecialFunction_Rob::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == eMSG::Character_ExecuteDead) CalculateResult();
}

void CFSMSpecialFunction_Rob::OnFrame() {
    if (m_bHaveResult || !m_bInit) return;
    if (IsEveryTargetDone()) CalculateResult();
}

bool CFSMSpecialFunction_Rob::IsEveryTargetDone() const {
    for (const sRobData& data : m_listRobData) {
        const CFSMPart* pFSM = data.pTargetFSM.Get();
        // Missing and hidden targets hold nothing up: with three targets, one hidden and two at
        // their end, the robbery is over. A list with no shown target counts as done on the first
        // frame.
        if (!pFSM || !pFSM->GetNode().IsActiveInHierarchy()) continue;
        if (!pFSM->IsEndState()) return false;
    }
    return true;
}

void CFSMSpecialFunction_Rob::CalculateResult() {
    if (m_bHaveResult) return;
    // Set before any other work, so a call that comes back in while the bag or the window is being
    // filled returns at once. It also stops the polling in OnFrame.
    m_bHaveResult = true;
    const engine::OrderedMap<int, int> dicHaul = RollHaul();
    // What the window lists is what she carries off: without this, a robbery would tell of a haul that never reaches
    // the bag.
    IContainerSystem* pContainers = Systems().containerSystem.Get();
    // An id of 0 stands for no player: the bag is skipped, but the window still opens.
    const int nPlayer = CGameSceneMgr::GetCurrentChararcterCustomID();
    if (pContainers && nPlayer != 0) {
        for (const auto& [nMaterialID, nCount] : dicHaul) {
            if (nCount > 0 && FindConfig<sMaterialConfig>(nMaterialID))
                pContainers->AddMaterialToContainer(nPlayer, eContainerTypeEnum::Bag, nMaterialID, nCount, true);
        }
    }
    ShowWnd(eUIWnd::UI_Game_RobResult, sUI_Game_RobResult{BuildContent(dicHaul)});
}

engine::OrderedMap<int, int> CFSMSpecialFunction_Rob::RollHaul() const {
    engine::OrderedMap<int, int> dicHaul;
    for (const sRobData& data : m_listRobData) {
        const auto pDrop = FindConfig<sDropConfig>(data.nDropID);
        if (!pDrop) continue;
        const CFSMPart* pFSM = data.pTargetFSM.Get();
        const bool bDone = pFSM && pFSM->IsEndState();
        for (const auto& [nMaterialID, nCount] : pDrop->CalculateDrop()) {
            // Looking the material up creates its entry even when the target is unfinished. If a
            // finished target rolls 3 of material 7 and an unfinished one rolls 2 of 7 and 1 of 9,
            // the map holds 7 with 3 and 9 with 0. The window then lists both, while the bag gets
            // only the first.
            int& nHaul = dicHaul[nMaterialID];
            if (bDone) nHaul += nCount;
        }
    }
    return dicHaul;
}

std::string CFSMSpecialFunction_Rob::BuildContent(const engine::OrderedMap<int, int>& dicHaul) {
    std::string szContent;
    for (const auto& [nMaterialID, nCount] : dicHaul) {
        const auto pMaterial = FindConfig<sMaterialConfig>(nMaterialID);
        if (!pMaterial) continue;
        if (!szContent.empty()) szContent += '\n';
        szContent += fmt::format("{} x{}", pMaterial->Name(), nCount);
    }
    return szContent;
}
