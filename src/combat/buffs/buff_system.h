#pragma once

#include <map>
#include <vector>

#include "core/game_system.h"
#include "data/tables/buff_config.h"
#include "save/game_system_data_base.h"

namespace DDBContent {
struct sDBNode_Buff;
}

/// One buff of a persistent character, apart from any scene.
class CBuffSystemData final : public CGameSystemDataBase {
public:
    /// False for an unknown buff.
    bool Create(int nCustomID, int nConfigID, int nGameTime);
    void LoadFromDB(const DDBContent::sDBNode_Buff& pNode);
    DDBContent::sDBNode_Buff SaveToDB() const;

    /// The live buff's progress, copied in as it changes. No new mark is needed: `Create` marked the record for saving.
    void SetCycle(int nCycle) { m_nCurCycle = nCycle; }
    void SetAddedGameTime(int nGameTime) { m_nAddGameTime = nGameTime; }
    void SetNum(int nNum) { m_nCurNum = nNum; }
    /// Catches up with the clock; false when its time is up.
    bool TickCycleValid();

    /// Null before `Create` or a load.
    const ConfigPtr<sBuffConfig>& pConfig() const { return m_pConfig; }
    int nCustomID() const { return m_nCustomID; }
    int nCurCycle() const { return m_nCurCycle; }
    int nCurNum() const { return m_nCurNum; }
    int nAddGameTime() const { return m_nAddGameTime; }

private:
    int m_nCustomID = 0;
    ConfigPtr<sBuffConfig> m_pConfig;
    int m_nCurCycle = 0;
    int m_nCurNum = 1;
    int m_nAddGameTime = 0;
};

/// The buffs of the persistent characters. Their time runs on while the character is away.
class IBuffSystem : public IGameSubsystem {
public:
    /// An existing record is given as it is; null for character 0 or an unknown buff. The event fires even then.
    virtual CBuffSystemData* AddBuff(int nCustomID, int nBuffID, int nGameTime, bool bFireEvent) = 0;
    /// With the event, a character who is in the scene loses the live buff too.
    virtual void RemoveBuff(int nCustomID, int nBuffID, bool bFireEvent) = 0;
    /// Null when the character has no such buff; the system owns the record.
    virtual CBuffSystemData* GetBuff(int nCustomID, int nBuffID) const = 0;
    /// By ascending buff id.
    virtual std::vector<CBuffSystemData*> GetBuffList(int nCustomID) const = 0;
    /// These bring the records up to date and remove those that have run out.
    virtual void CheckValidAll() = 0;
    virtual void CheckValid(int nCustomID) = 0;
};

/// The running BuffSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IBuffSystem`'s.
class CBuffSystem final : public IBuffSystem {
public:
    void Release() override { m_dicBuff.clear(); }
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    CBuffSystemData* AddBuff(int nCustomID, int nBuffID, int nGameTime, bool bFireEvent) override;
    void RemoveBuff(int nCustomID, int nBuffID, bool bFireEvent) override;
    CBuffSystemData* GetBuff(int nCustomID, int nBuffID) const override;
    std::vector<CBuffSystemData*> GetBuffList(int nCustomID) const override;
    void CheckValidAll() override;
    void CheckValid(int nCustomID) override;

private:
    /// By character, then by buff.
    std::map<std::pair<int, int>, engine::Owned<CBuffSystemData>> m_dicBuff;
};
