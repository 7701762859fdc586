#pragma once

#include "core/game_system.h"
#include "engine/base/uid.h"

/// Hands out the unique ids of a game world's entities and items; the count starts again with each game world.
class IEntitySystem : public IGameSubsystem {
public:
    /// 1, 2, 3 and so on. Entities and items share the counter, so an id names one of them only.
    virtual engine::Uid GenerateUID() = 0;
};

/// The running EntitySystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IEntitySystem`'s.
class CEntitySystem final : public IEntitySystem {
public:
    engine::Uid GenerateUID() override { return engine::Uid{++m_nUID}; }

private:
    std::uint64_t m_nUID = 0;
};
