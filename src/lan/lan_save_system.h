#pragma once

#include "core/events.h"
#include "core/game_system.h"

/// The custom ids of what two players have used up in their scenes. It comes back after the next morning.
class ILanSaveSystem : public IGameSubsystem {
public:
    /// Notes one custom id as used up, once; saved with the game.
    virtual void RecordID(int nID) = 0;
    virtual bool IsRecordID(int nID) const = 0;
    /// Forgets every id, so that all comes back; the host does it as a shared scene starts after a morning.
    virtual void ClearRecordID() = 0;
    /// Set by each morning (`Clock_Day_Enter`), cleared once the records have been cleared.
    virtual void SetRefreshValid(bool bValue) = 0;
    /// A morning has passed, so the records are due to be cleared.
    virtual bool IsRefreshValid() const = 0;
};

/// The running LanSaveSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `ILanSaveSystem`'s.
class CLanSaveSystem final : public ILanSaveSystem, public BaseCore::IEventExecuteSink {
public:
    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    void RecordID(int nID) override;
    bool IsRecordID(int nID) const override;
    void ClearRecordID() override { m_listRecordID.clear(); }
    void SetRefreshValid(bool bValue) override { m_bRefreshTag = bValue; }
    bool IsRefreshValid() const override { return m_bRefreshTag; }

private:
    void OnExecute(eMSG::EVENT, int, const engine::Any&) override { m_bRefreshTag = true; }

    std::vector<int> m_listRecordID;
    bool m_bRefreshTag = false;
};
