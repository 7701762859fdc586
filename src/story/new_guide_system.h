#pragma once

#include "core/game_system.h"

enum class eNewGuideCheckPoint { Null = 0, PassScene150 = 1 };

/// The new player's guide: which of its checkpoints the player has passed.
// TODO: the guide's steps and their saving; until then no checkpoint is passed, as the system is not in the game.
class INewGuideSystem : public IGameSubsystem {
public:
    virtual bool IsPassCheckPoint(eNewGuideCheckPoint eCheckPoint) const = 0;
};
