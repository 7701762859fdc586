#pragma once

#include <vector>

#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/avatar_config.h"

// TODO: CAvatarSystem, which puts the paper dolls together; only its interface stands so far.

/// The parts that the paper doll of a character, a unit or an avatar row is made of.
class IAvatarSystem : public IGameSubsystem {
public:
    using ResourceList = std::vector<ConfigPtr<sAvatarResourceConfig>>;

    /// At most one resource for each part.
    virtual ResourceList GetAvatarRes_Character(int nCustomID, int nCharacterConfigID) const = 0;
    virtual ResourceList GetAvatarRes_Unit(int nUnitConfigID) const = 0;
    virtual ResourceList GetAvatarRes_Base(int nAvatarID) const = 0;
    virtual float GetAvatarScale_Character(int nCharacterConfigID) const = 0;
    virtual float GetAvatarScale_Unit(int nUnitConfigID) const = 0;
    virtual float GetAvatarScale_Base(int nAvatarID) const = 0;
};
