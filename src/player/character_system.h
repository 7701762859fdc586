#pragma once

#include <cstdint>
#include <vector>

#include "core/events.h"
#include "core/game_system.h"
#include "engine/base/ordered_map.h"
#include "save/game_system_data_base.h"

namespace DDBContent {
struct sDBNode_CharacterData;
}

/// What is kept of one character: the workers who go out with it, its quick-shortcut items and the mount it rides.
/// Items that are gone or have left its bag and equipment drop off on their own.
class CCharacterSystemData final : public CGameSystemDataBase, public BaseCore::IEventExecuteSink {
public:
    ~CCharacterSystemData() override;

    /// Always true; it listens for as long as it lives, or until released.
    bool Create(int nCustomID);
    void Release();

    /// The teammates who go out with it, by worker id, once each, in the order they joined; saved.
    void AddTemateNormal(int nID);
    void RemoveTeamateNormal(int nID);
    void ClearTemateNormal();
    /// The captured teammates are never saved.
    void AddTemateCapture(int nID);
    void RemoveTeamateCapture(int nID);
    void ClearTemateCapture();
    /// These two fire `Mount_Change` even when nothing changes.
    void SetMountDBID(std::uint64_t DBID);
    void RemoveMountDBID();
    void AddQuicklyShortcut(std::uint64_t nDBID);
    void RemoveQuicklyShortcut(std::uint64_t nDBID);
    /// Drops the items that are gone or lie outside the character's bag and equipment, silently.
    void RefreshQuicklyShortcut();

    /// The row of its teammates, shortcuts and mount; the captured teammates are left out, and a load keeps them.
    DDBContent::sDBNode_CharacterData SaveToDB() const;
    void LoadFromDB(const DDBContent::sDBNode_CharacterData& row);

    /// Copies of the lists as they stand, teammates by worker id and shortcuts by item save id; a mount of 0 is none.
    int nCustomID() const { return m_nCustomID; }
    std::vector<int> listTeamateNormal() const { return m_listTeamateNormal; }
    std::vector<int> listTeamateCapture() const { return m_listTeamateCapture; }
    std::vector<std::uint64_t> listQuicklyShortcutDBID() const { return m_listQuicklyShortcutDBID; }
    std::uint64_t nMountDBID() const { return m_nMountDBID; }

private:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void RemoveMissingMount();

    int m_nCustomID = 0;
    std::vector<int> m_listTeamateNormal;
    std::vector<int> m_listTeamateCapture;
    std::vector<std::uint64_t> m_listQuicklyShortcutDBID;
    std::uint64_t m_nMountDBID = 0;
    bool m_bSubscribed = false;
};

/// One saved record for every character custom id.
class ICharacterSystem : public IGameSubsystem {
public:
    /// The existing record, or a new one.
    virtual CCharacterSystemData* AddCharacterSytemData(int nCustomID) = 0;
    /// False when there was none.
    virtual bool RemoveCharacterSystemData(int nCustomID) = 0;
    virtual CCharacterSystemData* GetCharacterSystemData(int nCustomID) const = 0;
};

/// The record of that character in the running game's system, or null while there is none.
CCharacterSystemData* CharacterRecordOf(int nCustomID);
/// The record of the character that the player plays now, or null.
CCharacterSystemData* CurrentCharacterRecord();

/// The running CharacterSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `ICharacterSystem`'s.
class CCharacterSystem final : public ICharacterSystem {
public:
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    CCharacterSystemData* AddCharacterSytemData(int nCustomID) override;
    bool RemoveCharacterSystemData(int nCustomID) override;
    CCharacterSystemData* GetCharacterSystemData(int nCustomID) const override;

private:
    engine::OrderedMap<int, engine::Owned<CCharacterSystemData>> m_dicData;
};
