#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "combat/properties/prop_value.h"
#include "engine/base/ordered_map.h"

namespace engine {
template <class T>
class Schema;
}
struct sPropertySystemData;

/// One property of an entity.
struct sPropertyNode {
    static void Describe(engine::Schema<sPropertyNode>& schema);
    /// The template's value becomes the base, unless one has been seeded.
    void Initialize();

    int nPropertyKey = 0;
    int nEditorPropertyValue = 0;
    CPropValue nPropertyValue{};
    /// Kept for the character by the property system, across scenes and in the save.
    bool bSaveToDB = false;
    bool bSaveToServer = false;
};

/// The properties of one entity, whichever component hosts them. A persistent character's saved value wins over the
/// table's own. The first read or write initialises the table.
class CPropertyTable {
public:
    virtual ~CPropertyTable() = default;

    /// The final maximum of hit points is never below 1.
    int GetValue(ePropValueType eType, int nKey, int nDefault);
    int GetFinal(int nKey, int nDefault = 0) { return GetValue(ePropValueType::AfterCul, nKey, nDefault); }
    /// The final value of a key that holds thousandths, in whole units. The default is in thousandths too.
    float GetScaled(int nKey, int nDefault = 0);
    /// What a negative percent leaves of a value, in 0..1.
    float GetRemainingShare(int nKey);

    /// These two ignore a key that is missing.
    void SetValue(ePropValueType eValue, int nKey, int nValue);
    void ChangeValue(ePropValueType eValue, int nKey, int nValue);
    /// The flags are those of a new node only.
    void ChangeValueWithInsert(ePropValueType eValue, int nKey, int nValue, bool bSaveToDB = false,
                               bool bSaveToServer = false);

    // The rest neither initialise the table nor touch saved values.

    /// Seeds the table's own node, making it if need be.
    void InsertValueBeforeInitilize(ePropValueType eValue, int nKey, int nValue, bool bSaveToDB, bool bSaveToServer);
    /// Leaves an existing key as it is.
    void InsertValue(ePropValueType eValue, int nKey, int nValue, bool bSaveToDB, bool bSaveToServer);
    /// Null when there is none; good until the next insertion.
    sPropertyNode* TryGetNode(int nKey);
    bool IsExistValue(int nKey) const { return FindPlace(nKey) != nullptr; }
    bool IsExistValues(std::span<const int> nKeys) const;

protected:
    /// 0 for an entity that keeps nothing.
    virtual int OwnerCustomID() const = 0;
    /// A part of the key's value has been set, changed or not.
    virtual void OnValueSet(int /*nKey*/) {}

    /// Only the first call counts.
    void Initialize();
    void ClearNodes();

    std::vector<sPropertyNode> m_listNode;
    /// Key to base value: the short way of listing properties that are not saved. The list wins on a key in both.
    engine::OrderedMap<int, int> m_dicTemplateValue;

private:
    sPropertyNode& FindOrAddNode(int nKey, bool bSaveToDB, bool bSaveToServer);
    const CPropValue* FindValue(int nKey);
    sPropertySystemData* FindSavedSet() const;
    void SaveValue(const sPropertyNode& node, ePropValueType eValue, int nValue) const;

    /// A key and its node's place in the list.
    struct sPlace {
        int nKey;
        std::uint32_t nIndex;
    };
    const sPlace* FindPlace(int nKey) const;
    /// Points the key at this place in the list, adding the key where it is new.
    void PlaceAt(int nKey, std::size_t nIndex);
    /// Sorted by key, and kept apart from the nodes so that a lookup reads a line or two of keys alone: each frame
    /// reads several properties of every creature.
    std::vector<sPlace> m_listPlace;
    bool m_bInitialzed = false;
};
