#pragma once

#include <vector>

#include "core/game_system.h"

// TODO: the worker system itself, its workers and their pay; only what the HUD asks of it is declared so far.

class CWorker;

/// The workers that the player has hired, by the id of their row.
class IWorkerSystem : public IGameSubsystem {
public:
    virtual void AddWorker(int nID) = 0;
    virtual void RemoveWorker(int nID) = 0;
    virtual bool IsOwnWorker(int nID) const = 0;
    /// None when the player has no worker of that row.
    virtual CWorker* GetWorker(int nID) const = 0;
    /// In ascending id; a copy.
    virtual std::vector<CWorker*> GetAllWorker() const = 0;
    virtual int GetWorkerLimitUpper() const = 0;
};
