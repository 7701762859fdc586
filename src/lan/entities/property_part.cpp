/*
 * Holds an entity's properties by key on this copy, starting from the values set in the editor.
 * Reads come from these runtime values; writes change them first and then, where the copy stands
 * for this machine's records, the saved node of the same key. `SyncBySystem` goes the other way
 * and loads the saved values into the copy.
 */
#include "lan/entities/property_part.h"

#include "combat/entity_parts.h"
#include "combat/properties/property_system.h"
#include "core/game_system.h"
#include "core/inte.h"
#include "engine/net/identity.h"
#include "engine/scene/schema.h"

namespace LAN {

using enum ePropValueType;

void CLanPropertyPart::CLanPropertyValue::Describe(engine::Schema<CLanPropertyValue>& schema) {
    schema.Field("nKey", &CLanPropertyValue::nKey);
    schema.Field("nEditorValue", &CLanPropertyValue::nEditorValue);
}

void CLanPropertyPart::Describe(engine::Schema<CLanPropertyPart>& schema) {
    schema.Field("m_listEditorValue", &CLanPropertyPart::m_listEditorValue);
}

void CLanPropertyPart::OnCreated() {
    // Each entry is taken by value, so filling in its runtime value leaves the editor list as it
    // was. If a key is listed twice, the later entry wins.
    for (CLanPropertyValue value : m_listEditorValue) {
        value.nPropertyValue.SetValue(Original, value.nEditorValue);
        m_dicRuntimeValue[value.nKey] = value;
    }
}

void CLanPropertyPart::OnDestroyed() {
    m_dicRuntimeValue.clear();
}

int CLanPropertyPart::CustomID() const {
    const CLanEntity* pEntity = entity();
    return EntityParts::CustomIDOf(pEntity);
}

bool CLanPropertyPart::IsMirroredToSystem() const {
    const CLanEntity* pEntity = entity();
    return pEntity && pEntity->nCustomID != 0 && !pEntity->IsOtherPlayersCopy();
}

int CLanPropertyPart::GetValue(ePropValueType eType, int nKey, int nDefault) {
    const auto it = m_dicRuntimeValue.find(nKey);
    // A missing key is read as null with the caller's default; the lookup adds no entry.
    return ReadPropValue(it == m_dicRuntimeValue.end() ? nullptr : &it->second.nPropertyValue, eType, nKey, nDefault);
}

void CLanPropertyPart::SetValue(ePropValueType eType, int nKey, int nValue, bool bSyncToSystem) {
    // Writing to an unknown key creates its entry, with the other value types left at their
    // defaults.
    CLanPropertyValue& value = m_dicRuntimeValue.try_emplace(nKey, CLanPropertyValue{.nKey = nKey}).first->second;
    value.nPropertyValue.SetValue(eType, nValue);
    // `AfterCul` stays on the copy and is never written to the record.
    if (!bSyncToSystem || eType == AfterCul || !IsMirroredToSystem()) return;

    const auto& pSystem = Systems().propertySystem;
    sPropertySystemData* pSaved = pSystem ? pSystem->GetDataByCustomID(CustomID()) : nullptr;
    if (!pSaved) return;
    // Only keys that the record already has are updated; a new key lives on this copy alone.
    if (const auto it = pSaved->dicNode.find(nKey); it != pSaved->dicNode.end()) {
        it->second.nPropertyValue.SetValue(eType, nValue);
    }
}

void CLanPropertyPart::ChangeValue(ePropValueType eType, int nKey, int nValue) {
    // The sum starts from the copy's value, not the record's: 5 changed by -2 stores 3 in both,
    // even if the record held something else.
    SetValue(eType, nKey, inte(GetValue(eType, nKey, 0)) + nValue, true);
}

void CLanPropertyPart::SyncBySystem() {
    if (CustomID() == 0) return;
    const auto& pSystem = Systems().propertySystem;
    const sPropertySystemData* pSaved = pSystem ? pSystem->GetDataByCustomID(CustomID()) : nullptr;
    if (!pSaved) return;
    // A copy of the record, since each write goes back into it.
    const std::map<int, sPropertySystemNode> dicNode = pSaved->dicNode;
    for (const auto& [nKey, node] : dicNode) {
        // `AfterCul` is not loaded. Another player's copy gets these values too, but `SetValue`
        // then skips the write back. Keys absent from the record keep what they had.
        for (const ePropValueType eType : {Original, Gain, Percent}) {
            SetValue(eType, nKey, node.nPropertyValue.GetValue(eType), true);
        }
    }
}

}  // namespace LAN
