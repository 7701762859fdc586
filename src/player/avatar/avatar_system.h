#pragma once

#include <vector>

#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/avatar_config.h"

/// The parts that the paper doll of a character, a unit or an avatar row is made of.
class IAvatarSystem : public IGameSubsystem {
public:
    using ResourceList = std::vector<ConfigPtr<sAvatarResourceConfig>>;

    /// The avatar of the character's row, with what the owner wears over it; never what is in the hand.
    virtual ResourceList GetAvatarRes_Character(int nCustomID, int nCharacterConfigID) const = 0;
    /// The avatar of the unit's row, with what the unit's default equipment puts over it, the hand included.
    virtual ResourceList GetAvatarRes_Unit(int nUnitConfigID) const = 0;
    /// The avatar row alone.
    virtual ResourceList GetAvatarRes_Base(int nAvatarID) const = 0;
    /// The avatar's scale; 1 without a row.
    virtual float GetAvatarScale_Character(int nCharacterConfigID) const = 0;
    virtual float GetAvatarScale_Unit(int nUnitConfigID) const = 0;
    virtual float GetAvatarScale_Base(int nAvatarID) const = 0;
};

/// Puts paper dolls together from the Avatar and AvatarResource tables. It keeps nothing of its own.
class CAvatarSystem final : public IAvatarSystem {
public:
    ResourceList GetAvatarRes_Character(int nCustomID, int nCharacterConfigID) const override;
    ResourceList GetAvatarRes_Unit(int nUnitConfigID) const override;
    ResourceList GetAvatarRes_Base(int nAvatarID) const override;
    float GetAvatarScale_Character(int nCharacterConfigID) const override;
    float GetAvatarScale_Unit(int nUnitConfigID) const override;
    float GetAvatarScale_Base(int nAvatarID) const override;
};
