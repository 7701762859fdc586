#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events.h"
#include "core/game_system.h"
#include "save/game_system_data_base.h"

namespace DDBContent {
struct sDBNode_Worker;
}
struct sWorkerConfig;

/// What a worker is doing.
enum class eWorkerState { Empty, Fight, Working };

/// Whether a worker has been paid for the current game day.
enum class eWorkerWorkState { Empty, NoPay };

/// One hired worker, known by the id of its row in the worker table.
class CWorker final : public CGameSystemDataBase {
public:
    /// False when the worker table has no row of that id.
    bool Create(int nConfigID);
    void Release();
    DDBContent::sDBNode_Worker SaveToDB() const;
    void LoadFromDB(const DDBContent::sDBNode_Worker& node);

    /// Worked out afresh on every call: a teammate is fighting, even while a building also holds him.
    eWorkerState GetState() const;
    /// "Fighting" in the player's language, or the name that the row of the building that holds the worker gives;
    /// empty when idle.
    std::string GetStateDesc() const;
    eWorkerWorkState GetWorkState() const { return m_bIsPayed ? eWorkerWorkState::Empty : eWorkerWorkState::NoPay; }
    bool IsPayed() const { return m_bIsPayed; }
    /// "Unpaid" in the player's language, or empty once paid.
    std::string GetWorkStateDesc() const;
    /// Each is saved with the game.
    void SetPayState(bool bPayed);
    void SetName(std::string_view szName);

    /// The worker's row in the unit table, which stays after a release.
    int configID() const { return m_nConfigID; }
    /// Null once the worker has been released.
    const sWorkerConfig* config() const { return m_pConfig.get(); }
    /// The name that the player gave the worker; one never changed is the row's own, in the language of the moment.
    std::string szName() const;

private:
    int m_nConfigID = 0;
    std::shared_ptr<const sWorkerConfig> m_pConfig;
    std::string m_szName;
    bool m_bIsPayed = false;
};

/// The workers that the player has hired, at most one for each row of the worker table. Each game day starts with
/// all of them unpaid.
class IWorkerSystem : public IGameSubsystem {
public:
    /// Nothing happens for a worker the player already has, or a row that the table lacks.
    virtual void AddWorker(int nID) = 0;
    /// Releases the worker and fires `Worker_Remove`; nothing for one the player does not have.
    virtual void RemoveWorker(int nID) = 0;
    virtual bool IsOwnWorker(int nID) const = 0;
    /// None when the player has no worker of that row.
    virtual CWorker* GetWorker(int nID) const = 0;
    /// In ascending id; a copy.
    virtual std::vector<CWorker*> GetAllWorker() const = 0;
    /// The working slots of all the tents.
    virtual int GetWorkerLimitUpper() const = 0;
};

/// The player's worker of that id in the running game's system; null for id 0 or while there is none.
CWorker* WorkerOf(int nWorkerID);

/// The running WorkerSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IWorkerSystem`'s.
class CWorkerSystem final : public IWorkerSystem, public BaseCore::IEventExecuteSink {
public:
    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    /// Rows whose worker has left the table are dropped. No event is fired.
    void LoadFromDB(const sDBGameWorld& world) override;

    void AddWorker(int nID) override;
    void RemoveWorker(int nID) override;
    bool IsOwnWorker(int nID) const override { return m_dicWorkers.contains(nID); }
    CWorker* GetWorker(int nID) const override;
    std::vector<CWorker*> GetAllWorker() const override;
    int GetWorkerLimitUpper() const override;

    /// Payday: the start of the day leaves every worker unpaid.
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    CWorker* GetOrCreateWorker(int nID);

    std::map<int, engine::Owned<CWorker>> m_dicWorkers;
};
