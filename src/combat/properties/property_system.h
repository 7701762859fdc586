#pragma once

#include <map>

#include "combat/properties/prop_value.h"
#include "core/game_system.h"

/// One kept property of a character. Only its original value is saved, and only when `bSaveToDB`; `bSaveToServer` is
/// stored with it for the save's upload.
struct sPropertySystemNode {
    int nPropertyKey = 0;
    CPropValue nPropertyValue{};
    bool bSaveToDB = true;
    bool bSaveToServer = false;
};

/// The properties that one character keeps from scene to scene.
struct sPropertySystemData {
    int nCustomID = 0;
    std::map<int, sPropertySystemNode> dicNode{};
};

/// The saved properties of the persistent characters. Only base values are saved: equipment, talents and buffs put
/// their gains back by themselves. Custom id 0 is never stored.
class IPropertySystem : public IGameSubsystem {
public:
    /// A set that is there already stays.
    virtual void AddData(sPropertySystemData pData) = 0;
    virtual void RemoveData(int nCustomID) = 0;
    /// Replaces the character's set.
    virtual void ChangeData(sPropertySystemData pData) = 0;
    /// Null when there is none.
    virtual sPropertySystemData* GetDataByCustomID(int nCustomID) = 0;
};

/// The running PropertySystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IPropertySystem`'s.
class CPropertySystem final : public IPropertySystem {
public:
    void Release() override { m_dicData.clear(); }
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    void AddData(sPropertySystemData pData) override;
    void RemoveData(int nCustomID) override { m_dicData.erase(nCustomID); }
    void ChangeData(sPropertySystemData pData) override;
    sPropertySystemData* GetDataByCustomID(int nCustomID) override;

private:
    std::map<int, sPropertySystemData> m_dicData;
};
