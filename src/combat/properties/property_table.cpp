/*
 * Works out an entity's property values and keeps them in step with its character's saved set. The
 * first read or write runs Initialize, which merges the node list with the template values and
 * builds a sorted index; a lookup then goes from key to place to node. Reads prefer the saved
 * value to the table's own. Writes go to the node and, where it is marked for saving, to the
 * property system as well.
 */
#include "combat/properties/property_table.h"

#include <algorithm>

#include "combat/properties/property_system.h"
#include "core/game_config.h"
#include "core/inte.h"
#include "engine/base/log.h"
#include "engine/scene/schema.h"

using enum ePropValueType;

int CPropValue::GetValue(ePropValueType eType) const {
    switch (eType) {
        case Original: return m_nOriginalValue;
        case Gain: return m_nGainValue;
        case Percent: return m_nPercentValue;
        case AfterCul: {
            // With original 100, gain 20 and percent 50 the result is 120 * 1.5 = 180. At a
            // percent of -100 or lower the factor is not above 0 and the result is 0, so a large
            // reduction cannot flip the sign.
            const float fFactor = static_cast<float>(m_nPercentValue) / 100 + 1;
            const int nSum = inte(m_nOriginalValue) + m_nGainValue;
            return fFactor > 0 ? engine::TruncToInt(static_cast<float>(nSum) * fFactor) : 0;
        }
    }
    return 0;
}

void CPropValue::SetValue(ePropValueType eType, int nNum) {
    switch (eType) {
        case Original: m_nOriginalValue = nNum; break;
        case Gain: m_nGainValue = nNum; break;
        case Percent: m_nPercentValue = nNum; break;
        case AfterCul: engine::LogError("不能对AfterCul直接赋值"); break;
    }
}

int ReadPropValue(const CPropValue* pValue, ePropValueType eType, int nKey, int nDefault) {
    const int nValue = pValue ? pValue->GetValue(eType) : nDefault;
    // The floor covers the default too: a missing hp_shangxian read with a default of 0 gives 1.
    // Its original, gain and percent parts are returned as they are.
    return eType == AfterCul && nKey == DPropertyKey::hp_shangxian ? std::max(nValue, 1) : nValue;
}

void sPropertyNode::Describe(engine::Schema<sPropertyNode>& schema) {
    schema.Field("nPropertyKey", &sPropertyNode::nPropertyKey);
    schema.Field("nEditorPropertyValue", &sPropertyNode::nEditorPropertyValue);
    schema.Field("bSaveToDB", &sPropertyNode::bSaveToDB);
    schema.Field("bSaveToServer", &sPropertyNode::bSaveToServer);
}

void sPropertyNode::Initialize() {
    // A base of 0 counts as not seeded, so a node seeded with 0 still takes the editor value.
    if (nPropertyValue.GetValue(Original) == 0) nPropertyValue.SetValue(Original, nEditorPropertyValue);
}

void CPropertyTable::Initialize() {
    // The flag is set before the work, so a call that comes back here during it returns at once.
    if (std::exchange(m_bInitialzed, true)) return;

    for (const auto& [nKey, nValue] : m_dicTemplateValue) {
        // Searches the list and not the index, because nodes put straight into the list get their
        // place only in the loop below.
        const bool bListed = std::ranges::find(m_listNode, nKey, &sPropertyNode::nPropertyKey) != m_listNode.end();
        if (!bListed) m_listNode.push_back({.nPropertyKey = nKey, .nEditorPropertyValue = nValue});
    }
    sPropertySystemData* pSaved = FindSavedSet();
    for (std::size_t i = 0; i < m_listNode.size(); ++i) {
        sPropertyNode& node = m_listNode[i];
        node.Initialize();
        // Where a key stands twice in the list, the later node takes the place. A node seeded
        // before initialisation is appended behind a listed one, so the seeded one is the one
        // found.
        PlaceAt(node.nPropertyKey, i);
        // A property that is no longer marked for saving must stop overriding the table.
        if (pSaved && !node.bSaveToDB) pSaved->dicNode.erase(node.nPropertyKey);
    }
}

void CPropertyTable::ClearNodes() {
    // The list and its index are emptied together: a place left behind would point past the end of
    // the list.
    m_listNode.clear();
    m_listPlace.clear();
    m_dicTemplateValue.clear();
}

int CPropertyTable::GetValue(ePropValueType eType, int nKey, int nDefault) {
    Initialize();
    return ReadPropValue(FindValue(nKey), eType, nKey, nDefault);
}

float CPropertyTable::GetScaled(int nKey, int nDefault) {
    return static_cast<float>(GetFinal(nKey, nDefault)) / DGameConfig::fPropertyScale;
}

float CPropertyTable::GetRemainingShare(int nKey) {
    // A percent of -30 leaves 0.7, and -150 leaves 0. A positive percent is cut to 1, so this
    // never enlarges a value.
    return engine::Clamp01(1 + static_cast<float>(GetValue(Percent, nKey, 0)) / 100);
}

void CPropertyTable::SetValue(ePropValueType eValue, int nKey, int nValue) {
    Initialize();
    sPropertyNode* pNode = TryGetNode(nKey);
    if (!pNode) return;
    pNode->nPropertyValue.SetValue(eValue, nValue);
    // A final value is computed and cannot be stored, so it is kept out of the saved set as well.
    if (pNode->bSaveToDB && eValue != AfterCul) SaveValue(*pNode, eValue, nValue);
    OnValueSet(nKey);
}

