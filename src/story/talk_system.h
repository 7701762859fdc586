#pragma once

#include "core/game_system.h"
#include "engine/base/uid.h"

// TODO: CTalkSystem, which keeps the finished talks; only its interface stands so far.

/// The talks that have been held, which are offered only once.
class ITalkSystem : public IGameSubsystem {
public:
    virtual bool IsTalkFinish(int nTalkID) const = 0;
    /// Once for each id.
    virtual void SetTalkFinish(int nTalkID) = 0;
    virtual bool CanShowTalk(engine::Uid UID, int nTalkID) const = 0;
};
