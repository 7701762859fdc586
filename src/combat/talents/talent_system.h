#pragma once

#include "core/game_system.h"
#include "engine/base/ordered_map.h"
#include "save/game_system_data_base.h"

namespace DDBContent {
struct sDBNode_Talent;
}

/// One character's level in one talent.
class CTalentSystemData final : public CGameSystemDataBase {
public:
    CTalentSystemData(int nCustomID, int nTalentID) : m_nCustomID(nCustomID), m_nTalentID(nTalentID) {}

    /// The shopkeepers' two talents are never saved.
    bool bNeedSave() const override;
    DDBContent::sDBNode_Talent SaveToDB() const;
    /// A level that has left the table falls to the nearest below it.
    void LoadFromDB(const DDBContent::sDBNode_Talent& pDBNode);

    /// 0 until it is learnt.
    int nLevel() const { return m_nLevel; }
    /// The level that a worker's row starts it at: not saved, no event, and no look at the table.
    void SetLevelWithoutSave(int nLevel) { m_nLevel = nLevel; }
    /// Only upwards, to a level that the table has: then saved and `Talent_Upgrade` fired. Anything else does nothing.
    void UpgradeToLevel(int nLevel);

private:
    int m_nCustomID;
    int m_nTalentID;
    int m_nLevel = 0;
};

/// The talent levels of the player and the workers.
class ITalentSystem : public IGameSubsystem {
public:
    /// 0 for a talent not learnt.
    virtual int GetLevel(int nCustomID, int nTalentID) = 0;
    /// Only upwards, and only to a level that the table has. It does not look at the limit. Fires `Talent_Upgrade`.
    virtual void UpgradeToLevel(int nCustomID, int nTalentID, int nLevel) = 0;
    /// Talent to level, for levels above 0.
    virtual engine::OrderedMap<int, int> GetAllTalentLevel(int nCustomID) const = 0;
    /// What is added to the limit of the TalentLimit table.
    virtual void AddTalentLevelLimit(int nCustomID, int nTalentID, int nAddLevel) = 0;
    /// 0 when nothing was added.
    virtual int GetTalentAddLevelLimit(int nCustomID, int nTalentID) const = 0;
};

/// The running TalentSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `ITalentSystem`'s.
class CTalentSystem final : public ITalentSystem {
public:
    /// Gives the workers their starting levels.
    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    int GetLevel(int nCustomID, int nTalentID) override;
    void UpgradeToLevel(int nCustomID, int nTalentID, int nLevel) override;
    engine::OrderedMap<int, int> GetAllTalentLevel(int nCustomID) const override;
    void AddTalentLevelLimit(int nCustomID, int nTalentID, int nAddLevel) override;
    int GetTalentAddLevelLimit(int nCustomID, int nTalentID) const override;

private:
    /// Made on first use; null for character 0 and for an unknown talent.
    CTalentSystemData* GetData(int nCustomID, int nTalentID);

    /// By character, then by talent.
    engine::OrderedMap<int, engine::OrderedMap<int, engine::Owned<CTalentSystemData>>> m_dicTalent;
    engine::OrderedMap<int, engine::OrderedMap<int, int>> m_dicTalentAdd;
};