void CPropertyTable::ChangeValue(ePropValueType eValue, int nKey, int nValue) {
    // The sum starts from what GetValue reads, which may be the saved value. With 100 in the node
    // and 130 saved, adding 10 writes 140 to both.
    SetValue(eValue, nKey, inte(nValue) + GetValue(eValue, nKey, 0));
}

void CPropertyTable::ChangeValueWithInsert(ePropValueType eValue, int nKey, int nValue, bool bSaveToDB,
                                           bool bSaveToServer) {
    // Must come before the node is added. Otherwise a key still waiting in the template would get
    // an empty node, and Initialize would take it as listed and pass over the template's value.
    Initialize();
    FindOrAddNode(nKey, bSaveToDB, bSaveToServer);
    ChangeValue(eValue, nKey, nValue);
}

void CPropertyTable::InsertValueBeforeInitilize(ePropValueType eValue, int nKey, int nValue, bool bSaveToDB,
                                                bool bSaveToServer) {
    // Writes the node directly. Going through SetValue would initialise the table and could write
    // to the saved set.
    FindOrAddNode(nKey, bSaveToDB, bSaveToServer).nPropertyValue.SetValue(eValue, nValue);
    OnValueSet(nKey);
}

void CPropertyTable::InsertValue(ePropValueType eValue, int nKey, int nValue, bool bSaveToDB, bool bSaveToServer) {
    if (!IsExistValue(nKey)) InsertValueBeforeInitilize(eValue, nKey, nValue, bSaveToDB, bSaveToServer);
}

sPropertyNode* CPropertyTable::TryGetNode(int nKey) {
    const sPlace* pPlace = FindPlace(nKey);
    return pPlace ? &m_listNode[pPlace->nIndex] : nullptr;
}

const CPropertyTable::sPlace* CPropertyTable::FindPlace(int nKey) const {
    // The lower bound is the first key not below nKey, so it still has to be compared: with keys 3
    // and 8, a search for 5 lands on 8.
    const auto it = std::ranges::lower_bound(m_listPlace, nKey, {}, &sPlace::nKey);
    return it != m_listPlace.end() && it->nKey == nKey ? &*it : nullptr;
}

void CPropertyTable::PlaceAt(int nKey, std::size_t nIndex) {
    const auto it = std::ranges::lower_bound(m_listPlace, nKey, {}, &sPlace::nKey);
    const auto nPlace = static_cast<std::uint32_t>(nIndex);
    if (it != m_listPlace.end() && it->nKey == nKey) {
        it->nIndex = nPlace;
    } else {
        // Inserting at the lower bound keeps the keys sorted, which the binary searches depend on.
        m_listPlace.insert(it, {nKey, nPlace});
    }
}

bool CPropertyTable::IsExistValues(std::span<const int> nKeys) const {
    // An empty span gives true.
    return std::ranges::all_of(nKeys, [this](int nKey) { return IsExistValue(nKey); });
}

sPropertyNode& CPropertyTable::FindOrAddNode(int nKey, bool bSaveToDB, bool bSaveToServer) {
    if (const sPlace* pPlace = FindPlace(nKey)) return m_listNode[pPlace->nIndex];
    // The size before the append is the index that the new node is about to get, so this has to
    // run first.
    PlaceAt(nKey, m_listNode.size());
    return m_listNode.emplace_back(
        sPropertyNode{.nPropertyKey = nKey, .bSaveToDB = bSaveToDB, .bSaveToServer = bSaveToServer});
}

const CPropValue* CPropertyTable::FindValue(int nKey) {
    const sPropertyNode* pNode = TryGetNode(nKey);
    // The table decides which keys exist: a saved value whose key has no node here is not read.
    if (!pNode) return nullptr;
    if (const sPropertySystemData* pSaved = FindSavedSet()) {
        if (const auto it = pSaved->dicNode.find(nKey); it != pSaved->dicNode.end()) return &it->second.nPropertyValue;
    }
    return &pNode->nPropertyValue;
}

// Custom id 0, that of every creature, is never stored: each read of a creature's property is spared the look.
sPropertySystemData* CPropertyTable::FindSavedSet() const {
    const int nCustomID = OwnerCustomID();
    if (nCustomID == 0) return nullptr;
    const auto& pSystem = Systems().propertySystem;
    return pSystem ? pSystem->GetDataByCustomID(nCustomID) : nullptr;
}

void CPropertyTable::SaveValue(const sPropertyNode& node, ePropValueType eValue, int nValue) const {
    // The set has to exist before it is looked up. For an owner with id 0 AddData stores nothing,
    // and the null check below ends the call.
    if (const auto& pSystem = Systems().propertySystem) pSystem->AddData({OwnerCustomID()});
    sPropertySystemData* pSaved = FindSavedSet();
    if (!pSaved) return;

    // The first write copies the whole value, so the other parts are not lost once reads turn to
    // the saved set. An entry that is already there keeps its flags and other parts, and just the
    // part being set changes.
    const sPropertySystemNode first{node.nPropertyKey, node.nPropertyValue, node.bSaveToDB, node.bSaveToServer};
    pSaved->dicNode.try_emplace(node.nPropertyKey, first).first->second.nPropertyValue.SetValue(eValue, nValue);
}
