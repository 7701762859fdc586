#pragma once

#include <map>
#include <vector>

#include "core/game_system.h"
#include "save/game_system_data_base.h"

namespace DDBContent {
struct sDBNode_FSMTrigger;
}

/// When a machine entered one of its states, in game seconds of the clock's running total.
class CFSMTriggerSystemData final : public CGameSystemDataBase {
public:
    bool Create(int nCustomID, int nStateID, int nSaveID);
    void Release() {}
    /// Both mark the stamp for saving.
    void SetValue(int nValue);
    void SetSaveToServer(bool bSaveToServer);
    DDBContent::sDBNode_FSMTrigger SaveToDB() const;

    /// The machine, its state and the timer's save id that key the stamp; the stamp, in game seconds; and whether it
    /// goes with the save's upload.
    int nCustomID() const { return m_nCustomID; }
    int nStateID() const { return m_nStateID; }
    int nSaveID() const { return m_nSaveID; }
    int nValue() const { return m_nValue; }
    bool bSaveToServer() const { return m_bSaveToServer; }

private:
    int m_nCustomID = 0;
    int m_nStateID = 0;
    int m_nSaveID = 0;
    int m_nValue = 0;
    bool m_bSaveToServer = false;
};

/// The stamps from which the states' game-time timers count, kept with the world so that they count on across scene
/// visits and saves. A state has one stamp however many timers it has: the save id takes no part in finding it.
class IFSMTriggerSystem : public IGameSubsystem {
public:
    /// Sets the state's stamp, or makes it.
    virtual void AddTriggerData(int nCustomID, int nStateID, int nSaveID, int nValue, bool bSaveToServer) = 0;
    virtual void RemoveTriggerData(int nCustomID, int nStateID) = 0;
    /// The state's stamp, whatever the save id; null and false when it has none.
    virtual bool GetTriggerData(int nCustomID, int nStateID, int nSaveID,
                                const CFSMTriggerSystemData*& pData) const = 0;
};

/// The running FSMTriggerSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IFSMTriggerSystem`'s.
class CFSMTriggerSystem final : public IFSMTriggerSystem {
public:
    void Release() override { m_dicTriggerData.clear(); }
    /// Rows of one state merge into one stamp, with the value of the last.
    void LoadFromDB(const sDBGameWorld& world) override;
    void SaveToDB(sDBGameWorld& world) override;

    void AddTriggerData(int nCustomID, int nStateID, int nSaveID, int nValue, bool bSaveToServer) override;
    void RemoveTriggerData(int nCustomID, int nStateID) override;
    bool GetTriggerData(int nCustomID, int nStateID, int nSaveID, const CFSMTriggerSystemData*& pData) const override;

private:
    CFSMTriggerSystemData* Find(int nCustomID, int nStateID) const;

    /// By custom id, each list in the order the stamps were made.
    std::map<int, std::vector<engine::Owned<CFSMTriggerSystemData>>> m_dicTriggerData;
};
