#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/config_type.h"
#include "data/game_data_center.h"
#include "engine/base/ordered_map.h"

class CRowReader;

namespace BaseCore {
class CCSVNode;
}

/// A table row. It never changes and may be kept: it outlives its table. Null means that there is no such row.
template <class TRecord>
using ConfigPtr = std::shared_ptr<const TRecord>;

template <class TRecord>
using ConfigList = std::vector<ConfigPtr<TRecord>>;

/// A map by integer key that remembers the order in which its keys first appeared.
template <class TValue>
class CTableMap {
public:
    TValue& operator[](int nKey) {
        const auto [it, bNew] = m_dicValue.try_emplace(nKey);
        if (bNew) m_listKey.push_back(nKey);
        return it->second;
    }
    /// Null for a key that it does not hold.
    const TValue* Find(int nKey) const {
        const auto it = m_dicValue.find(nKey);
        return it == m_dicValue.end() ? nullptr : &it->second;
    }
    /// The value of the key, or an empty one.
    TValue Get(int nKey) const {
        const TValue* pValue = Find(nKey);
        return pValue ? *pValue : TValue();
    }
    /// In the order in which they first appeared.
    const std::vector<int>& Keys() const { return m_listKey; }

private:
    std::map<int, TValue> m_dicValue;
    std::vector<int> m_listKey;
};

/// The order in which a table lists all its records.
enum class eRowOrder { Table, Key };

/// Finds one table's text and turns its rows into records. A row that fails is logged and left out.
class CConfigLoaderBase {
public:
    virtual ~CConfigLoaderBase() = default;

    /// Remembers the data centre and empties the table; always true. Release and Clear only empty it.
    bool Create(IGameDataCenter* pOwner);
    void Release() { Clear(); }
    virtual void Clear() = 0;
    /// Replaces the rows by those of the table's text. A packed table that is missing or has no key column keeps its
    /// rows and sets `GetLoadFault`; a folder being authored may lack a table without a fault.
    virtual void LoadConfig();
    /// Runs after every table has loaded, for links to a table of a later slot.
    virtual void OrganizeConnectConfig() {}
    eGameConfigType GetConfigLoaderType() const { return m_eConfigType; }
    /// Why the packed table could not be loaded at all, or empty. A folder being authored may lack any table.
    const std::string& GetLoadFault() const { return m_szLoadFault; }

    /// Reads the rows of a parsed table on top of those already held.
    void AddRows(const BaseCore::CCSVNode& node);
    /// Reads one row, unless its key cell is empty. Throws a CRowError when it does not convert.
    void AddRow(const CRowReader& row);

protected:
    explicit CConfigLoaderBase(eGameConfigType eType);

    virtual void OnFileLoad(const BaseCore::CCSVNode& node);
    /// Stores one row whose key cell is filled. Throws to reject it.
    virtual void ReadRow(const CRowReader& row) = 0;
    int ReadKey(const CRowReader& row) const;

    /// A new record, filled by its own statement of its columns: each record's `ReadColumns` reads its fields by
    /// `CRowReader::Column`, leaves a field of an empty cell at its default, and throws a CRowError for a cell that
    /// does not convert.
    template <class TRecord>
    static std::shared_ptr<TRecord> ReadRecord(const CRowReader& row) {
        auto pRecord = std::make_shared<TRecord>();
        pRecord->ReadColumns(row);
        return pRecord;
    }

    IGameDataCenter* m_pOwner = nullptr;
    eGameConfigType m_eConfigType;
    std::string m_szName;
    std::string m_szLoadFault;
};

/// One record per key; a later row with the same key takes the place of the earlier.
template <eGameConfigType eSlot, class TRecord, eRowOrder eOrder = eRowOrder::Table>
class CKeyedConfigLoader : public CConfigLoaderBase {
public:
    static constexpr eGameConfigType kSlot = eSlot;

    CKeyedConfigLoader() : CConfigLoaderBase(eSlot) {}

    void Clear() override { m_dicConfigs = {}; }

    /// The record of that key; with a record class named, only when the record is of that class.
    template <class TKind = TRecord>
    ConfigPtr<TKind> GetConfig(int nID) const {
        return std::dynamic_pointer_cast<const TKind>(m_dicConfigs.Get(nID));
    }

    /// Every record, in the table's order or by key as the loader says; the records are shared, and outlive a reload.
    ConfigList<TRecord> GetAllConfig() const {
        std::vector<int> listKey = m_dicConfigs.Keys();
        if constexpr (eOrder == eRowOrder::Key) std::sort(listKey.begin(), listKey.end());
        ConfigList<TRecord> listAll;
        for (const int nKey : listKey) listAll.push_back(m_dicConfigs.Get(nKey));
        return listAll;
    }

protected:
    void ReadRow(const CRowReader& row) override { Store(row, ReadRecord<TRecord>(row)); }

    void Store(const CRowReader& row, ConfigPtr<TRecord> pRecord) { m_dicConfigs[ReadKey(row)] = std::move(pRecord); }

    /// The records whose field holds the value, in map order.
    ConfigList<TRecord> Select(int TRecord::* pField, int nValue) const {
        auto listFound = GetAllConfig();
        std::erase_if(listFound, [&](const auto& pRecord) { return (*pRecord).*pField != nValue; });
        return listFound;
    }

    CTableMap<ConfigPtr<TRecord>> m_dicConfigs;
};

