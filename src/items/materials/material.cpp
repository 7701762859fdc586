/*
 * Changes the state of one item stack, marks it for saving and announces changes through events.
 * Create must come before the other calls, since they read the row it stores.
 */
#include "items/materials/material.h"

#include "core/events.h"
#include "items/materials/material_system.h"
#include "items/use/method_invoker.h"

bool CMaterial::Create(ConfigPtr<sMaterialConfig> pConfig, engine::Uid UID, std::uint64_t DBID) {
    m_pConfig = std::move(pConfig);
    m_UID = UID;
    m_DBID = DBID;
    // Read through the member, because pConfig was moved from above.
    m_nEndurance = m_pConfig->nEndurance;
    AddSaveTag();
    return true;
}

void CMaterial::SetDBData(int nNum, int nEndurance) {
    m_nNumber = nNum;
    // Neither clamped nor announced. It has to follow Create, which would reset the durability to
    // full.
    m_nEndurance = nEndurance;
    AddSaveTag();
}

void CMaterial::SetNum(int nNum, bool bFireEvent) {
    const int nOld = m_nNumber;
    m_nNumber = nNum;
    AddSaveTag();
    // Going from 0 to 5 is silent, as when a new item gets its first count; 5 to 3 and 3 to 0
    // fire.
    if (nNum != nOld && nOld != 0 && bFireEvent)
        Events::Fire(eMSG::Material_ChangeNum, eMSG::sMaterial_ChangeNum{m_UID, nConfigID(), nNum});
}

void CMaterial::SetEndurance(int nEndurance, bool bFireEvent) {
    // With a full value of 100, -5 becomes 0 and 130 becomes 100.
    m_nEndurance = std::min(std::max(nEndurance, 0), m_pConfig->nEndurance);
    AddSaveTag();
    if (bFireEvent) Events::Fire(eMSG::Material_ChangeEndurance, eMSG::sMaterial_ChangeEndurance{m_UID});
}

void CMaterial::Use(engine::Uid nTriggerUID) {
    if (m_nNumber <= 0) return;
    // A container that lists the item destroys it inside the count event, so all that follows reads copies.
    const engine::Uid UID = m_UID;
    const ConfigPtr<sMaterialConfig> pConfig = m_pConfig;
    bool bSpent = false;
    if (pConfig->eClass != sMaterialConfig::eMaterialClass::Equipment && pConfig->bUseDestroy) {
        m_nNumber -= 1;
        const int nNum = m_nNumber;
        // Using the last unit gives count 0: the event reports 0, the effects still run, and the
        // item is destroyed at the end.
        bSpent = nNum < 1;
        Events::Fire(eMSG::Material_ChangeNum, eMSG::sMaterial_ChangeNum{UID, pConfig->nID, nNum});
    }
    Events::Fire(eMSG::Entity_UseMaterial, eMSG::sEntity_UseMaterial{nTriggerUID, UID, pConfig->nID});
    for (const auto& useFunc : pConfig->listUseFunc)
        CMethodInvoker::Instance().CallMethod(useFunc.szFuncName, useFunc.listParam);
    AddSaveTag();
    if (bSpent) {
        if (auto* pSystem = Systems().materialSystem.Get()) pSystem->DestroyMaterial(UID, true);
    }
}
