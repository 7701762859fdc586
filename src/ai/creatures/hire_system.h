#pragma once

#include <vector>

#include "core/game_system.h"
#include "engine/base/math.h"

// TODO: CHireSystem and CHireSystemData, the hired mercenaries and their Hire rows; only the interface stands so far.

class CHireSystemData;

/// The mercenaries that the player has hired, by the id of their Hire row. Every change fires Hire_Add or
/// Hire_Remove.
class IHireSystem : public IGameSubsystem {
public:
    /// False for an id already hired or one that the Hire table does not know; nothing is fired then.
    virtual bool AddHire(int nHireID) = 0;
    /// The same, with a place and turn (degrees) for the mercenary's first appearance; zero for none.
    virtual bool AddHire(int nHireID, engine::Vec3 v3SpawnPos, engine::Vec3 v3SpawnRot) = 0;
    /// An id that is not hired changes nothing.
    virtual void RemoveHire(int nHireID) = 0;
    virtual bool IsHire(int nHireID) const = 0;
    /// None when the id is not hired.
    virtual CHireSystemData* GetHireData(int nHireID) const = 0;
    /// In ascending hire id; a copy.
    virtual std::vector<CHireSystemData*> GetAllHireData() const = 0;
};
