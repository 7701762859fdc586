#pragma once

#include "core/game_system.h"

enum class eNewGuideCheckPoint { Null = 0, PassScene150 = 1 };

/// The new player's guide: its one-time tutorials, and which of its checkpoints the player has passed.
class INewGuideSystem : public IGameSubsystem {
public:
    /// PassScene150: the player has been to scene 150.
    virtual bool IsPassCheckPoint(eNewGuideCheckPoint eCheckPoint) const = 0;
};