/// One record per key, listed by ascending key.
template <eGameConfigType eSlot, class TRecord>
using CSortedConfigLoader = CKeyedConfigLoader<eSlot, TRecord, eRowOrder::Key>;

/// Adds its columns to the records that an earlier table made. A row that names no record of its class is skipped.
template <eGameConfigType eSlot, class TRecord>
class CFillingConfigLoader : public CKeyedConfigLoader<eSlot, TRecord> {
protected:
    void ReadRow(const CRowReader& row) override {
        using Maker = typename TRecord::Loader;
        const Maker* pMaker = this->m_pOwner->template GetConfigLoader<Maker>(Maker::kSlot);
        const ConfigPtr<TRecord> pRecord = pMaker->template GetConfig<TRecord>(this->ReadKey(row));
        if (!pRecord) return;
        Complete(*pRecord).ReadColumns(row);
        this->Store(row, pRecord);
    }

    /// Nobody holds a record before the tables have loaded, so until then it may still be written.
    static TRecord& Complete(const TRecord& record) { return const_cast<TRecord&>(record); }
};

/// Every row stays, in a list per key.
template <eGameConfigType eSlot, class TRecord>
class CListConfigLoader : public CConfigLoaderBase {
public:
    static constexpr eGameConfigType kSlot = eSlot;

    CListConfigLoader() : CConfigLoaderBase(eSlot) {}

    void Clear() override { m_dicConfigs = {}; }

    /// The rows of that key in table order.
    ConfigList<TRecord> GetConfigList(int nKey) const { return m_dicConfigs.Get(nKey); }

protected:
    void ReadRow(const CRowReader& row) override {
        auto pRecord = ReadRecord<TRecord>(row);
        m_dicConfigs[ReadKey(row)].push_back(std::move(pRecord));
    }

    /// The first row of that key that describes the level.
    ConfigPtr<TRecord> FindLevel(int nKey, int nLevel) const {
        for (const auto& pRecord : GetConfigList(nKey)) {
            if (pRecord->nLevel == nLevel) return pRecord;
        }
        return nullptr;
    }

    CTableMap<ConfigList<TRecord>> m_dicConfigs;
};

/// The rows of one key, as a record of their own.
template <class TRecord>
struct sConfigGroup {
    int nGroupID = 0;
    ConfigList<TRecord> listConfig;
};

/// Every row stays, in a group record per key.
template <eGameConfigType eSlot, class TRecord>
class CGroupedConfigLoader : public CConfigLoaderBase {
public:
    static constexpr eGameConfigType kSlot = eSlot;

    CGroupedConfigLoader() : CConfigLoaderBase(eSlot) {}

    void Clear() override { m_dicGroup = {}; }

protected:
    void ReadRow(const CRowReader& row) override {
        auto pRecord = ReadRecord<TRecord>(row);
        const int nGroupID = ReadKey(row);
        auto& pGroup = m_dicGroup[nGroupID];
        if (!pGroup) pGroup = std::make_shared<sConfigGroup<TRecord>>(sConfigGroup<TRecord>{nGroupID, {}});
        pGroup->listConfig.push_back(std::move(pRecord));
    }

    ConfigPtr<sConfigGroup<TRecord>> FindGroup(int nGroupID) const { return m_dicGroup.Get(nGroupID); }

private:
    CTableMap<std::shared_ptr<sConfigGroup<TRecord>>> m_dicGroup;
};

/// One record per pair of the key and a second field, both in table order.
template <eGameConfigType eSlot, class TRecord, class TInnerKey, TInnerKey TRecord::* pInnerKey>
class CNestedConfigLoader : public CConfigLoaderBase {
public:
    static constexpr eGameConfigType kSlot = eSlot;
    using Group = engine::OrderedMap<TInnerKey, ConfigPtr<TRecord>>;

    CNestedConfigLoader() : CConfigLoaderBase(eSlot) {}

    void Clear() override { m_dicConfigs = {}; }

    /// The table's own map for that key, or null. Good for the current call only.
    const Group* GetConfigGroup(int nKey) const { return m_dicConfigs.Find(nKey); }

    /// Null when either key is missing.
    ConfigPtr<TRecord> GetConfig(int nKey, TInnerKey innerKey) const {
        const Group* pGroup = GetConfigGroup(nKey);
        return pGroup ? pGroup->GetOr(innerKey) : nullptr;
    }

protected:
    void ReadRow(const CRowReader& row) override {
        const auto pRecord = ReadRecord<TRecord>(row);
        m_dicConfigs[ReadKey(row)][(*pRecord).*pInnerKey] = pRecord;
    }

    CTableMap<Group> m_dicConfigs;
};

/// The loader in a slot of the running game's data centre.
CConfigLoaderBase& GetTableLoader(eGameConfigType eType);

/// A table by its loader class: `Table<CMakeConfigLoader>().GetConfigList(nBuildingID)`.
template <class TLoader>
const TLoader& Table() {
    return static_cast<const TLoader&>(GetTableLoader(TLoader::kSlot));
}

/// A row by its record class and key, or null: `FindConfig<sBuffConfig>(nBuffID)`.
/// Item kinds are looked up in the Material table, and workers in the Unit table.
template <class TRecord, class... TKeys>
ConfigPtr<TRecord> FindConfig(TKeys... keys) {
    return std::dynamic_pointer_cast<const TRecord>(Table<typename TRecord::Loader>().GetConfig(keys...));
}
