#pragma once

#include <map>

#include "core/game_system.h"
#include "save/game_system_data_base.h"

namespace DDBContent {
struct sDBNode_StateObj;
}

/// Where one saved machine's story stands.
class CFSMSystemData final : public CGameSystemDataBase {
public:
    /// For the machine of that custom id; always true. Release has nothing to let go.
    bool Create(int nCustomID);
    void Release() {}
    /// Marks the record for saving.
    void SetState(int nStateID);
    /// Does not mark it.
    void SetSaveToServer(bool bSaveToServer) { m_bSaveToServer = bSaveToServer; }
    void LoadFromDB(const DDBContent::sDBNode_StateObj& row);
    DDBContent::sDBNode_StateObj SaveToDB() const;

    /// The machine's custom id, its saved state, 0 until one is set or loaded, and whether it goes with the save's
    /// upload.
    int nCustomID() const { return m_nCustomID; }
    int nStateID() const { return m_nStateID; }
    bool bSaveToServer() const { return m_bSaveToServer; }

private:
    int m_nCustomID = 0;
    int m_nStateID = 0;
    bool m_bSaveToServer = false;
};

/// The current state of every saved scene machine, by the custom id of its entity. Readers learn from it how far a
/// scene's story has gone, also while that scene is not loaded.
class IFSMSystem : public IGameSubsystem {
public:
    /// Made on first use, and saved only once it changes; null for custom id 0.
    virtual CFSMSystemData* GetData(int nCustomID) = 0;
    virtual void RemoveData(int nCustomID) = 0;
};

/// The running FSMSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IFSMSystem`'s.
class CFSMSystem final : public IFSMSystem {
public:
    void Release() override { m_dicData.clear(); }
    /// Of two rows with one custom id, the later wins.
    void LoadFromDB(const sDBGameWorld& world) override;
    /// Every record that was ever changed or loaded, by ascending custom id.
    void SaveToDB(sDBGameWorld& world) override;

    CFSMSystemData* GetData(int nCustomID) override;
    void RemoveData(int nCustomID) override { m_dicData.erase(nCustomID); }

private:
    std::map<int, engine::Owned<CFSMSystemData>> m_dicData;
};
