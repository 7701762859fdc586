/*
 * Keeps the stall's list of offered materials and counts, and fires Sale_UpdateItem after its
 * edits so that listeners can read the new list back.
 */
#include "buildings/staff/sale_system.h"

#include "core/events.h"
#include "core/inte.h"

void CSaleSystem::AddItem(int nMaterialID, int nNum) {
    int& nListed = m_dicItems[nMaterialID];
    nListed = inte(nListed) + nNum;
    Events::Fire(eMSG::Sale_UpdateItem);
}

void CSaleSystem::RemoveItem(int nMaterialID, int nNum) {
    int* pListed = m_dicItems.Find(nMaterialID);
    if (!pListed) return;
    // With 5 listed, taking 3 leaves 2, while taking 5 or more erases the entry.
    const int nLeft = inte(*pListed) - nNum;
    if (nLeft < 1) {
        m_dicItems.erase(nMaterialID);
    } else {
        *pListed = nLeft;
    }
    Events::Fire(eMSG::Sale_UpdateItem);
}

void CSaleSystem::ClearItem(int nMaterialID) {
    m_dicItems.erase(nMaterialID);
    Events::Fire(eMSG::Sale_UpdateItem);
}

void CSaleSystem::ClearAllItem() {
    m_dicItems.clear();
    Events::Fire(eMSG::Sale_UpdateItem);
}
